/* Heap copies: strdup and strndup. */
#include <check.h>
#include <stdlib.h>
#include <string.h>

static __typeof__(strdup) *volatile k_strdup = strdup;
static __typeof__(strndup) *volatile k_strndup = strndup;

int main(void) {
    static const char *texts[] = {"", "a", "hello world", "\xff\x80latin\xe9"};
    for (unsigned i = 0; i < sizeof texts / sizeof texts[0]; i++) {
        check_case(texts[i]);
        char *copy = k_strdup(texts[i]);
        if (!CHECK(copy != NULL)) continue;
        CHECK(copy != texts[i]);
        CHECK_STR(copy, texts[i]);
        copy[0] = 'X'; /* the copy is writable and separate */
        CHECK(texts[i][0] != 'X');
        free(copy);
    }

    static const struct {
        const char *s;
        unsigned n;
        const char *expected;
    } rows[] = {
        {"abcdef", 3, "abc"},
        {"ab", 10, "ab"},
        {"ab", 2, "ab"},
        {"abc", 0, ""},
        {"", 5, ""},
        {"abc", ~0u, "abc"},
    };
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        check_case("strndup table");
        char *copy = k_strndup(rows[i].s, rows[i].n);
        if (!CHECK(copy != NULL)) continue;
        CHECK(copy != rows[i].s);
        CHECK_STR(copy, rows[i].expected);
        free(copy);
    }

    /* Only the first n bytes are read: a source without a terminator is
       fine when n stops short of its end. */
    check_case("strndup of unterminated bytes");
    char raw[4] = {'w', 'x', 'y', 'z'};
    char *copy = k_strndup(raw, 4);
    if (CHECK(copy != NULL)) CHECK_MEM(copy, "wxyz", 5);
    return check_done();
}
