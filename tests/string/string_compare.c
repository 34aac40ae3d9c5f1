/* Comparisons: unsigned byte differences, bounds, and case folding of the
   ASCII and ISO 8859-1 letters. */
#include <check.h>
#include <ctype.h>
#include <string.h>
#include <strings.h>

static __typeof__(strcmp) *volatile k_strcmp = strcmp;
static __typeof__(strncmp) *volatile k_strncmp = strncmp;
static __typeof__(strcasecmp) *volatile k_strcasecmp = strcasecmp;
static __typeof__(strncasecmp) *volatile k_strncasecmp = strncasecmp;

static void test_strcmp(void) {
    static const struct {
        const char *a, *b;
        int expected;
    } rows[] = {
        {"", "", 0},
        {"abc", "abc", 0},
        {"abc", "abd", 'c' - 'd'},
        {"abd", "abc", 'd' - 'c'},
        {"ab", "abc", -'c'},          /* a's terminator against 'c' */
        {"abc", "ab", 'c'},
        {"\x80", "\x7f", 0x80 - 0x7f},  /* unsigned bytes */
        {"a\xff", "a\x01", 0xff - 0x01},
        {"", "\xff", -0xff},
    };
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        check_case("strcmp table");
        CHECK_INT(k_strcmp(rows[i].a, rows[i].b), rows[i].expected);
    }

    static const struct {
        const char *a, *b;
        unsigned n;
        int expected;
    } bounded[] = {
        {"abcX", "abcY", 3, 0},
        {"abcX", "abcY", 4, 'X' - 'Y'},
        {"abc", "xyz", 0, 0},
        {"ab", "ab", 10, 0},          /* stops at the terminators */
        {"ab", "abc", 10, -'c'},
        {"\xe9", "\x65", 1, 0xe9 - 0x65},
    };
    for (unsigned i = 0; i < sizeof bounded / sizeof bounded[0]; i++) {
        check_case("strncmp table");
        CHECK_INT(k_strncmp(bounded[i].a, bounded[i].b, bounded[i].n), bounded[i].expected);
    }
}

static void test_strcasecmp(void) {
    /* Bytes are folded to upper case, so the result is taken between the
       folded bytes. */
    static const struct {
        const char *a, *b;
        int expected;
    } rows[] = {
        {"ABC", "abc", 0},
        {"Hello, World", "hELLO, wORLD", 0},
        {"[", "a", '[' - 'A'},        /* 26: positive because 'a' folds to 'A' */
        {"a", "[", 'A' - '['},
        {"ab", "a", 'B'},             /* 66: 'B' against the terminator */
        {"a", "AB", -'B'},
        {"abc", "abd", 'C' - 'D'},
        {"", "", 0},
        {"\xe9", "\xc9", 0},          /* e acute against E acute */
        {"\xc0\xe7\xfe", "\xe0\xc7\xde", 0},
        {"\xd7", "\xf7", 0xd7 - 0xf7}, /* the signs are not letters */
        {"\xdf", "\xdf", 0},
        /* y diaeresis folds onto sharp s: both end up as 0xDF. */
        {"\xff", "\xdf", 0},
        {"\xdf", "\xff", 0},
        {"\xe9", "e", 0xc9 - 'E'},
    };
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        check_case("strcasecmp table");
        CHECK_INT(k_strcasecmp(rows[i].a, rows[i].b), rows[i].expected);
    }

    static const struct {
        const char *a, *b;
        unsigned n;
        int expected;
    } bounded[] = {
        {"abcX", "ABCy", 3, 0},
        {"abcX", "ABCz", 4, 'X' - 'Z'},
        {"abc", "xyz", 0, 0},
        {"ab", "AB", 10, 0},
        {"ab", "A", 2, 'B'},
        {"\xe9t\xe9", "\xc9T\xc9", 3, 0},
    };
    for (unsigned i = 0; i < sizeof bounded / sizeof bounded[0]; i++) {
        check_case("strncasecmp table");
        CHECK_INT(k_strncasecmp(bounded[i].a, bounded[i].b, bounded[i].n),
                  bounded[i].expected);
    }

    /* Every byte compares equal to its own upper- and lower-case forms,
       and the fold agrees with toupper for every byte. */
    int mismatches = 0;
    for (int c = 1; c < 256; c++) {
        char one[2] = {(char)c, 0}, up[2] = {(char)toupper(c), 0},
             low[2] = {(char)tolower(c), 0};
        if (k_strcasecmp(one, up) != 0 || k_strcasecmp(one, low) != 0 ||
            k_strcasecmp(low, up) != 0 || k_strncasecmp(up, one, 1) != 0)
            mismatches++;
        /* Against the zero-length string the result is the folded byte. */
        if (k_strcasecmp(one, "") != toupper(c)) mismatches++;
    }
    check_case("strcasecmp agrees with toupper/tolower for all bytes");
    CHECK_INT(mismatches, 0);
}

int main(void) {
    test_strcmp();
    test_strcasecmp();
    return check_done();
}
