# Runs standard_offsets with its standard descriptors part-way into files
# (the shell moves them first, as a script running several programs on one
# file does) and on a pipe.
set -u
program=$1
tmp=$KEEL_TEST_TMP
. "$KEEL_TESTS/script_checks.sh"

{ printf 12345; "$KEEL_RUN" "$program" stdout; } > "$tmp/out" 2> "$tmp/err"
check_equal "stdout: status" "$? $(cat "$tmp/err")" "0 "
check_equal "stdout: file" "$(cat "$tmp/out")" "12345abc"

{ printf 12345; "$KEEL_RUN" "$program" stdout-write; } > "$tmp/out" 2> "$tmp/err"
check_equal "stdout-write: status" "$? $(cat "$tmp/err")" "0 "
check_equal "stdout-write: file" "$(cat "$tmp/out")" "12345abc"

printf abcdefgh > "$tmp/in"
{ dd bs=3 count=1 of=/dev/null 2>/dev/null; "$KEEL_RUN" "$program" stdin; } < "$tmp/in" 2> "$tmp/err"
check_equal "stdin: status" "$? $(cat "$tmp/err")" "0 "

echo hello | "$KEEL_RUN" "$program" pipe 2> "$tmp/err"
check_equal "pipe: status" "$? $(cat "$tmp/err")" "0 "

"$KEEL_RUN" "$program" vm < /dev/null 2> "$tmp/err" | cat > /dev/null
check_equal "stdout a pipe: status" "${PIPESTATUS[0]} $(cat "$tmp/err")" "0 "

finish
