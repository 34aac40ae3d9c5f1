/* Searches: memmem (against a plain reference search), strstr, strchr,
   strrchr and the span family. */
#include <check.h>
#include <keel/extras.h>
#include <string.h>
#include "guard_page.h"

/* Volatile pointers, so each call reaches the library routine rather than a builtin expansion. */
static __typeof__(memmem) *volatile k_memmem = memmem;
static __typeof__(strstr) *volatile k_strstr = strstr;
static __typeof__(strchr) *volatile k_strchr = strchr;
static __typeof__(strchrnul) *volatile k_strchrnul = strchrnul;
static __typeof__(strrchr) *volatile k_strrchr = strrchr;
static __typeof__(strspn) *volatile k_strspn = strspn;
static __typeof__(strcspn) *volatile k_strcspn = strcspn;
static __typeof__(strpbrk) *volatile k_strpbrk = strpbrk;
static __typeof__(string_span) *volatile k_string_span = string_span;

/* A local length count, so the expected values do not come from the routines under test. */
static unsigned length(const char *s) {
    unsigned n = 0;
    while (s[n]) n++;
    return n;
}

/* Position by position, every byte: the obvious search. -1 if absent. */
static int reference_find(const char *h, unsigned hlen, const char *n, unsigned nlen) {
    /* Only positions where the whole needle fits are tried. Because the sum is unsigned, a needle
       longer than the haystack runs the loop zero times and gives -1, while an empty needle
       matches at 0. */
    for (unsigned k = 0; k + nlen <= hlen; k++) {
        unsigned i = 0;
        while (i < nlen && h[k + i] == n[i]) i++;
        if (i == nlen) return (int)k;
    }
    return -1;
}

static void test_memmem(void) {
    /* Needles with equal and unequal first two bytes, overlapping partial
       matches and matches at both ends. */
    static const char *hays[] = {"", "a", "aa", "aaa", "aaab", "abab", "ababac",
                                 "baaab", "xabcabdabc", "mississippi",
                                 "aabaabaaab", "\xff\x80\xff\x80\x00\xff"};
    static const char *needles[] = {"a", "b", "aa", "ab", "ba", "aab", "aaab", "abc",
                                    "abd", "issip", "ssi", "pi", "baaab", "abac",
                                    "aabaaab", "\x80\xff", "zz"};
    int wrong = 0, found = 0;
    for (unsigned i = 0; i < sizeof hays / sizeof hays[0]; i++) {
        unsigned hlen = length(hays[i]);
        /* The last haystack has a zero at index 4, where length() would stop; setting 6 keeps its
           trailing 0xFF, so "\x80\xff" is found at 1 and at 3 must not be missed. */
        if (i == sizeof hays / sizeof hays[0] - 1) hlen = 6; /* embedded zero */
        for (unsigned j = 0; j < sizeof needles / sizeof needles[0]; j++) {
            unsigned nlen = length(needles[j]);
            int expected = reference_find(hays[i], hlen, needles[j], nlen);
            char *got = k_memmem(hays[i], hlen, needles[j], nlen);
            if (expected >= 0) found++;
            /* A failure is logged only for a wrong pair, under the name of its haystack. */
            if (expected < 0 ? got != 0 : got != hays[i] + expected) {
                wrong++;
                check_case(hays[i]);
                CHECK_PTR(got, expected < 0 ? 0 : hays[i] + expected);
            }
        }
    }
    check_case("memmem agrees with the reference search");
    CHECK_INT(wrong, 0);
    CHECK(found > 20); /* the table exercises matches, not only misses */

    const char *h = "abcabc";
    check_case("memmem edges");
    CHECK_PTR(k_memmem(h, 6, "", 0), h);   /* empty needle: at the start */
    CHECK_PTR(k_memmem(h, 0, "", 0), h);
    CHECK_PTR(k_memmem(h, 2, "abc", 3), NULL); /* needle longer than hay */
    /* With only five bytes, "bc" at 1 is the only complete match. */
    CHECK_PTR(k_memmem(h, 5, "bc", 2), h + 1);
    CHECK_PTR(k_memmem(h + 3, 3, "abc", 3), h + 3);
    /* "cab" fills bytes 2 to 4, which lie inside the five-byte bound. */
    CHECK_PTR(k_memmem(h, 5, "cab", 3), h + 2);

    /* The haystack length is a hard bound: nothing past it is read. */
    check_case("memmem keeps to hlen");
    char *g = guard_place("xxab", 4);
    if (g) {
        CHECK_PTR(k_memmem(g, 4, "ab", 2), g + 2);
        /* The 'b' is the last byte, so a match would need the byte past the bound. */
        CHECK_PTR(k_memmem(g, 4, "bz", 2), NULL);
        CHECK_PTR(k_memmem(g, 4, "b", 1), g + 3);
        CHECK_PTR(k_memmem(g, 4, "xab", 3), g + 1);
        /* A bound of 3 leaves out the 'b' at index 3, so "ab" at 2 no longer fits. */
        CHECK_PTR(k_memmem(g, 3, "ab", 2), NULL);
    }
}

