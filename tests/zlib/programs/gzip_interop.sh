# keel's zlib (through zlib's test/minigzip.c) and the host's gzip read
# each other's output byte for byte.
set -u
program=$1
cd "$KEEL_TEST_TMP"
. "$KEEL_TESTS/script_checks.sh"
run() { "$KEEL_RUN" "$program" "$@"; }

head -c 300000 /dev/urandom >random
awk 'BEGIN { for (i = 0; i < 60000; i++) printf "line %d of the text, %x\n", i, i * i }' >text
: >empty

for input in empty random text; do
    # keel compresses, the host decompresses and checks the CRC and length
    cp "$input" "k-$input"
    run "k-$input"
    if gzip -t "k-$input.gz" 2>/dev/null && gzip -dc "k-$input.gz" | cmp -s - "$input"; then ok
    else fail "$input: the host cannot read keel's file"; fi
    if run <"$input" | gzip -dc | cmp -s - "$input"; then ok
    else fail "$input: the host cannot read keel's pipe"; fi

    # the host compresses (with the file name in the header, at -1 and
    # -9), keel decompresses
    for level in -1 -9; do
        cp "$input" "h-$input"
        gzip -f $level "h-$input"
        if run -d "h-$input.gz" && cmp -s "h-$input" "$input"; then ok
        else fail "$input: keel cannot read the host's $level file"; fi
        rm -f "h-$input" "h-$input.gz"
    done
    if gzip -c -n "$input" | run -d | cmp -s - "$input"; then ok
    else fail "$input: keel cannot read the host's pipe"; fi
done

# several members in one file, written by both sides
gzip -c text >multi.gz
run <random >>multi.gz
gzip -c empty >>multi.gz
if run -d <multi.gz | cmp -s - <(cat text random); then ok; else fail "keel reads a multi-member file"; fi
if gzip -dc multi.gz | cmp -s - <(cat text random); then ok; else fail "the host reads the same file"; fi

finish
