/* Checks for keel's test clients. Self-contained: it writes with write()
   and compares with its own loops, so a fault in the code under test
   cannot hide a failure. One line per failed check, then a closing
   "N passed, N failed" line; check_done() gives the exit status.

     check_case("strtol '  -42'");       -- names the rows that follow
     CHECK(p != NULL);
     CHECK_INT(strtol(s, &end, 10), -42);
     CHECK_STR(buf, "abc");
     CHECK_MEM(buf, "a\0b", 3);
     return check_done();
*/
#ifndef KEEL_TEST_CHECK_H
#define KEEL_TEST_CHECK_H

#include <unistd.h>

/* These are static in a header, so each file that includes it has its own counters and its own
   context. */
static int check_passed_count;
static int check_failed_count;
/* Starts empty, so failures print no bracketed name until check_case is called. */
static const char *check_context = "";

/* Only the pointer is kept, so name must stay valid for every check that follows. */
static void check_case(const char *name) { check_context = name; }

/* Its own strlen; s must not be NULL. */
static unsigned long check_length(const char *s) {
    unsigned long n = 0;
    while (s[n]) n++;
    return n;
}

/* The (void)! discards write's result, so a short or failed write is not reported. */
static void check_put(const char *s) { (void)!write(1, s, check_length(s)); }

/* Digits by subtraction and shifts: no division, so the checks do not
   depend on the library's division routines. */
static void check_put_unsigned(unsigned long long v, unsigned base) {
    /* Room for the 20 decimal digits of the largest 64-bit value, or 16 hex digits, plus the
       terminator. */
    char digits[24];
    int i = 0;
    if (base == 16) {
        /* Starts at the top nibble and skips zero nibbles but stops at shift 0, so 0 prints "0"
           and 0x1a stops at shift 4 and prints "1a". */
        int shift = 60;
        while (shift > 0 && ((v >> shift) & 15) == 0) shift -= 4;
        for (; shift >= 0; shift -= 4) digits[i++] = "0123456789abcdef"[(v >> shift) & 15];
    } else {
        /* 10^19 is the largest power of ten that fits in 64 bits, so each place holds at most nine
           subtractions. */
        unsigned long long power = 10000000000000000000ULL;
        int started = 0;
        /* After the ones place, power becomes 0 and the loop ends, so twenty places are tried. */
        for (; power != 0; power = power == 1 ? 0 : power / 10) {
            char d = '0';
            while (v >= power) {
                v -= power;
                d++;
            }
            /* Leading zeros are dropped, but the ones digit is always kept; 305 gives '3' at 100,
               a kept '0' at 10, then '5'. */
            if (d != '0' || started || power == 1) {
                digits[i++] = d;
                started = 1;
            }
        }
    }
    digits[i] = 0;
    check_put(digits);
}

static void check_put_signed(long long v) {
    if (v < 0) {
        check_put("-");
        /* Negates in unsigned arithmetic, so LLONG_MIN gives 2^63 instead of overflowing. */
        check_put_unsigned(0ULL - (unsigned long long)v, 10);
    } else {
        check_put_unsigned((unsigned long long)v, 10);
    }
}

/* Prints the bytes of a string, escaping what is not printable ASCII. */
static void check_put_bytes(const char *s, unsigned long n) {
    char one[5];
    check_put("\"");
    for (unsigned long i = 0; i < n; i++) {
        unsigned char c = (unsigned char)s[i];
        /* Quote and backslash are escaped too, so the quoted output stays unambiguous. */
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            one[0] = (char)c;
            one[1] = 0;
        } else {
            /* A three-digit octal escape; c >> 6 is 0 to 3 for a byte, so '\n' prints as \012. */
            one[0] = '\\';
            one[1] = "0123"[c >> 6];
            one[2] = (char)('0' + ((c >> 3) & 7));
            one[3] = (char)('0' + (c & 7));
            one[4] = 0;
        }
        check_put(one);
    }
    check_put("\"");
}

/* Starts a failure line as "file:line: [context] what" and counts it; the caller finishes the
   line. */
static int check_begin_failure(const char *file, int line, const char *what) {
    check_failed_count++;
    check_put(file);
    check_put(":");
    check_put_unsigned((unsigned)line, 10);
    check_put(": ");
    if (check_context[0]) {
        check_put("[");
        check_put(check_context);
        check_put("] ");
    }
    check_put(what);
    return 0;
}

/* Each check returns 1 on a pass and 0 on a failure, so a test can guard later checks with it. */
static int check_true(int ok, const char *file, int line, const char *text) {
    if (ok) {
        check_passed_count++;
        return 1;
    }
    check_begin_failure(file, line, "failed: ");
    check_put(text);
    check_put("\n");
    return 0;
}

