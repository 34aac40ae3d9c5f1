# Runs syscall_shape with a scratch directory, then counts the calls
# between its markers in qemu's trace (the order is matched separately by
# syscall_shape.strace).
set -u
program=$1
"$KEEL_RUN" "$program" "$KEEL_TEST_TMP" || exit $?

fail=0
# calls BEGIN END PATTERN EXPECTED: lines matching PATTERN between markers
calls() {
    local n
    n=$(awk -v b="/keel-mark/$1\"" -v e="/keel-mark/$2\"" -v p="$3" '
        index($0, b) { on = 1; next }
        index($0, e) { on = 0 }
        on && $0 ~ p { n++ }
        END { print n + 0 }' "$KEEL_STRACE")
    if [ "$n" != "$4" ]; then
        echo "FAIL: $4 call(s) matching '$3' expected between $1 and $2, found $n"
        fail=1
    fi
}
calls read-begin read-end ' read\(' 1
calls read-begin read-end ' read\([0-9]+,0x[0-9a-f]+,16384\) = 16384$' 1
calls fwrite-begin fwrite-end ' write\(' 2
calls fwrite-begin fwrite-end ' write\([0-9]+,0x[0-9a-f]+,16384\) = 16384$' 2
calls line-1-begin line-1-end ' write\(' 1
calls line-1-begin line-1-end ' write\([0-9]+,0x[0-9a-f]+,4\) = 4$' 1
calls line-2-begin line-2-end ' write\(' 1
calls line-2-begin line-2-end ' write\([0-9]+,0x[0-9a-f]+,4\) = 4$' 1
calls line-3-begin line-3-end ' write\(' 0
calls puts-begin puts-end ' write\(' 1
calls puts-begin puts-end ' write\(1,0x[0-9a-f]+,6\) = 6$' 1
calls modes-begin modes-end ' open\(' 5
# Nothing asks a standard descriptor's offset before main's first marker.
early=$(awk 'index($0, "/keel-mark/") { exit } / _llseek\([012],/ { n++ } END { print n + 0 }' "$KEEL_STRACE")
if [ "$early" != 0 ]; then
    echo "FAIL: $early _llseek call(s) before main"
    fail=1
fi
[ $fail -eq 0 ] || exit 1
