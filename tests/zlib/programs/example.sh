# zlib's test/example.c: every one of its checks passes (it exits 1 on the
# first failure, with a message on standard error).
set -u
program=$1
cd "$KEEL_TEST_TMP"
out=$("$KEEL_RUN" "$program" "$KEEL_TEST_TMP/foo.gz" 2>stderr.txt)
status=$?
. "$KEEL_TESTS/script_checks.sh"
if [ "$status" -eq 0 ]; then ok; else fail "exit status $status"; fi
if [ ! -s stderr.txt ]; then ok; else fail "standard error: $(cat stderr.txt)"; fi
# the lines its checks print once they have compared the data
for line in \
    "zlib version 1.2.13 = 0x12d0, compile flags = 0x" \
    "uncompress(): hello, hello!" \
    "gzread(): hello, hello!" \
    "gzgets() after gzseek:  hello!" \
    "inflate(): hello, hello!" \
    "large_inflate(): OK" \
    "after inflateSync(): hello, hello!" \
    "inflate with dictionary: hello, hello!"; do
    if grep -qF -- "$line" <<<"$out"; then ok; else fail "no line \"$line\""; fi
done
if [ "$(wc -l <<<"$out")" -eq 8 ]; then ok; else fail "output was:"; echo "$out"; fi
finish
