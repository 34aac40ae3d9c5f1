# What keel-cc does with the link options a C programmer brings along:
# -lc, -lm, -lz, -lrt and -ldl link (the image is the C library and zlib), the
# libraries keel has nothing of are refused by name, the cross compiler's
# own C library is never reachable, -shared and programs with constructors
# are refused with a message saying why, separately compiled objects,
# archives and partial links (-r) link as usual, a program may come from
# standard input under -x, and the flags of embedded and distribution
# builds (section garbage collection, LTO, stripping, relro) give programs
# that keep their interpreter. CMake's FindZLIB finds zlib.
set -eu
cc="$KEEL_SDK/bin/keel-cc"
cxx="$KEEL_SDK/bin/keel-c++"
t=$KEEL_TEST_TMP
. "$KEEL_TESTS/script_checks.sh"

cat > "$t/twice.c" <<'C'
int twice(int x) { return 2 * x; }
C
cat > "$t/main.c" <<'C'
#include <stdio.h>
#include <zlib.h>
int twice(int x);
int main(void) { printf("%d %lx\n", twice(TWICE_OF), crc32(0, (const unsigned char *)"keel", 4)); return 0; }
C
expected="42 $(printf keel | gzip -c | tail -c8 | od -An -tx4 | awk '{print $1}' | sed 's/^0*//')"

check "compile objects separately" "$cc" -O2 -g -Wall -Wextra -DTWICE_OF=21 -c "$t/main.c" -o "$t/main.o"
check "compile the second object" "$cc" -O2 -c "$t/twice.c" -o "$t/twice.o"
for libs in "" "-lc" "-lm" "-lz" "-lrt" "-ldl" "-lz -lm -lc -lrt -ldl"; do
    check "link with '$libs'" "$cc" -o "$t/prog" "$t/main.o" "$t/twice.o" $libs
    check "run what '$libs' linked" test "$("$KEEL_RUN" "$t/prog")" = "$expected"
done
mkdir -p "$t/libdir"
check "make an archive" "${KEEL_CROSS_PREFIX}ar" rcs "$t/libdir/libtwice.a" "$t/twice.o"
check "link an archive with -L -l" "$cc" -o "$t/prog" "$t/main.o" -L"$t/libdir" -ltwice
check "run it" test "$("$KEEL_RUN" "$t/prog")" = "$expected"

# A function keel lacks stays missing even when the program asks for the
# C library or the math library by name.
printf 'double drand48(void);\nint main(void) { return (int)drand48(); }\n' > "$t/drand48.c"
refuses "-lc reaches no other C library" "undefined reference to .drand48" "$cc" -o "$t/x" "$t/drand48.c" -lc
printf 'double cos(double);\nint main(int c, char **v) { (void)v; return (int)cos(c); }\n' > "$t/cos.c"
refuses "-lm reaches no other math library" "undefined reference to .cos" "$cc" -o "$t/x" "$t/cos.c" -lm

refuses "-shared is refused" "keel has no dynamic linking" "$cc" -shared -o "$t/x.so" "$t/twice.c"
for lib in pthread util crypt; do
    refuses "-l$lib is refused by name" "keel-cc: -l$lib: keel has no .*; remove -l$lib" \
        "$cc" -o "$t/x" "$t/main.o" "$t/twice.o" -l$lib
    refuses "-l $lib too" "keel-cc: -l$lib: keel has no" "$cc" -o "$t/x" "$t/main.o" "$t/twice.o" -l $lib
done

# Flags of embedded and distribution builds: each program keeps PT_INTERP
# and its note, and runs.
flag_sets=("-Wl,--gc-sections" "-ffunction-sections -fdata-sections -Os -Wl,--gc-sections"
    "-flto -Wl,--gc-sections" "-flto -O2" "-Wl,--as-needed" "-s" "-Wl,-z,relro,-z,now"
    "-static" "-pie" "-no-pie" "-fstack-protector-strong -D_FORTIFY_SOURCE=2 -O2"
    "-fPIE -pie -Wl,--gc-sections -s")
for flags in "${flag_sets[@]}"; do
    check "link with $flags" "$cc" -DTWICE_OF=21 $flags -o "$t/flags" "$t/main.c" "$t/twice.c"
    check "with $flags the program has its interpreter" sh -c \
        "${KEEL_CROSS_PREFIX}readelf -lW '$t/flags' | grep -q 'program interpreter: ' && ${KEEL_CROSS_PREFIX}readelf -n '$t/flags' | grep -q keel"
    check_equal "and runs" "$("$KEEL_RUN" "$t/flags" 2>&1)" "$expected"
done
printf 'SECTIONS { /DISCARD/ : { *(.interp) } } INSERT BEFORE .note.gnu.build-id;\n' >"$t/drop.ld"
refuses "a link that would lose PT_INTERP fails" "lost its .interp section" \
    "$cc" -o "$t/x" "$t/main.o" "$t/twice.o" -Wl,-T,"$t/drop.ld"

