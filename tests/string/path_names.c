/* basename and dirname against POSIX's table, on writable copies (both
   may cut trailing slashes in place). */
#include <libgen.h>
#include <string.h>

#include "../check.h"

int main(void) {
    static const struct {
        const char *path, *base, *dir;
    } cases[] = {
        {"/", "/", "/"},
        {"//", "/", "/"},
        {"///", "/", "/"},
        {"a/", "a", "."},
        {"a", "a", "."},
        {"", ".", "."},
        {"a//b/", "b", "a"},
        {"a//b", "b", "a"},
        {"/usr/lib", "lib", "/usr"},
        {"/usr/", "usr", "/"},
        {"/usr", "usr", "/"},
        {"//usr//lib//", "lib", "//usr"},
        {"usr/lib/x", "x", "usr/lib"},
        {".", ".", "."},
        {"..", "..", "."},
        {"../x", "x", ".."},
    };
    /* Each path is copied afresh before each call, because either routine may write into its
       argument, and dirname must see the untouched path rather than basename's leftovers. */
    for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        /* 32 bytes holds the longest path in the table, "//usr//lib//", with its terminator. */
        char copy[32];
        check_case(cases[i].path);
        strcpy(copy, cases[i].path);
        CHECK_STR(basename(copy), cases[i].base);
        strcpy(copy, cases[i].path);
        CHECK_STR(dirname(copy), cases[i].dir);
    }
    check_case("null");
    CHECK_STR(basename(NULL), ".");
    CHECK_STR(dirname(NULL), ".");
    /* The first call's "." result is overwritten with 'x'; a second call on the same empty string
       must still return ".", so the overwrite must not carry over. */
    check_case("a written '.' does not stay");
    char empty[1] = "";
    char *dot = dirname(empty);
    dot[0] = 'x';
    CHECK_STR(dirname(empty), ".");
    return check_done();
}
