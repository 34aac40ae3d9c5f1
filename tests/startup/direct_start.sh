# Started as a program of its own, the image names itself on stderr and
# exits with 127 instead of calling its own entry point.
set -u
image="$KEEL_SDK/lib/keel.so"
err=$("$KEEL_RUN" "$image" some args 2>&1 >/dev/null)
status=$?
fail=0
[ "$status" -eq 127 ] || { echo "FAIL: status $status, expected 127"; fail=1; }
case "$err" in
    "keel "*"interpreter"*) ;;
    *) echo "FAIL: unexpected message: $err"; fail=1 ;;
esac
[ "$(printf '%s' "$err" | wc -l)" -eq 0 ] || { echo "FAIL: more than one line"; fail=1; }
[ $fail -eq 0 ] && echo "3 passed, 0 failed"
exit $fail