static void test_strstr(void) {
    const char *s = "hello world";
    static const struct {
        const char *needle;
        int at; /* -1: absent */
    } rows[] = {{"hello", 0}, {"world", 6}, {"o w", 4}, {"d", 10},
                {"lo", 3},    {"worlds", -1}, {"hello world!", -1}, {"l", 2},
                {"", 0}}; /* the empty string occurs at the start */
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        check_case("strstr table");
        /* The "l" row expects 2, the first of its three places. */
        CHECK_PTR(k_strstr(s, rows[i].needle), rows[i].at < 0 ? 0 : s + rows[i].at);
    }
    check_case("strstr empty haystack");
    CHECK_PTR(k_strstr("", "a"), NULL);
    const char *empty = "";
    /* An empty needle in an empty haystack gives back the haystack pointer itself. */
    CHECK_PTR(k_strstr(empty, ""), empty);
}

static void test_strchr(void) {
    /* Six bytes: 0xE9 at index 5 and the terminator at 6. */
    const char *s = "a/b/c\xe9";
    check_case("strchr");
    CHECK_PTR(k_strchr(s, '/'), s + 1);
    CHECK_PTR(k_strchr(s, 'a'), s);
    CHECK_PTR(k_strchr(s, 'z'), NULL);
    CHECK_PTR(k_strchr(s, 0), s + 6);          /* the terminator */
    /* The int is converted to char, so only the low byte counts: '/' + 0x100 searches for '/'. */
    CHECK_PTR(k_strchr(s, '/' + 0x100), s + 1); /* low byte only */
    CHECK_PTR(k_strchr(s, 0xe9), s + 5);
    /* -23 converted to unsigned char is 233, which is 0xE9. */
    CHECK_PTR(k_strchr(s, -23), s + 5);
    /* The low byte of 0x100 is 0, so the terminator is found. */
    CHECK_PTR(k_strchr(s, 0x100), s + 6);

    check_case("strchrnul: as strchr, but the terminator when not found");
    CHECK_PTR(k_strchrnul(s, '/'), s + 1);
    CHECK_PTR(k_strchrnul(s, 'z'), s + 6);
    CHECK_PTR(k_strchrnul(s, 0), s + 6);
    CHECK_PTR(k_strchrnul(s, -23), s + 5);
    const char *empty = "";
    CHECK_PTR(k_strchrnul(empty, 'a'), empty);

    check_case("strrchr");
    CHECK_PTR(k_strrchr(s, '/'), s + 3);
    CHECK_PTR(k_strrchr(s, 'a'), s);
    CHECK_PTR(k_strrchr(s, 'z'), NULL);
    CHECK_PTR(k_strrchr(s, 0), s + 6);         /* the terminator */
    /* '/' - 0x200 also has '/' as its low byte. */
    CHECK_PTR(k_strrchr(s, '/' - 0x200), s + 3);
    CHECK_PTR(k_strrchr(s, 0xe9), s + 5);
    CHECK_PTR(k_strrchr("", 'a'), NULL);
}

static void test_spans(void) {
    static const struct {
        const char *s, *set;
        unsigned spn, cspn;
    } rows[] = {
        {"hello", "", 0, 5},        /* empty set */
        {"", "abc", 0, 0},
        {"abcxyz", "cba", 3, 0},
        {"xyzabc", "cba", 0, 3},
        {"aaaa", "a", 4, 0},
        {"  \tword", " \t", 3, 0},
        {"key=value", "=", 0, 3},
        {"\xe9\xe9x", "\xe9", 2, 0},
        {"ab\xff", "\xff", 0, 2},
    };
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        check_case(rows[i].s);
        CHECK_UINT(k_strspn(rows[i].s, rows[i].set), rows[i].spn);
        CHECK_UINT(k_strcspn(rows[i].s, rows[i].set), rows[i].cspn);
        /* Flag 0 must give the strspn result and flag 1 the strcspn result. */
        CHECK_UINT(k_string_span(rows[i].s, rows[i].set, 0), rows[i].spn);
        CHECK_UINT(k_string_span(rows[i].s, rows[i].set, 1), rows[i].cspn);
        const char *p = k_strpbrk(rows[i].s, rows[i].set);
        /* The expected strpbrk result comes from strcspn: null when the byte at that offset is the
           terminator, otherwise that byte's address. */
        CHECK_PTR(p, rows[i].s[rows[i].cspn] ? rows[i].s + rows[i].cspn : 0);
    }
    check_case("strpbrk");
    const char *path = "/usr/bin:/bin";
    CHECK_PTR(k_strpbrk(path, ":"), path + 8);
    CHECK_PTR(k_strpbrk(path, ";,"), NULL);
    CHECK_PTR(k_strpbrk(path, ""), NULL);
    /* 'n' at index 7, in "bin", comes before ':' at 8, so the first byte from either set wins. */
    CHECK_PTR(k_strpbrk(path, "n:"), path + 7);
}

int main(void) {
    test_memmem();
    test_strstr();
    test_strchr();
    test_spans();
    return check_done();
}
