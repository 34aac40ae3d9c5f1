# lz4 1.9.4, built unmodified through the SDK's CMake toolchain file (its
# default configuration), compresses and expands files and pipes; its
# frames are read by the host's lz4 and the other way round when the host
# has one.
set -u
. "$KEEL_TESTS/script_checks.sh"
. "$KEEL_TESTS/programs/support/programs.sh"

build_program lz4 lz4-1.9.4 sh -c \
    'cmake -S build/cmake -B out -DCMAKE_TOOLCHAIN_FILE="$KEEL_SDK/share/keel/toolchain.cmake" && cmake --build out -j 2'
lz4=$program_tree/out/lz4
run() { "$KEEL_RUN" "$lz4" "$@"; }
cd "$KEEL_TEST_TMP"

# Inputs: empty, text, incompressible, highly repetitive, several blocks.
: >empty
head -c 200000 "$root/README.md" >text 2>/dev/null || cp "$root/README.md" text
head -c 3000000 /dev/urandom >random
yes 'keel lz4 round trip' | head -c 9000000 >repetitive
for input in empty text random repetitive; do
    for level in -1 -9 -12 --fast=3; do
        rm -f "$input.lz4" "$input.back"
        if run -q $level "$input" "$input.lz4" && run -q -d "$input.lz4" "$input.back" &&
            cmp -s "$input" "$input.back"; then
            ok
        else
            fail "round trip of $input at $level"
        fi
    done
done
check "repetitive input shrinks" test "$(stat -c %s repetitive.lz4)" -lt 200000

# Pipes, block sizes, checksums and the legacy format.
for options in "-B4" "-B7 -BD" "--content-size" "--no-frame-crc" "-l"; do
    if run -q -c $options <text | run -q -d -c >piped && cmp -s text piped; then
        ok
    else
        fail "pipe round trip with $options"
    fi
done
check "integrity test of a good frame" run -q -t text.lz4

# A damaged frame is refused, not expanded into wrong data.
cp random.lz4 damaged.lz4
printf 'XXXX' | dd of=damaged.lz4 bs=1 seek=100000 conv=notrunc 2>/dev/null
refuses "damaged frame" "rror" run -q -d damaged.lz4 damaged.out
refuses "missing input" "No such file" run -q nosuch.lz4 nosuch.out

# Its report of a compression, with the ratio as a decimal fraction.
report=$(run -v -f text text.v.lz4 2>&1)
if grep -Eq 'Compressed .* ==> [0-9]+\.[0-9]+%' <<<"$report"; then ok; else fail "report: $report"; fi

# The host's lz4 reads keel's frames and keel reads the host's.
if command -v lz4 >/dev/null 2>&1; then
    check "host lz4 expands keel's frame" sh -c 'lz4 -q -d -c text.lz4 | cmp -s - text'
    lz4 -q -9 -f random host.lz4
    check "keel's lz4 expands the host's frame" sh -c '"$0" "$1" -q -d -c host.lz4 | cmp -s - random' "$KEEL_RUN" "$lz4"
fi
finish
