# What keel-cc does with the link options a C programmer brings along:
# -lc, -lm and -lz link (the image is the C library and zlib), the cross
# compiler's own C library is never reachable, -shared and programs with
# constructors are refused with a message saying why, and separately
# compiled objects and archives link as usual. CMake's FindZLIB finds zlib.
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
for libs in "" "-lc" "-lm" "-lz" "-lz -lm -lc"; do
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
