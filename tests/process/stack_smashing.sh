# Stack protection: a program built with -fstack-protector-all (as with
# Debian's -fstack-protector-strong) links, runs while its buffers hold,
# and when one overflows over the canary ends with SIGABRT and the message
# "PROG: *** stack smashing detected ***: terminated" on stderr, without
# running its SIGABRT handler or writing its pending stream output. The
# canary comes from the kernel's random bytes: it differs between runs and
# its low byte is zero.
set -u
. "$KEEL_TESTS/script_checks.sh"
t=$KEEL_TEST_TMP
program=$t/stack_smashing
check "a program with -fstack-protector-all links" "$KEEL_SDK/bin/keel-cc" -O2 -fstack-protector-all \
    -o "$program" "$KEEL_TESTS/process/fixtures/stack_smashing.c"

check_equal "a buffer that holds" "$("$KEEL_RUN" "$program" fill 8 2>&1; echo " status $?")" \
    "pending output and the function returned
 status 0"

out=$("$KEEL_RUN" "$program" fill 40 2>"$t/stderr")
status=$?
check_equal "an overflow ends with SIGABRT" "$status" 134
check_equal "no handler, no stream output" "$out" ""
# qemu-arm adds a line of its own about the signal.
check_equal "the message names the program" "$(grep -v '^qemu: uncaught target signal' "$t/stderr")" \
    "$program: *** stack smashing detected ***: terminated"

first=$("$KEEL_RUN" "$program" guard)
second=$("$KEEL_RUN" "$program" guard)
check "the canary is a word" test "${#first}" -eq 8
check "its low byte is zero" test "${first:6:2}" = 00
check "it differs between runs ($first, $second)" test "$first" != "$second"
check "it is not the fallback" test "$first" != 00ff0a00
finish
