/* Lengths and copies: strlen, strnlen, strcpy, strcat, strncpy, strncat,
   strlcpy, strlcat, and the end-returning stpcpy, stpncpy, mempcpy. Destinations start filled with '#' so stray writes
   show up. */
#include <check.h>
#include "guard_page.h"
#include <string.h>

/* The pointers are volatile, so the compiler must load each one at every call and cannot swap the
   call for its own inline expansion or a result worked out while compiling; every check below
   therefore runs the library routine itself. */
static __typeof__(strlen) *volatile k_strlen = strlen;
static __typeof__(strnlen) *volatile k_strnlen = strnlen;
static __typeof__(strcpy) *volatile k_strcpy = strcpy;
static __typeof__(strcat) *volatile k_strcat = strcat;
static __typeof__(strncpy) *volatile k_strncpy = strncpy;
static __typeof__(strncat) *volatile k_strncat = strncat;
static __typeof__(strlcpy) *volatile k_strlcpy = strlcpy;
static __typeof__(strlcat) *volatile k_strlcat = strlcat;
static __typeof__(stpcpy) *volatile k_stpcpy = stpcpy;
static __typeof__(stpncpy) *volatile k_stpncpy = stpncpy;
static __typeof__(mempcpy) *volatile k_mempcpy = mempcpy;

#define BUF 16

/* Fills all BUF bytes with '#' and then writes start and its terminator over the front, so start
   may hold at most BUF - 1 bytes. For example, "ab" gives 'a', 'b', a zero and thirteen '#'. */
static void prepare(char *buf, const char *start) {
    unsigned i = 0;
    for (; i < BUF; i++) buf[i] = '#';
    for (i = 0; start[i]; i++) buf[i] = start[i];
    buf[i] = 0;
}

static void test_lengths(void) {
    static const struct {
        const char *s;
        unsigned len;
    } rows[] = {{"", 0}, {"a", 1}, {"hello", 5}, {"\xff\x80 x", 4}, {"ab\0cd", 2}};
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        /* The "ab\0cd" row expects 2, since the length ends at the embedded zero and the bytes
           after it are never counted. */
        check_case("strlen table");
        CHECK_UINT(k_strlen(rows[i].s), rows[i].len);
    }

    /* In the last row the bound ~0u is far past the string, and the expected length is still 5,
       because the terminator ends the count first. */
    static const struct {
        const char *s;
        unsigned max, len;
    } bounded[] = {{"hello", 10, 5}, {"hello", 5, 5}, {"hello", 3, 3},
                   {"hello", 0, 0}, {"", 4, 0},      {"hello", ~0u, 5}};
    for (unsigned i = 0; i < sizeof bounded / sizeof bounded[0]; i++) {
        check_case("strnlen table");
        CHECK_UINT(k_strnlen(bounded[i].s, bounded[i].max), bounded[i].len);
    }

    /* Four bytes without a terminator right before an inaccessible page:
       the bound must keep it from touching the page. */
    check_case("strnlen stops at the bound");
    char *four = guard_place("wxyz", 4);
    /* The check runs only when guard_place returns a non-null pointer; with a bound of 4 the
       expected result is 4, the bound itself. */
    if (four) CHECK_UINT(k_strnlen(four, 4), 4);
}

static void test_strcpy_strcat(void) {
    char buf[BUF];
    check_case("strcpy");
    prepare(buf, "");
    CHECK_PTR(k_strcpy(buf, "abc"), buf);
    /* The '#' bytes after the zero show that exactly four bytes were written. */
    CHECK_MEM(buf, "abc\0#####", 9);
    /* Copying the empty string to buf + 1 writes a single zero at index 1, which leaves 'c' and
       the old terminator in place: "a\0c\0". */
    CHECK_PTR(k_strcpy(buf + 1, ""), buf + 1);
    CHECK_MEM(buf, "a\0c\0#####", 9);

    check_case("strcat");
    prepare(buf, "ab");
    /* The copy starts at the terminator of "ab", index 2, and writes "cde" and a new zero. */
    CHECK_PTR(k_strcat(buf, "cde"), buf);
    CHECK_MEM(buf, "abcde\0####", 10);
    CHECK_PTR(k_strcat(buf, ""), buf);
    CHECK_MEM(buf, "abcde\0####", 10);
    /* With an empty destination, the terminator at index 0 is where the append begins. */
    prepare(buf, "");
    k_strcat(buf, "xy");
    CHECK_MEM(buf, "xy\0###", 6);
}

