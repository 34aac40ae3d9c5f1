# hdparm 9.65 built unmodified on keel: what it can do without a disk.
# It allocates a file with fallocate, reports the kernel's refusals of
# block-device requests on a character device with the right error text,
# and prints its version and usage.
set -u
. "$KEEL_TESTS/script_checks.sh"
. "$KEEL_TESTS/programs/support/programs.sh"

build_program hdparm hdparm-9.65 make CC="$KEEL_CC"
hdparm=$program_tree/hdparm
run() { "$KEEL_RUN" "$hdparm" "$@"; }
cd "$KEEL_TEST_TMP"

expect_output "-V" "hdparm v9.65
status 0" run -V
check "usage" sh -c '"$0" "$1" 2>&1 | grep -q "Usage:  hdparm  \[options\] \[device ...\]"' "$KEEL_RUN" "$hdparm"
check "--fallocate" run --fallocate 64 allocated
check_equal "the file has 64 KiB" "$(stat -c %s allocated)" 65536
check "and its blocks are allocated" test "$(stat -c %b allocated)" -ge 128
# A character device refuses the block-device requests: hdparm names each
# refusal with strerror's text and exits with the error number (ENOTTY).
out=$(run -g /dev/null 2>&1); status=$?
check_equal "-g on /dev/null: status" "$status" 25
if grep -q "BLKGETSIZE failed: Inappropriate ioctl for device" <<<"$out"; then ok; else fail "-g: $out"; fi
out=$(run -r1 allocated 2>&1); status=$?
check_equal "-r1 on a file: status" "$status" 25
if grep -q "BLKROSET failed: Inappropriate ioctl for device" <<<"$out"; then ok; else fail "-r1: $out"; fi
refuses "a missing device" "No such file or directory" run -g /dev/nosuchdisk
finish