# -fPIC serves shared libraries only: keel-cc says so and drops it (which
# is also how libtool learns that there are none).
check "-fPIC compiles" "$cc" -fPIC -c -o "$t/pic.o" "$t/twice.c"
refuses "with a note that it was dropped" "note: -fPIC dropped: keel has no shared libraries" \
    sh -c "'$cc' -fPIC -c -o '$t/pic.o' '$t/twice.c' && false"

# The linker keel-cc names to build systems refuses shared libraries and
# does relocatable links.
keel_ld=$("$cc" -print-prog-name=ld)
check_equal "-print-prog-name=ld names keel-ld" "$keel_ld" "$KEEL_SDK/bin/keel-ld"
refuses "keel-ld refuses -shared" "keel-ld: -shared: keel has no dynamic linking" "$keel_ld" -shared -o "$t/x.so" "$t/twice.o"
check "keel-ld -r" "$keel_ld" -r -o "$t/ld-r.o" "$t/main.o" "$t/twice.o"
check "keel-ld --help lists no shared-library target" sh -c "! '$keel_ld' --help | grep -q 'supported targets:'"

# A program read from standard input under -x, in C and C++.
printf '#include <stdio.h>\nint main(void) { puts("stdin"); return 0; }\n' >"$t/stdin.c"
check "-x c - links" sh -c "'$cc' -x c - -o '$t/stdin' < '$t/stdin.c'"
check_equal "and runs" "$("$KEEL_RUN" "$t/stdin")" stdin
check "-x c++ - links" sh -c "'$cxx' -O2 -x c++ - -o '$t/stdin' < '$t/stdin.c'"
check_equal "and runs" "$("$KEEL_RUN" "$t/stdin")" stdin
check "-x c with a named file" "$cc" -x c "$t/stdin.c" -o "$t/stdin"

# Partial links, as kbuild-style builds make them: an object of objects,
# linked later into a program.
check "-r makes a partial link" "$cc" -r -o "$t/both.o" "$t/main.o" "$t/twice.o"
check "it is relocatable, without the interpreter" sh -c \
    "${KEEL_CROSS_PREFIX}readelf -h '$t/both.o' | grep -q REL && ! ${KEEL_CROSS_PREFIX}readelf -S '$t/both.o' | grep -q '\.interp'"
check "-Wl,-r too" "$cc" -nostdlib -Wl,-r -o "$t/both2.o" "$t/main.o" "$t/twice.o"
check "the partial link links" "$cc" -o "$t/prog" "$t/both.o"
check "and runs" test "$("$KEEL_RUN" "$t/prog")" = "$expected"

# Without the cross compiler, keel-cc names the package to install.
mkdir -p "$t/nocross"
for tool in bash readlink dirname basename; do ln -sf "$(command -v $tool)" "$t/nocross/$tool"; done
refuses "a missing cross compiler is named with its package" \
    "not installed; on Debian or Ubuntu: apt-get install gcc-arm-linux-gnueabihf" \
    env PATH="$t/nocross" "$cc" -o "$t/x" "$t/twice.c"

cat > "$t/global.cpp" <<'C'
struct Counter { int n; Counter() : n(7) {} };
static Counter counter;
int main() { return counter.n; }
C
refuses "a C++ global with a constructor is refused" "constructors or destructors.*keel never runs" \
    "$cxx" -O2 -o "$t/x" "$t/global.cpp"
printf 'static int ready;\n__attribute__((constructor)) static void setup(void) { ready = 1; }\nint main(void) { return ready; }\n' > "$t/ctor.c"
refuses "a C constructor function is refused" "constructors or destructors.*keel never runs" \
    "$cc" -O2 -o "$t/x" "$t/ctor.c"
cat > "$t/local.cpp" <<'C'
#include <stdio.h>
struct Counter { int n; Counter(int start) : n(start) {} int next() { return ++n; } };
int main() { Counter c(41); static Counter once(1); printf("%d %d\n", c.next(), once.next()); return 0; }
C
check "C++ objects built in main link" "$cxx" -O2 -Wall -o "$t/local" "$t/local.cpp"
check "and run" test "$("$KEEL_RUN" "$t/local")" = "42 2"

# An existing-style CMake project that looks for zlib.
mkdir -p "$t/zproject"
cat > "$t/zproject/CMakeLists.txt" <<'C'
cmake_minimum_required(VERSION 3.16)
project(zproject C)
find_package(ZLIB REQUIRED)
add_executable(zprog main.c twice.c)
target_compile_definitions(zprog PRIVATE TWICE_OF=21)
target_link_libraries(zprog ZLIB::ZLIB m)
C
cp "$t/main.c" "$t/twice.c" "$t/zproject/"
check "configure a project using find_package(ZLIB)" cmake -S "$t/zproject" -B "$t/zbuild" \
    -DCMAKE_TOOLCHAIN_FILE="$KEEL_SDK/share/keel/toolchain.cmake"
check "build it" cmake --build "$t/zbuild"
check "run it" test "$("$KEEL_RUN" "$t/zbuild/zprog")" = "$expected"

finish
