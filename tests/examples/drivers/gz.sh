# examples/gz.c: files and pipes round-trip, the host's gzip reads gz's
# output and gz reads the host's, the input is replaced or kept as asked,
# an existing output is not overwritten, damaged input is refused and
# leaves no half-written file behind.
set -u
program=$1
cd "$KEEL_TEST_TMP"
. "$KEEL_TESTS/script_checks.sh"
gz() { "$KEEL_RUN" "$program" "$@"; }

head -c 200000 /dev/urandom >random
awk 'BEGIN { for (i = 0; i < 40000; i++) printf "line %d of the text, %x\n", i, i * i }' >text
printf 'x' >one
: >empty

for input in random text one empty; do
    # file to file.gz, input removed, then back again
    cp "$input" work
    check "$input: compresses a file" gz work
    check "$input: the input is removed" test ! -e work
    check "$input: the host's gzip accepts the result" gzip -t work.gz
    check "$input: the host's gzip restores it" bash -c 'gzip -dc work.gz | cmp -s - '"$input"
    check "$input: gz -d restores it" gz -d work.gz
    check "$input: gz -d removes the .gz" test ! -e work.gz
    check "$input: the restored file is the original" cmp -s work "$input"
    rm -f work work.gz

    # pipes both ways, host gzip on the other side
    check "$input: stdin to stdout, host decompresses" bash -c "'$KEEL_RUN' '$program' <$input | gzip -dc | cmp -s - $input"
    check "$input: host compresses, gz -d on a pipe" bash -c "gzip -c -n $input | '$KEEL_RUN' '$program' -d | cmp -s - $input"
    # host file with its name in the header, best and fastest levels
    for hl in -1 -9; do
        cp "$input" "h-$input" && gzip -f $hl "h-$input"
        check "$input: gz -d reads the host's $hl file" bash -c "'$KEEL_RUN' '$program' -d h-$input.gz && cmp -s h-$input $input"
        rm -f "h-$input" "h-$input.gz"
    done
done

# levels: -9 is never larger than -1 on compressible text, and both are valid
gz -1 -c text >fast.gz
gz -9 -c text >best.gz
check "-1 output is valid" bash -c 'gzip -dc fast.gz | cmp -s - text'
check "-9 output is valid" bash -c 'gzip -dc best.gz | cmp -s - text'
check "-9 is no larger than -1" test "$(stat -c %s best.gz)" -le "$(stat -c %s fast.gz)"
check "-c keeps the input" test -e text

# -k keeps the input; an existing output is kept without -f, replaced with it
cp text kept
check "-k compresses" gz -k kept
check "-k keeps the input" cmp -s kept text
echo stale >kept.gz
check "an existing output makes gz fail" bash -c "! '$KEEL_RUN' '$program' kept 2>err"
check "... naming the file" grep -q 'kept.gz' err
check "... leaving the existing output alone" test "$(cat kept.gz)" = stale
check "... and the input" cmp -s kept text
check "-f replaces the output" gz -f kept
check "... with a valid one" bash -c 'gzip -dc kept.gz | cmp -s - text'

# several members in one file, from both sides
gzip -c text >multi.gz
gz -c random >>multi.gz
gzip -c one >>multi.gz
check "gz reads a multi-member file" bash -c "'$KEEL_RUN' '$program' -dc multi.gz | cmp -s - <(cat text random one)"

# -v reports the exact sizes
gz -v -k -f text 2>verbose
want="text: $(stat -c %s text) bytes plain, $(stat -c %s text.gz) bytes compressed"
check "-v reports the sizes ($want)" test "$(cat verbose)" = "$want"

# damaged input: refused, non-zero status, no output left behind
gzip -c text >whole.gz
head -c 1000 whole.gz >cut.gz
check "a truncated file is refused" bash -c "! '$KEEL_RUN' '$program' -d cut.gz 2>err"
check "... with a message" grep -q 'unexpected end of input' err
check "... and no half-written output" test ! -e cut
check "... and the input kept" test -e cut.gz
cp whole.gz flipped.gz
printf '\377\377\377\377' | dd of=flipped.gz bs=1 seek=500 conv=notrunc 2>/dev/null
check "a corrupted file is refused" bash -c "! '$KEEL_RUN' '$program' -d flipped.gz 2>/dev/null"
check "... and no output left" test ! -e flipped
cp text plain
check "text that is not gzip is refused" bash -c "! '$KEEL_RUN' '$program' -dc plain >/dev/null 2>err"
check "an empty input to -d is refused" bash -c "! '$KEEL_RUN' '$program' -d </dev/null >/dev/null 2>/dev/null"
check "-d wants a .gz name" bash -c "! '$KEEL_RUN' '$program' -d plain 2>err && grep -q 'does not end in .gz' err"
check "a missing file is reported" bash -c "! '$KEEL_RUN' '$program' missing 2>err && grep -q 'missing: No such file or directory' err"
check "an unknown option gives status 2" bash -c "'$KEEL_RUN' '$program' -x 2>/dev/null; test \$? -eq 2"

finish
