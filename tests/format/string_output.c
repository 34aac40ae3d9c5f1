/* The string front ends: snprintf, sprintf, vsprintf, asprintf, vasprintf.
   Calls go through volatile function pointers so the compiler cannot
   replace them with its own folding of constant formats. */
#include <errno.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>

#include "check.h"

static int (*volatile snprintf_call)(char *, size_t, const char *, ...) = snprintf;
static int (*volatile sprintf_call)(char *, const char *, ...) = sprintf;
static int (*volatile vsprintf_call)(char *, const char *, va_list) = vsprintf;
static int (*volatile asprintf_call)(char **, const char *, ...) = asprintf;
static int (*volatile vasprintf_call)(char **, const char *, va_list) = vasprintf;

/* Collects its variadic arguments into a va_list and hands them to vsprintf through the pointer;
   va_end runs only after the call has used the list. */
static int through_vsprintf(char *buf, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int n = vsprintf_call(buf, format, ap);
    va_end(ap);
    return n;
}

static int through_vasprintf(char **strp, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int n = vasprintf_call(strp, format, ap);
    va_end(ap);
    return n;
}

/* Every test pre-fills its buffer with '#', so a check on the byte after the terminator shows that
   nothing was written beyond it. */
static void fill(char *buf, unsigned long n) {
    for (unsigned long i = 0; i < n; i++) buf[i] = '#';
}

static void test_snprintf(void) {
    char buf[16];
    check_case("snprintf size 5");
    fill(buf, sizeof buf);
    /* Size 5 leaves room for "hell" plus the terminator, yet the return is the full length 11;
       buf[5] must still be '#'. */
    CHECK_INT(snprintf_call(buf, 5, "hello world"), 11);
    CHECK_MEM(buf, "hell\0#", 6);

    check_case("snprintf size 1");
    fill(buf, sizeof buf);
    CHECK_INT(snprintf_call(buf, 1, "hello world"), 11);
    CHECK_MEM(buf, "\0#", 2);

    check_case("snprintf size 0");
    fill(buf, sizeof buf);
    CHECK_INT(snprintf_call(buf, 0, "hello world"), 11);
    CHECK_INT(buf[0], '#');
    /* With size 0 even a null buffer is allowed and only counted: "-12345" (6) + "-" (1) + "abc"
       (3) = 10. */
    CHECK_INT(snprintf_call(NULL, 0, "%d-%s", -12345, "abc"), 10);

    check_case("snprintf exact fit and one short");
    fill(buf, sizeof buf);
    CHECK_INT(snprintf_call(buf, 4, "%d", 123), 3);
    CHECK_MEM(buf, "123\0#", 5);
    fill(buf, sizeof buf);
    CHECK_INT(snprintf_call(buf, 3, "%d", 123), 3);
    CHECK_MEM(buf, "12\0#", 4);

    check_case("snprintf 64-bit after 32-bit");
    char wide[64];
    /* The 64-bit arguments must still come out whole after the int: 2 + 1 + 20 + 1 + 20 = 44
       characters. */
    CHECK_INT(snprintf_call(wide, sizeof wide, "%d|%lld|%llu", -1, LLONG_MIN, ULLONG_MAX),
              44);
    CHECK_STR(wide, "-1|-9223372036854775808|18446744073709551615");
}

static void test_sprintf(void) {
    char buf[300];
    char long_text[201];
    /* long_text cycles through 'a'..'p', 200 characters, so it alone is wider than any snprintf
       test's buffer. */
    for (int i = 0; i < 200; i++) long_text[i] = (char)('a' + (i & 15));
    long_text[200] = 0;

    check_case("sprintf never cuts");
    fill(buf, sizeof buf);
    /* 1 + 200 + 1 + 5 = 207: %5d pads 42 with three leading spaces. */
    CHECK_INT(sprintf_call(buf, "[%s]%5d", long_text, 42), 207);
    CHECK_MEM(buf, "[", 1);
    CHECK_MEM(buf + 1, long_text, 200);
    CHECK_MEM(buf + 201, "]   42\0#", 8);

    check_case("vsprintf");
    fill(buf, sizeof buf);
    /* %#x adds "0x": 3 + 1 + 4 + 1 + 2 + 1 + 1 = 13. */
    CHECK_INT(through_vsprintf(buf, "%s=%#x %lld %c", "key", 255, -5LL, 'z'), 13);
    CHECK_MEM(buf, "key=0xff -5 z\0#", 15);
    fill(buf, sizeof buf);
    CHECK_INT(through_vsprintf(buf, ""), 0);
    CHECK_MEM(buf, "\0#", 2);
}

static void test_asprintf(void) {
    char *s = (char *)1;
    check_case("asprintf x%dy");
    CHECK_INT(asprintf_call(&s, "x%dy", 42), 4);
    if (CHECK(s != NULL)) {
        CHECK_STR(s, "x42y");
        free(s);
    }

    check_case("asprintf of nothing");
    s = (char *)1;
    CHECK_INT(asprintf_call(&s, "%s", ""), 0);
    if (CHECK(s != NULL)) {
        CHECK_STR(s, "");
        free(s);
    }

    check_case("vasprintf formats the same arguments twice");
    s = NULL;
    /* A negative width from %* left-justifies, so 7 becomes "7   "; 2 + 1 + 11 + 1 + 4 + 1 = 20,
       and %n writes into a throwaway int. */
    CHECK_INT(through_vasprintf(&s, "%s-%lld-%*d|%n", "ab", 12345678901LL, -4, 7, &(int){0}),
              20);
    if (CHECK(s != NULL)) {
        CHECK_STR(s, "ab-12345678901-7   |");
        free(s);
    }

    check_case("vasprintf long output");
    s = NULL;
    /* Zero padding to width 300 puts 299 zeros before the '1', with the terminator at s[300]. */
    CHECK_INT(through_vasprintf(&s, "%0300d", 1), 300);
    if (CHECK(s != NULL)) {
        CHECK_INT(s[0], '0');
        CHECK_INT(s[298], '0');
        CHECK_INT(s[299], '1');
        CHECK_INT(s[300], 0);
        free(s);
    }

    /* An output whose length does not fit an int allocates nothing and
       reports the failure with a null result. */
    check_case("asprintf beyond INT_MAX");
    /* s starts non-null so the check below proves the call stored the null itself. */
    s = (char *)1;
    errno = 0;
    /* The padded 1 alone is INT_MAX characters; the "2" makes INT_MAX + 1. */
    CHECK_INT(asprintf_call(&s, "%*d%d", INT_MAX, 1, 2), -1);
    CHECK_PTR(s, NULL);
    CHECK_INT(errno, EOVERFLOW);
}

int main(void) {
    test_snprintf();
    test_sprintf();
    test_asprintf();
    return check_done();
}