static void test_strncpy(void) {
    static const struct {
        const char *src;
        unsigned n;
        const char *after; /* first 8 bytes of the destination */
    } rows[] = {
        {"ab", 5, "ab\0\0\0###"},     /* padded with zeros */
        {"abcdef", 3, "abc#####"},    /* no terminator */
        {"abc", 3, "abc#####"},
        {"abc", 4, "abc\0####"},
        {"", 2, "\0\0######"},
        {"abc", 0, "########"},
    };
    char buf[BUF];
    /* Each row starts from eight '#' bytes with a zero at index 8, and only the first eight bytes
       are compared. The "ab", 5 row writes 'a', 'b' and three zeros, five bytes in all. */
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        check_case("strncpy table");
        prepare(buf, "########");
        CHECK_PTR(k_strncpy(buf, rows[i].src, rows[i].n), buf);
        CHECK_MEM(buf, rows[i].after, 8);
    }
}

static void test_strncat(void) {
    static const struct {
        const char *dst, *src;
        unsigned n;
        const char *after;
    } rows[] = {
        {"ab", "cdef", 2, "abcd\0###"},   /* terminator added after n bytes */
        {"ab", "cd", 5, "abcd\0###"},     /* stops after src's terminator */
        {"ab", "cd", 2, "abcd\0###"},
        {"ab", "cd", 0, "ab\0#####"},
        {"", "xyz", 3, "xyz\0####"},
    };
    char buf[BUF];
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        check_case("strncat table");
        /* The destination's terminator sets where strncat starts writing. In the "ab", "cdef", 2
           row it copies "cd" and adds a zero, which is three bytes written past the old length. */
        prepare(buf, rows[i].dst);
        CHECK_PTR(k_strncat(buf, rows[i].src, rows[i].n), buf);
        CHECK_MEM(buf, rows[i].after, 8);
    }
}

static void test_strlcpy(void) {
    static const struct {
        const char *src;
        unsigned size;
        unsigned result;
        const char *after;
    } rows[] = {
        {"hello", 0, 5, "########"},  /* size 0 writes nothing */
        {"hello", 1, 5, "\0#######"},
        {"hello", 3, 5, "he\0#####"},
        {"hello", 5, 5, "hell\0###"},
        {"hello", 6, 5, "hello\0##"},
        {"hello", 10, 5, "hello\0##"},
        {"", 4, 0, "\0#######"},
    };
    char buf[BUF];
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        check_case("strlcpy table");
        prepare(buf, "########");
        /* The result is strlen(src) whatever the size. At most size - 1 bytes are copied and then
           a zero is written, so size 3 gives "he\0" and size 0 leaves every byte alone. */
        CHECK_UINT(k_strlcpy(buf, rows[i].src, rows[i].size), rows[i].result);
        CHECK_MEM(buf, rows[i].after, 8);
    }
}

