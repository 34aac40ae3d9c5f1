# libogg 1.3.5, a library built with libtool, configured with its defaults:
# libtool finds that keel builds no shared libraries, makes libogg.a, and
# links libogg's own test programs with it, which then pass on keel
# (bit packing, and framing of streams into pages and back).
set -u
. "$KEEL_TESTS/script_checks.sh"
. "$KEEL_TESTS/programs/support/programs.sh"

build_program libogg libogg-1.3.5 sh -c \
    './configure --host=arm-linux-gnueabihf CC="$KEEL_CC" && make -j2 && make -C src test_bitwise test_framing'
check "libtool built no shared library" grep -q '^build_libtool_libs=no' "$program_tree/libtool"
check "the static library" test -f "$program_tree/src/.libs/libogg.a"
for test_program in test_bitwise test_framing; do
    check "libogg's $test_program passes" "$KEEL_RUN" "$program_tree/src/$test_program"
done
finish
