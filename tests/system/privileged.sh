# privileged.sh PROGRAM: the calls of system/privileged run for real only
# inside the kernel test tier's machine (test vm/system/privileged). Here,
# as everywhere else, the client must refuse before making any of them:
# privileged.strace forbids every such call in the trace of this run.
set -u
program=$1
. "$KEEL_TESTS/script_checks.sh"
"$KEEL_RUN" "$program" >"$KEEL_TEST_TMP/out" 2>&1
check_equal "refusal status" $? 77
check "refusal message" grep -q '^privileged: refused: .*only inside the kernel test machine$' "$KEEL_TEST_TMP/out"
# even with the init's boot-id marker forged, the other checks hold
KEEL_VM_BOOT_ID=$(cat /proc/sys/kernel/random/boot_id) "$KEEL_RUN" "$program" >"$KEEL_TEST_TMP/out" 2>&1
check_equal "refusal status with a forged marker" $? 77
finish