static int check_signed(long long actual, long long expected, const char *file,
                        int line, const char *text) {
    if (actual == expected) {
        check_passed_count++;
        return 1;
    }
    check_begin_failure(file, line, text);
    check_put(" is ");
    check_put_signed(actual);
    check_put(", expected ");
    check_put_signed(expected);
    check_put("\n");
    return 0;
}

static int check_unsigned(unsigned long long actual, unsigned long long expected,
                          const char *file, int line, const char *text) {
    if (actual == expected) {
        check_passed_count++;
        return 1;
    }
    check_begin_failure(file, line, text);
    /* Unsigned values, and pointers through CHECK_PTR, are shown in hex. */
    check_put(" is 0x");
    check_put_unsigned(actual, 16);
    check_put(", expected 0x");
    check_put_unsigned(expected, 16);
    check_put("\n");
    return 0;
}

static int check_memory(const void *actual, const void *expected, unsigned long n,
                        const char *file, int line, const char *text) {
    const char *a = (const char *)actual, *e = (const char *)expected;
    unsigned long i = 0;
    /* Stops at the first differing byte; a NULL on either side is not read and always fails. */
    if (a != 0 && e != 0)
        while (i < n && a[i] == e[i]) i++;
    if (a != 0 && e != 0 && i == n) {
        check_passed_count++;
        return 1;
    }
    check_begin_failure(file, line, text);
    if (a == 0 || e == 0) {
        /* If both sides are NULL, this reports actual as NULL. */
        check_put(a == 0 ? " is NULL\n" : " expected NULL\n");
        return 0;
    }
    check_put(" is ");
    check_put_bytes(a, n);
    check_put(", expected ");
    check_put_bytes(e, n);
    check_put("\n");
    return 0;
}

static int check_string(const char *actual, const char *expected, const char *file,
                        int line, const char *text) {
    unsigned long n;
    /* With n 0, check_memory fails only on the NULL and says which side it was. */
    if (actual == 0 || expected == 0)
        return check_memory(actual, expected, 0, file, line, text);
    n = check_length(expected);
    /* The lengths are compared first, so check_memory never reads past either terminator; each
       side is printed at its own length. */
    if (check_length(actual) != n) {
        check_begin_failure(file, line, text);
        check_put(" is ");
        check_put_bytes(actual, check_length(actual));
        check_put(", expected ");
        check_put_bytes(expected, n);
        check_put("\n");
        return 0;
    }
    return check_memory(actual, expected, n, file, line, text);
}

/* Writes "$KEEL_TEST_TMP/name" (a scratch directory the test runner made
   for this test, "/tmp" without it) into path, which holds size bytes. */
static char *check_temp_path(char *path, unsigned long size, const char *name) {
    /* Scans environ itself rather than calling getenv; the '=' in the key stops KEEL_TEST_TMPX
       from matching, and a later entry overrides an earlier one. */
    extern char **environ;
    const char *dir = "/tmp";
    unsigned long n = 0;
    for (char **e = environ; *e; e++) {
        const char *key = "KEEL_TEST_TMP=";
        int i = 0;
        while (key[i] && (*e)[i] == key[i]) i++;
        if (!key[i]) dir = *e + i;
    }
    while (*dir && n + 1 < size) path[n++] = *dir++;
    if (n + 1 < size) path[n++] = '/';
    while (*name && n + 1 < size) path[n++] = *name++;
    path[n] = 0;
    return path;
}

static int check_done(void) {
    check_put_unsigned((unsigned)check_passed_count, 10);
    check_put(" passed, ");
    check_put_unsigned((unsigned)check_failed_count, 10);
    check_put(" failed\n");
    /* The exit status is 0 only if no check failed. */
    return check_failed_count == 0 ? 0 : 1;
}

/* Any non-zero value passes, and the condition's source text is the failure message. */
#define CHECK(cond) check_true((cond) != 0, __FILE__, __LINE__, #cond)
#define CHECK_INT(actual, expected) \
    check_signed((long long)(actual), (long long)(expected), __FILE__, __LINE__, #actual)
#define CHECK_UINT(actual, expected)                                             \
    check_unsigned((unsigned long long)(actual), (unsigned long long)(expected), \
                   __FILE__, __LINE__, #actual)
/* Cast through unsigned long, so pointers are compared and printed in hex. */
#define CHECK_PTR(actual, expected)                                          \
    check_unsigned((unsigned long)(actual), (unsigned long)(expected), \
                   __FILE__, __LINE__, #actual)
#define CHECK_STR(actual, expected) \
    check_string((actual), (expected), __FILE__, __LINE__, #actual)
#define CHECK_MEM(actual, expected, n) \
    check_memory((actual), (expected), (n), __FILE__, __LINE__, #actual)

#endif