static void test_strlcat(void) {
    static const struct {
        const char *dst, *src;
        unsigned size;
        unsigned result;
        const char *after;
    } rows[] = {
        {"ab", "cde", 10, 5, "abcde\0##"},
        {"ab", "cde", 6, 5, "abcde\0##"},
        {"ab", "cde", 5, 5, "abcd\0###"},
        {"ab", "cde", 4, 5, "abc\0####"},
        {"ab", "cde", 3, 5, "ab\0#####"},  /* room for the terminator only */
        {"ab", "", 3, 2, "ab\0#####"},
        /* No terminator within size bytes: unchanged, size + strlen(src). */
        {"ab", "cde", 2, 5, "ab\0#####"},
        {"abcd", "xy", 2, 4, "abcd\0###"},
        {"abcd", "xy", 0, 2, "abcd\0###"},
    };
    char buf[BUF];
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        check_case("strlcat table");
        prepare(buf, rows[i].dst);
        /* When the destination's zero falls inside size, the result is its length plus
           strlen(src), and size - length - 1 bytes of src fit. For "ab" with size 4 that is one
           byte, "c", and the result is 2 + 3 = 5. When no zero falls inside size, the result is
           size + strlen(src): 2 + 2 = 4 for "abcd", "xy", 2. */
        CHECK_UINT(k_strlcat(buf, rows[i].src, rows[i].size), rows[i].result);
        CHECK_MEM(buf, rows[i].after, 8);
    }

    /* A destination without any terminator is only read up to size. */
    check_case("strlcat unterminated destination");
    char *raw = guard_place("wxyz", 4);
    if (raw) {
        /* With four unterminated bytes and size 4, the result is 4 + 3 = 7 and nothing is written. */
        CHECK_UINT(k_strlcat(raw, "abc", 4), 7);
        CHECK_MEM(raw, "wxyz", 4);
        /* raw + 4 is just past the four bytes; size 0 gives 0 + 3 = 3 without reading a byte
           there. */
        CHECK_UINT(k_strlcat(raw + 4, "abc", 0), 3); /* size 0 reads nothing */
    }
}

static void test_end_returning_copies(void) {
    char buf[BUF];
    check_case("stpcpy returns the terminator's place");
    prepare(buf, "");
    /* The result points at the zero written, index 3. */
    CHECK_PTR(k_stpcpy(buf, "abc"), buf + 3);
    CHECK_MEM(buf, "abc\0#", 5);
    /* The inner call returns buf + 2, and the outer call writes "cd" there over that zero, so
       chained calls build one string and the last result is its end. */
    CHECK_PTR(k_stpcpy(k_stpcpy(buf, "ab"), "cd"), buf + 4); /* chaining */
    CHECK_MEM(buf, "abcd\0", 5);
    /* An empty source writes only the zero at dst, and dst is what comes back. */
    CHECK_PTR(k_stpcpy(buf, ""), buf);

    /* n bytes are written in every case: the source and zeros up to n;
       the result is the first zero written, or dst + n without one. */
    static const struct {
        const char *src;
        unsigned n, end;
        const char *image; /* the n + 1 bytes after the call */
    } rows[] = {
        {"abc", 6, 3, "abc\0\0\0#"},
        {"abc", 3, 3, "abc#"},        /* no room for a terminator */
        {"abcdef", 2, 2, "ab#"},
        {"", 2, 0, "\0\0#"},
        {"abc", 0, 0, "#"},
    };
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        check_case("stpncpy table");
        /* prepare puts a zero at index 0, and the next line overwrites it, so all sixteen bytes
           are '#' and any byte the call did not write still shows '#'. */
        prepare(buf, "");
        buf[0] = '#';
        CHECK_PTR(k_stpncpy(buf, rows[i].src, rows[i].n), buf + rows[i].end);
        /* n + 1 bytes are compared, so the last one checks that nothing was written past n. */
        CHECK_MEM(buf, rows[i].image, rows[i].n + 1);
    }

    check_case("stpncpy reads no further than n");
    char *four = guard_place("wxyz", 4);
    if (four) {
        /* The source has four bytes and no terminator. With n = 4, no zero is written and the
           result is buf + 4. */
        CHECK_PTR(k_stpncpy(buf, four, 4), buf + 4);
        CHECK_MEM(buf, "wxyz", 4);
    }

    check_case("mempcpy returns dst + n and copies zero bytes too");
    prepare(buf, "");
    /* The zero inside "a\0b" is copied like any other byte, and the result is dst + 3 whatever the
       bytes are. */
    CHECK_PTR(k_mempcpy(buf, "a\0b", 3), buf + 3);
    CHECK_MEM(buf, "a\0b#", 4);
    /* With n = 0 the result is buf itself and the earlier contents stay. */
    CHECK_PTR(k_mempcpy(buf, "zz", 0), buf);
    CHECK_MEM(buf, "a", 1);
}

int main(void) {
    test_lengths();
    test_end_returning_copies();
    test_strcpy_strcat();
    test_strncpy();
    test_strncat();
    test_strlcpy();
    test_strlcat();
    return check_done();
}
