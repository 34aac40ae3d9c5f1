# A libtool package builds with its default configure: libtool's checks
# find that the linker keel-cc names (keel-ld) builds no shared libraries,
# so it builds the static library and links the program with it. The project is the suite's own
# (fixtures/libtool-project), set up with the machine's autoconf, automake
# and libtool (scripts/bootstrap.sh installs them).
set -u
. "$KEEL_TESTS/script_checks.sh"
project=$KEEL_TEST_TMP/project
cp -r "$KEEL_TESTS/sdk/fixtures/libtool-project" "$project"
cd "$project" || exit 1

check "autoreconf sets the project up" autoreconf -fi
check "configure with keel-cc, the defaults otherwise" \
    ./configure --host=arm-linux-gnueabihf CC="$KEEL_SDK/bin/keel-cc" CFLAGS=-O2
check "the linker keel-cc names is keel-ld" grep -q "^LD=.*keel-ld" libtool
check "libtool found no shared libraries" grep -q '^build_libtool_libs=no' libtool
check "and builds static ones" grep -q '^build_old_libs=yes' libtool
check "make builds the library and the program" make
check "the static library" test -f .libs/libcount.a
check "no shared library" sh -c "! ls .libs/*.so* 2>/dev/null | grep -q ."
check_equal "the program runs" "$("$KEEL_RUN" ./countwords "keel counts words" "" " one ")" "3
0
1"
check "make install into a staging directory" make install DESTDIR="$project/staged"
check "installs the archive and its .la" test -f "$project/staged/usr/local/lib/libcount.a" -a -f "$project/staged/usr/local/lib/libcount.la"
finish
