# long_run.sh PROGRAM: runs the long-run client, then replays the heap's
# mmap2, munmap and mremap calls from its system-call trace up to the
# close(-301) marker (everything freed) and sums what is still mapped: at
# most the one 64 KiB arena the heap keeps may remain.
set -euo pipefail
. "$KEEL_TESTS/script_checks.sh"
program=$1
trace=${KEEL_STRACE:-$KEEL_TEST_TMP/trace}
check "the long run" env KEEL_STRACE="$trace" "$KEEL_RUN" "$program"

left=$(awk '
    function number(text,    value, i, digit) {
        # addresses of mremap show as signed decimals
        if (text !~ /^0x/) {
            value = text + 0
            return value < 0 ? value + 4294967296 : value
        }
        value = 0
        for (i = 3; i <= length(text); i++) {
            digit = index("0123456789abcdef", tolower(substr(text, i, 1))) - 1
            if (digit < 0) break
            value = value * 16 + digit
        }
        return value
    }
    / close\(-301\)/ { done = 1; exit }
    / mmap2\(NULL,[0-9]+,PROT_READ\|PROT_WRITE,MAP_PRIVATE\|MAP_ANONYMOUS,0,0\) = 0x/ {
        split($0, part, /[(,)]/); length_ = part[3] + 0
        mapped[key_of(number($NF))] = length_
    }
    / munmap\(/ {
        split($0, part, /[(,)]/); address = number(part[2]); length_ = number(part[3])
        cut(address, length_)
    }
    / mremap\(/ {
        split($0, part, /[(,)]/)
        old = number(part[2]); old_length = number(part[3]); new_length = number(part[4])
        if ($0 ~ /\) = (0x[0-9a-f]+|-?[0-9]+)$/) {
            cut(old, old_length)
            mapped[key_of(number($NF))] = new_length
        }
    }
    # Addresses above 2^31 as exact subscripts (mawk would print them
    # with %.6g).
    function key_of(address) { return sprintf("%.0f", address) }
    # Takes [a, a + n) out of the recorded mappings, splitting them.
    function cut(a, n,    keys, count, k, start, end) {
        keys = ""
        for (start in mapped) keys = keys " " start
        count = split(keys, key, " ")
        for (k = 1; k <= count; k++) {
            start = key[k] + 0
            end = start + mapped[key[k]]
            if (end <= a || start >= a + n) continue
            delete mapped[key[k]]
            if (start < a) mapped[key_of(start)] = a - start
            if (end > a + n) mapped[key_of(a + n)] = end - (a + n)
        }
    }
    END {
        if (!done) { print "no marker"; exit }
        total = 0
        for (start in mapped) total += mapped[start]
        print total
    }' "$trace")
if [ "$left" = "no marker" ]; then
    fail "the trace has no close(-301) marker"
elif [ "$left" -le 65536 ]; then
    ok
else
    fail "$left bytes of heap mappings left after everything was freed"
fi
finish
