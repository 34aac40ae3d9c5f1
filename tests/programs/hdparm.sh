# hdparm 9.65 built unmodified on keel: what it can do without a disk. It
# reports the kernel's refusals of block-device requests on a character
# device with the right error text, and prints its version and usage.
# (Its --fallocate passes 64-bit values through syscall(), which the ARM
# calling convention puts where the kernel does not look, with any C
# library: it is not tried here.)
set -u
. "$KEEL_TESTS/script_checks.sh"
. "$KEEL_TESTS/programs/support/programs.sh"

build_program hdparm hdparm-9.65 make CC="$KEEL_CC" STRIP="${KEEL_CROSS_PREFIX}strip"
hdparm=$program_tree/hdparm
run() { "$KEEL_RUN" "$hdparm" "$@"; }
cd "$KEEL_TEST_TMP"

expect_output "-V" "hdparm v9.65
status 0" run -V
check "usage" sh -c '"$0" "$1" 2>&1 | grep -q "Usage:  hdparm  \[options\] \[device ...\]"' "$KEEL_RUN" "$hdparm"
# A character device refuses the block-device requests: hdparm names each
# refusal with strerror's text (keel's for ENOTTY is the traditional "Not
# a typewriter") and exits with the error number.
out=$(run -g /dev/null 2>&1); status=$?
check_equal "-g on /dev/null: status" "$status" 25
if grep -q "BLKGETSIZE failed: Not a typewriter" <<<"$out"; then ok; else fail "-g: $out"; fi
out=$(run -r1 /dev/null 2>&1); status=$?
check_equal "-r1 on /dev/null: status" "$status" 25
if grep -q "setting readonly to 1 (on)" <<<"$out" && grep -q "BLKROSET failed: Not a typewriter" <<<"$out"; then
    ok
else
    fail "-r1: $out"
fi
refuses "a missing device" "No such file or directory" run -g /dev/nosuchdisk
finish
