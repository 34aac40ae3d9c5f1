# exit writes out every stream's pending output (and _exit does not);
# main starts with errno 0 whatever the standard descriptors are (start-up
# does not ask them anything; for programs linked before the standard
# streams asked on first use it asks, and still leaves errno 0, which
# abi/release_map checks).
set -u
program=$1
tmp=$KEEL_TEST_TMP
. "$KEEL_TESTS/script_checks.sh"

for way in return exit; do
    out=$("$KEEL_RUN" "$program" "$way" "$tmp/file-$way" 2>/dev/null)
    check_equal "$way status" $? 0
    check_equal "$way stdout" "$out" "stdout tail"
    check_equal "$way file" "$(cat "$tmp/file-$way")" "file tail"
done
out=$("$KEEL_RUN" "$program" _exit "$tmp/file-_exit")
check_equal "_exit status" $? 0
check_equal "_exit stdout" "$out" ""
check_equal "_exit file" "$(cat "$tmp/file-_exit")" ""

echo input > "$tmp/input"
"$KEEL_RUN" "$program" errno x < /dev/null > "$tmp/out" 2> "$tmp/err"
check_equal "all seekable" $? 0
echo input | "$KEEL_RUN" "$program" errno x > "$tmp/out" 2> "$tmp/err"
check_equal "stdin a pipe" $? 0
"$KEEL_RUN" "$program" errno x < "$tmp/input" 2> "$tmp/err" | cat
check_equal "stdout a pipe" "${PIPESTATUS[0]}" 0
"$KEEL_RUN" "$program" errno x < "$tmp/input" > "$tmp/out" 2> >(cat > /dev/null)
check_equal "stderr a pipe" $? 0

finish
