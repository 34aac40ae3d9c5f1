# The SDK installed into a prefix and then moved elsewhere still works: a
# hand-written client builds and runs, the kernel headers come along, and
# an ordinary CMake project (a library shared by default, zlib found with
# find_package) builds with the installed toolchain file and runs its
# tests through keel-run.
set -eu
root=$(cd "$KEEL_TESTS/.." && pwd)
first="$KEEL_TEST_TMP/first/keel"
moved="$KEEL_TEST_TMP/moved/keel"
. "$KEEL_TESTS/script_checks.sh"

check "install into a prefix" "$root/scripts/install-sdk.sh" "$KEEL_SDK" "$first"
mkdir -p "$(dirname "$moved")"
mv "$first" "$moved"

printf '#include <string.h>\n#include <unistd.h>\nint main(int c, char **v) { (void)c; write(1, v[1], strlen(v[1])); return 0; }\n' > "$KEEL_TEST_TMP/echo1.c"
check "keel-cc from the moved tree" "$moved/bin/keel-cc" -O2 -o "$KEEL_TEST_TMP/echo1" "$KEEL_TEST_TMP/echo1.c"
check "keel-run from the moved tree" test "$("$moved/bin/keel-run" "$KEEL_TEST_TMP/echo1" moved)" = moved
check "--print-sysroot" test "$("$moved/bin/keel-cc" --print-sysroot)" = "$moved/sysroot"
check "--version names keel" bash -c "'$moved/bin/keel-cc' --version | grep -q '^keel-cc (keel '"

printf '#include <linux/i2c-dev.h>\n#include <sys/ioctl.h>\n#include <mtd/mtd-user.h>\nint main(void) { return I2C_SLAVE == 0x0703 && MEMGETINFO != 0 ? 0 : 1; }\n' > "$KEEL_TEST_TMP/kernel.c"
check "the moved tree carries the kernel headers" "$moved/bin/keel-cc" -o "$KEEL_TEST_TMP/kernel" "$KEEL_TEST_TMP/kernel.c"
check "the toolchain file is carried with its rules" test -f "$moved/share/keel/keel-rules.cmake"

printf 'int no_such_function(void);\nint main(void) { return no_such_function(); }\n' > "$KEEL_TEST_TMP/missing.c"
check "a missing function fails the link by name" bash -c "! '$moved/bin/keel-cc' -o '$KEEL_TEST_TMP/missing' '$KEEL_TEST_TMP/missing.c' 2>'$KEEL_TEST_TMP/err' && grep -q 'no_such_function' '$KEEL_TEST_TMP/err'"

check "configure the example CMake project" cmake -S "$root/examples/cmake-project" -B "$KEEL_TEST_TMP/project" \
    -DCMAKE_TOOLCHAIN_FILE="$moved/share/keel/toolchain.cmake"
check "build it" cmake --build "$KEEL_TEST_TMP/project"
check "run its tests through keel-run" ctest --test-dir "$KEEL_TEST_TMP/project" --output-on-failure

finish
