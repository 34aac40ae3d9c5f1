# examples/init.c is pid 1 of the machine `make boot` starts (it mounts,
# and powers off at the end). Anywhere else it must refuse at once.
set -u
program=$1
. "$KEEL_TESTS/script_checks.sh"
refuses "not pid 1" '^init: must be the first process (pid 1) of a machine$' "$KEEL_RUN" "$program"
"$KEEL_RUN" "$program" >/dev/null 2>&1
check_equal "refusal status" $? 2
finish
