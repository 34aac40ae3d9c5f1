# A client's own definitions win over the image's names: a program that
# defines compress, strdup, page_size and a keel-internal name uses its
# own and leaves the image's alone, and one that only calls them reaches
# the image. A static or shared C library behaves the same way.
set -u
. "$KEEL_TESTS/script_checks.sh"
t=$KEEL_TEST_TMP
fixtures=$KEEL_TESTS/sdk/fixtures

for program in own_names image_names; do
    extra=; [ $program = own_names ] && extra=$fixtures/own_definitions.c
    check "$program links" "$KEEL_SDK/bin/keel-cc" -O2 -Wall -o "$t/$program" "$fixtures/$program.c" $extra
done
check_equal "the client's own definitions" "$("$KEEL_RUN" "$t/own_names" 2>&1; echo "status $?")" "own
status 0"
check_equal "the image's, where the client defines none" "$("$KEEL_RUN" "$t/image_names" 2>&1; echo "status $?")" "image
status 0"
# Also when the definitions come from an archive linked after the calls.
printf '#include <string.h>\nint main(void) { return strcmp(strdup("x"), "!") == 0 ? 0 : 1; }\n' >"$t/caller.c"
printf 'char *strdup(const char *s) { (void)s; return "!"; }\n' >"$t/own_strdup.c"
check "an archive of own definitions" sh -c "'$KEEL_SDK/bin/keel-cc' -c -o '$t/own_strdup.o' '$t/own_strdup.c' && ${KEEL_CROSS_PREFIX}ar rcs '$t/libown.a' '$t/own_strdup.o'"
check "links before the image's names" "$KEEL_SDK/bin/keel-cc" -o "$t/caller" "$t/caller.c" -L"$t" -lown
check "and its strdup is called" "$KEEL_RUN" "$t/caller"
finish
