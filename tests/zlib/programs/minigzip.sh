# zlib's test/minigzip.c round trips: files of awkward sizes around its
# 16384-byte buffer, 1 MiB of random bytes and 5 MiB of text, through files
# (minigzip FILE / minigzip -d FILE.gz) and through standard input and
# output, at several levels and strategies; every result is byte-identical.
set -u
program=$1
cd "$KEEL_TEST_TMP"
. "$KEEL_TESTS/script_checks.sh"
run() { "$KEEL_RUN" "$program" "$@"; }

# inputs: random bytes of each size, and text made of numbered lines
mkdir inputs
for size in 0 1 16383 16384 16385 1048576; do
    head -c "$size" /dev/urandom >"inputs/random-$size"
done
awk 'BEGIN { srand(7); for (i = 0; len < 5242880; i++) {
        line = sprintf("%d: the quick brown fox %d jumps over %x lazy dogs", i, int(rand() * 100000), i * 31)
        print line; len += length(line) + 1 } }' | head -c 5242880 >inputs/text-5M
[ "$(wc -c <inputs/text-5M)" -eq 5242880 ] && ok || fail "could not make the text input"

for input in inputs/*; do
    name=$(basename "$input")
    size=$(wc -c <"$input")

    # through files: minigzip replaces NAME by NAME.gz and back
    cp "$input" "$name"
    if run "$name" && [ ! -e "$name" ] && [ -s "$name.gz" ]; then ok; else fail "$name: compressing the file"; fi
    if [ "$(head -c 2 "$name.gz" | od -An -tx1 | tr -d ' ')" = 1f8b ]; then ok; else fail "$name.gz: no gzip magic"; fi
    if run -d "$name.gz" && [ ! -e "$name.gz" ]; then ok; else fail "$name: decompressing the file"; fi
    if cmp -s "$name" "$input"; then ok; else fail "$name: file round trip differs ($(wc -c <"$name") bytes, $size expected)"; fi
    rm -f "$name" "$name.gz"

    # through standard input and output
    if run <"$input" >"$name.piped.gz"; then ok; else fail "$name: compressing a pipe"; fi
    if run -d <"$name.piped.gz" >"$name.piped"; then ok; else fail "$name: decompressing a pipe"; fi
    if cmp -s "$name.piped" "$input"; then ok; else fail "$name: pipe round trip differs"; fi

    # the same file through -c, which leaves the input in place
    if run -c "$input" >"$name.c.gz" && [ -e "$input" ] && cmp -s "$name.c.gz" "$name.piped.gz"; then ok
    else fail "$name: -c output differs from the piped output"; fi
    rm -f "$name.piped" "$name.piped.gz" "$name.c.gz"
done

# compression levels and strategies (filtered, Huffman only, run length)
for flags in -1 -9 -f -h -r; do
    if run $flags <inputs/text-5M >level.gz && run -d <level.gz | cmp -s - inputs/text-5M; then ok
    else fail "text-5M: round trip with $flags"; fi
done
# the level matters: -9 is smaller than -1 on text
if [ "$(run -9 <inputs/text-5M | wc -c)" -lt "$(run -1 <inputs/text-5M | wc -c)" ]; then ok
else fail "-9 is not smaller than -1"; fi

# garbage is refused, with a message and a failure status
head -c 1000 /dev/urandom | { printf '\037\213\010\000'; cat; } >bad.gz
if run -d <bad.gz >/dev/null 2>err.txt; then fail "damaged input decompressed without error"
elif [ -s err.txt ]; then ok; else fail "no message for damaged input"; fi

finish
