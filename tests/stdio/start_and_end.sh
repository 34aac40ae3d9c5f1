# exit writes out every stream's pending output (and _exit does not);
# a standard descriptor on a pipe leaves ESPIPE in errno for main.
set -u
program=$1
tmp=$KEEL_TEST_TMP
passed=0
failed=0
check() {  # check WHAT ACTUAL EXPECTED
    if [ "$2" = "$3" ]; then
        passed=$((passed + 1))
    else
        echo "FAIL $1: got '$2', expected '$3'"
        failed=$((failed + 1))
    fi
}

for way in return exit; do
    out=$("$KEEL_RUN" "$program" "$way" "$tmp/file-$way" 2>/dev/null)
    check "$way status" $? 0
    check "$way stdout" "$out" "stdout tail"
    check "$way file" "$(cat "$tmp/file-$way")" "file tail"
done
out=$("$KEEL_RUN" "$program" _exit "$tmp/file-_exit")
check "_exit status" $? 0
check "_exit stdout" "$out" ""
check "_exit file" "$(cat "$tmp/file-_exit")" ""

espipe=29
echo input > "$tmp/input"
"$KEEL_RUN" "$program" errno x < /dev/null > "$tmp/out" 2> "$tmp/err"
check "all seekable" $? 0
echo input | "$KEEL_RUN" "$program" errno x > "$tmp/out" 2> "$tmp/err"
check "stdin a pipe" $? $espipe
"$KEEL_RUN" "$program" errno x < "$tmp/input" 2> "$tmp/err" | cat
check "stdout a pipe" "${PIPESTATUS[0]}" $espipe
"$KEEL_RUN" "$program" errno x < "$tmp/input" > "$tmp/out" 2> >(cat > /dev/null)
check "stderr a pipe" $? $espipe

echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
