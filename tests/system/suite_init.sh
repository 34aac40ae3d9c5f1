# suite_init.sh PROGRAM: the kernel test tier's init (run for real by
# vm/boot) does nothing unless it is pid 1: here it must refuse, without
# mounting or powering off anything.
set -u
program=$1
. "$KEEL_TESTS/script_checks.sh"
refuses "not pid 1" '^suite_init: only runs as pid 1 of the test machine$' "$KEEL_RUN" "$program"
"$KEEL_RUN" "$program" >/dev/null 2>&1
check_equal "refusal status" $? 2
finish
