/* strcasestr, strverscmp, explicit_bzero and the XSI strerror_r (the form
   a C program gets without _GNU_SOURCE), and __STDC_NO_THREADS__. */
#include <errno.h>
#include <string.h>
#include <strings.h>

#include "check.h"

#ifndef __STDC_NO_THREADS__
#error "__STDC_NO_THREADS__ is not defined"
#endif

static void case_search(void) {
    static const struct {
        const char *hay, *needle;
        int at; /* -1: not found */
    } cases[] = {
        {"Hello World", "world", 6}, {"Hello World", "WORLD", 6}, {"Hello", "", 0},
        {"", "", 0},                 {"", "a", -1},               {"abc", "abcd", -1},
        {"aAaAb", "AAB", 2},         {"xyz", "Y", 1},             {"caf\xe9", "\xc9", 3},
        {"ab[", "B[", 1},            {"a", "a", 0},               {"AbAbAbC", "abc", 4},
    };
    for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        check_case(cases[i].needle);
        char *r = strcasestr(cases[i].hay, cases[i].needle);
        /* at is an offset into hay. The "caf\xe9", "\xc9" row expects the ISO 8859-1 acute e to
           match its upper-case form, and "AbAbAbC", "abc" needs the search to resume after the
           partial matches at 0 and 2. */
        CHECK_PTR(r, cases[i].at < 0 ? NULL : (char *)cases[i].hay + cases[i].at);
    }
}

static void version_order(void) {
    /* Each list in ascending order (glibc's results). */
    static const char *const lists[][10] = {
        {"000", "00", "01", "010", "09", "0", "1", "9", "10", NULL},
        {"a", "a0", "a1", "a2", "a9", "a10", "a11", "a100", "b", NULL},
        {"1.2.9", "1.2.10", "1.10", "2.00.1", "2.0", "2.0a", "10", NULL},
        {"file", "file1.txt", "file2.txt", "file10.txt", "file11", NULL},
        {"", "0.09", "0.9", "0.10", NULL},
    };
    for (unsigned l = 0; l < sizeof lists / sizeof lists[0]; l++) {
        /* Every ordered pair in a list is compared, each entry with itself included. Each
           NULL-ended list fits in ten slots, so it holds at most nine entries. */
        for (unsigned i = 0; lists[l][i] != NULL; i++)
            for (unsigned j = 0; lists[l][j] != NULL; j++) {
                check_case(lists[l][i]);
                int r = strverscmp(lists[l][i], lists[l][j]);
                /* strverscmp promises only the sign, so r is reduced to -1, 0 or 1 before it is
                   compared. */
                int s = (r > 0) - (r < 0);
                /* The expected sign follows the positions in the list: -1 when i comes first, 0
                   for the same entry and 1 when it comes later. */
                CHECK_INT(s, i < j ? -1 : i > j);
            }
    }
}

static void secrets(void) {
    check_case("explicit_bzero");
    char secret[37];
    memset(secret, 'k', sizeof secret);
    /* Indexes 1 to 35 are cleared, and the untouched bytes at 0 and 36 show that no neighbour was
       written. */
    explicit_bzero(secret + 1, 35);
    CHECK_UINT((unsigned char)secret[0], 'k');
    for (int i = 1; i < 36; i++) CHECK_UINT((unsigned char)secret[i], 0);
    CHECK_UINT((unsigned char)secret[36], 'k');
    /* A length of 0 writes nothing. */
    explicit_bzero(secret, 0);
    CHECK_UINT((unsigned char)secret[0], 'k');
}

static void error_texts(void) {
    char buf[64];
    check_case("XSI strerror_r: a known number");
    /* errno is set to a value no call produces, so the check after the call shows that a
       successful strerror_r leaves errno alone. */
    errno = 1234;
    int r = strerror_r(ENOENT, buf, sizeof buf);
    CHECK_INT(r, 0);
    CHECK_STR(buf, strerror(ENOENT));
    CHECK_INT(errno, 1234);

    check_case("XSI strerror_r: cut to fit");
    memset(buf, 'x', sizeof buf);
    /* With size 5 the text is cut to four bytes and a zero, ERANGE comes back, and buf[5] keeps
       its 'x'. */
    CHECK_INT(strerror_r(ENOENT, buf, 5), ERANGE);
    CHECK_UINT(buf[4], 0);
    CHECK(memcmp(buf, strerror(ENOENT), 4) == 0);
    CHECK_UINT((unsigned char)buf[5], 'x');
    size_t length = strlen(strerror(ENOENT));
    /* A size equal to the text's length leaves no room for the terminator and gives ERANGE; one
       more byte fits it exactly. */
    CHECK_INT(strerror_r(ENOENT, buf, length), ERANGE);
    CHECK_INT(strerror_r(ENOENT, buf, length + 1), 0);
    CHECK_STR(buf, strerror(ENOENT));
    buf[0] = 'x';
    /* Size 0 gives ERANGE and writes nothing. */
    CHECK_INT(strerror_r(ENOENT, buf, 0), ERANGE);
    CHECK_UINT((unsigned char)buf[0], 'x');

    check_case("XSI strerror_r: a number without a text");
    char *shared = strerror(9999);
    CHECK_INT(strerror_r(200, buf, sizeof buf), EINVAL);
    CHECK_STR(buf, "error 200");
    /* strerror's own buffer is left alone. */
    CHECK_STR(shared, "error 9999");
    /* The number is shown as unsigned, so -1 appears as 4294967295, which is 2^32 - 1. */
    CHECK_INT(__xpg_strerror_r(-1, buf, sizeof buf), EINVAL);
    CHECK_STR(buf, "error 4294967295");
}

/* The BSD names: the same answers as the standard routines they stand
   for, bcopy's arguments the other way round and overlapping. */
static void bsd_names(void) {
    check_case("index, rindex, bcmp, bcopy");
    static const char text[] = "a/b/c";
    CHECK_PTR(index(text, '/'), text + 1);
    CHECK_PTR(rindex(text, '/'), text + 3);
    /* Searching for 0 finds the terminator at offset 5. */
    CHECK_PTR(index(text, 0), text + 5);
    CHECK_PTR(rindex(text, 'x'), NULL);
    CHECK_INT(bcmp("abc", "abd", 2), 0);
    CHECK(bcmp("abc", "abd", 3) != 0);
    char buf[8] = "abcdef";
    /* bcopy takes the source first. It copies "abcd" from buf to buf + 2 across the overlap,
       giving "ababcd", and the reverse copy below then gives "abcdcd". */
    bcopy(buf, buf + 2, 4);
    CHECK_STR(buf, "ababcd");
    bcopy(buf + 2, buf, 4);
    CHECK_STR(buf, "abcdcd");

    check_case("ffs, ffsl, ffsll");
    static const struct { long long bits; int want; } cases[] = {
        {0, 0}, {1, 1}, {2, 2}, {12, 3}, {0x80000000LL, 32}, {-1, 1},
        {0x100000000LL, 33}, {(long long)0x8000000000000000ULL, 64},
    };
    for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        CHECK_INT(ffsll(cases[i].bits), cases[i].want);
        /* Only rows whose answer is 32 or less also go to ffs and ffsl, after narrowing, so that
           the checked bit is among the low 32. */
        if (cases[i].want <= 32) {
            CHECK_INT(ffs((int)cases[i].bits), cases[i].want);
            CHECK_INT(ffsl((long)cases[i].bits), cases[i].want);
        }
    }
}

int main(void) {
    bsd_names();
    case_search();
    version_order();
    secrets();
    error_texts();
    return check_done();
}
