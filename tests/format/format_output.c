/* The formatted-output engine: conversions, flags, widths, precisions,
   ranks, grouping, '%n', cut output and the returned count.

   Every call goes through a volatile function pointer so that the compiler
   cannot fold a constant format at build time and bypass the engine. */
#include <errno.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <sys/mman.h>

#include "check.h"

static int (*volatile engine)(char *, size_t, const char *, va_list) = vsnprintf;

static char out[512];

static int format_into(char *buf, size_t size, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int n = engine(buf, size, format, ap);
    va_end(ap);
    return n;
}

/* Formats into a roomy buffer and compares text and count. */
static void expect(const char *expected, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int n = engine(out, sizeof out, format, ap);
    va_end(ap);
    CHECK_STR(out, expected);
    CHECK_INT(n, check_length(expected));
}

/* Formats the same arguments with every buffer size from 0 to two past the
   full length: the count never changes, the stored part is the leftmost
   size-1 characters plus a terminator, and nothing past size is touched. */
static void expect_cuts(const char *expected, const char *format, ...) {
    unsigned long len = check_length(expected);
    char buf[128];
    for (unsigned long size = 0; size <= len + 2; size++) {
        va_list ap;
        va_start(ap, format);
        for (unsigned long i = 0; i < sizeof buf; i++) buf[i] = '#';
        int n = engine(buf, size, format, ap);
        va_end(ap);
        CHECK_INT(n, len);
        if (size > 0) {
            unsigned long kept = size - 1 < len ? size - 1 : len;
            CHECK_MEM(buf, expected, kept);
            CHECK_INT(buf[kept], 0);
        }
        int untouched = 1;
        for (unsigned long i = size; i < len + 4; i++)
            if (buf[i] != '#') untouched = 0;
        CHECK(untouched);
    }
}

struct int_row { const char *format; int value; const char *expected; };
static const struct int_row int_rows[] = {
    {"%d", 42, "42"},
    {"%5d", 42, "   42"},
    {"%-5d|", 42, "42   |"},
    {"%05d", -42, "-0042"},
    {"%-05d|", 42, "42   |"},
    {"%+d", 5, "+5"},
    {"% d", 5, " 5"},
    {"%+ d", 5, "+5"},
    {"% 05d", 42, " 0042"},
    {"%-+6d|", 42, "+42   |"},
    {"%+.3d", -7, "-007"},
    /* zero with precision 0 has no digits; a precision cancels '0' */
    {"%.0d", 0, ""},
    {"%.d", 0, ""},
    {"%5.0d", 0, "     "},
    {"%+.0d", 0, "+"},
    {"% .0d|", 0, " |"},
    {"%'.0d", 0, ""},
    {"%.0d", 5, "5"},
    {"%05.3d", 7, "  007"},
    {"%-05.3d|", -7, "-007 |"},
    {"%05.0d", 0, "     "},
    {"%.3d", 7, "007"},
    {"%08.3d", 5, "     005"},
    {"%i", -1, "-1"},
    {"%d", INT_MIN, "-2147483648"},
    {"%d", INT_MAX, "2147483647"},
    {"%ld", INT_MIN, "-2147483648"},
    {"%zd", -3, "-3"},
    {"%td", -3, "-3"},
    {"%hhd", 255, "-1"},
    {"%hhd", 0x17f, "127"},
    {"%hhhd", 255, "-1"},
    {"%hd", 32768, "-32768"},
    {"%hd", 65535, "-1"},
    {"%'d", 1234567, "1_234_567"},
    {"%'d", 100, "100"},
    {"%'d", -1000, "-1_000"},
    {"%'d", INT_MIN, "-2_147_483_648"},
    {"%'.6d", 5, "000_005"},
    {"%'10d", 1234567, " 1_234_567"},
    {"%'010d", 1234567, "01_234_567"},
    {"%u", -1, "4294967295"},
    {"%+u", 5, "+5"},
    {"% u", 5, " 5"},
    {"%hu", 65537, "1"},
    {"%hu", -1, "65535"},
    {"%hhu", 0x1ff, "255"},
    {"%zu", -1, "4294967295"},
    {"%x", 255, "ff"},
    {"%X", 255, "FF"},
    {"%x", 0, "0"},
    {"%.0x", 0, ""},
    {"%.0o", 0, ""},
    {"%.0u", 0, ""},
    {"%08.3x", 255, "     0ff"},
    {"%x", INT_MIN, "80000000"},
    {"%08x", (int)0xdeadbeef, "deadbeef"},
    {"%hhx", 0x1ab, "ab"},
    {"%#x", 255, "0xff"},
    /* the 0x prefix marks a nonzero value only */
    {"%#x", 0, "0"},
    {"%#8x", 0, "       0"},
    {"%#08x", 0, "00000000"},
    {"%#.4x", 0, "0000"},
    {"%#.0x", 0, ""},
    {"%#X", 0, "0"},
    {"%#08x", 255, "0x0000ff"},
    {"%#X", 255, "0XFF"},
    {"%#06x", 255, "0x00ff"},
    {"%#8x", 255, "    0xff"},
    {"%-#8x|", 255, "0xff    |"},
    {"%'x", 0x12345678, "1234_5678"},
    {"%'x", 0x1234, "1234"},
    {"%'#x", 0x12345, "0x1_2345"},
    {"%o", 8, "10"},
    {"%#o", 8, "010"},
    {"%#o", 0, "0"},
    {"%#.0o", 0, "0"},
    {"%#.5o", 8, "00010"},
    {"%#5o", 8, "  010"},
    {"%'o", 01234567, "1_234_567"},
    {"%c", 0x141, "A"},
    {"%3c", 'A', "  A"},
    {"%-3c|", 'A', "A  |"},
    {"%03c", 'A', "00A"},
    {"%.0c", 'A', ""},
    {"%3.0c", 'A', "   "},
    {"%.5c", 'A', "A"},
    {"%+ #'c", 'A', "A"},
    /* Unknown conversions print themselves and leave the argument for the
       next conversion. */
    {"%-#'+ 09.7hhy%d", 7, "y7"},
    {"%5%%d", 7, "%7"},
};

struct wide_row { const char *format; long long value; const char *expected; };
static const struct wide_row wide_rows[] = {
    {"%lld", LLONG_MIN, "-9223372036854775808"},
    {"%lld", LLONG_MAX, "9223372036854775807"},
    {"%lld", 0, "0"},
    {"%lld", -1, "-1"},
    {"%lld", 4294967296LL, "4294967296"},
    {"%llu", (long long)ULLONG_MAX, "18446744073709551615"},
    {"%llu", (long long)10000000000000000000ULL, "10000000000000000000"},
    {"%llu", (long long)9999999999999999999ULL, "9999999999999999999"},
    {"%llu", 4294967295LL, "4294967295"},
    {"%llx", (long long)ULLONG_MAX, "ffffffffffffffff"},
    {"%llX", 0x0123456789abcdefLL, "123456789ABCDEF"},
    {"%llo", (long long)ULLONG_MAX, "1777777777777777777777"},
    {"%#llo", (long long)ULLONG_MAX, "01777777777777777777777"},
    {"%qd", -5, "-5"},
    {"%Ld", -5, "-5"},
    {"%jd", LLONG_MIN, "-9223372036854775808"},
    {"%llllu", (long long)ULLONG_MAX, "18446744073709551615"},
    {"%'lld", LLONG_MIN, "-9_223_372_036_854_775_808"},
    {"%'llu", (long long)ULLONG_MAX, "18_446_744_073_709_551_615"},
    {"%'llx", 0x0123456789abcdefLL, "123_4567_89ab_cdef"},
    {"%+025lld", 1234567890123LL, "+000000000001234567890123"},
    {"%-22lld|", LLONG_MIN, "-9223372036854775808  |"},
    {"%.22llu", 1, "0000000000000000000001"},
};

struct text_row { const char *format; const char *value; const char *expected; };
static const struct text_row text_rows[] = {
    {"%s", "abc", "abc"},
    {"%s", "", ""},
    {"%.3s", "abcdef", "abc"},
    {"%.10s", "ab", "ab"},
    {"%s", NULL, "(null)"},
    {"%.2s", NULL, "(n"},
    {"%8s", NULL, "  (null)"},
    {"%05s", "ab", "000ab"},
    {"%-5s|", "ab", "ab   |"},
    {"%-05s|", "ab", "ab   |"},
    {"%5.1s", "ab", "    a"},
    {"%+ #'s", "ab", "ab"},
    {"%.0s", "ab", ""},
    {"%hs", "ab", "ab"}, /* only 'l' makes a wide string (tests/wide/formatted.c) */
};

struct pointer_row { const char *format; unsigned long value; const char *expected; };
static const struct pointer_row pointer_rows[] = {
    {"%p", 0x1234, "0x00001234"},
    {"%p", 0, "0x00000000"},
    {"%p", 0xdeadbeef, "0xdeadbeef"},
    {"%P", 0x1234, "0X00001234"},
    {"%P", 0xabcdef, "0X00ABCDEF"},
    {"%.2p", 0x1234, "0x00001234"},
    {"%.10p", 0x1234, "0x00001234"},
    {"%12p", 0x1234, "  0x00001234"},
    {"%-12p|", 0x1234, "0x00001234  |"},
    {"%012p", 0x1234, "0x0000001234"},
    {"%+p", 0x1234, "+0x00001234"},
    {"%'p", 0x12345678, "0x1234_5678"},
    {"%hhp", 0x1234, "0x00001234"},
};

/* Formats with nothing to convert, or a conversion the format cuts off. */
struct plain_row { const char *format; const char *expected; };
static const struct plain_row plain_rows[] = {
    {"hello", "hello"},
    {"", ""},
    {"%%", "%"},
    {"%5%", "%"},
    {"100%%", "100%"},
    {"%y", "y"},
    {"%hk", "k"},
    {"%5.3k", "k"},
    {"ab%", "ab"},
    {"ab%5", "ab"},
    {"ab%-08.3l", "ab"},
    {"ab%#", "ab"},
    {"ab%.", "ab"},
};

static void test_tables(void) {
    for (unsigned i = 0; i < sizeof int_rows / sizeof int_rows[0]; i++) {
        check_case(int_rows[i].format);
        expect(int_rows[i].expected, int_rows[i].format, int_rows[i].value);
    }
    for (unsigned i = 0; i < sizeof wide_rows / sizeof wide_rows[0]; i++) {
        check_case(wide_rows[i].format);
        expect(wide_rows[i].expected, wide_rows[i].format, wide_rows[i].value);
    }
    for (unsigned i = 0; i < sizeof text_rows / sizeof text_rows[0]; i++) {
        check_case(text_rows[i].format);
        expect(text_rows[i].expected, text_rows[i].format, text_rows[i].value);
    }
    for (unsigned i = 0; i < sizeof pointer_rows / sizeof pointer_rows[0]; i++) {
        check_case(pointer_rows[i].format);
        expect(pointer_rows[i].expected, pointer_rows[i].format,
               (void *)pointer_rows[i].value);
    }
    for (unsigned i = 0; i < sizeof plain_rows / sizeof plain_rows[0]; i++) {
        check_case(plain_rows[i].format);
        expect(plain_rows[i].expected, plain_rows[i].format);
    }
}

/* Widths and precisions taken from the arguments. */
static void test_star(void) {
    check_case("star width and precision");
    expect("   42", "%*d", 5, 42);
    expect("42   |", "%*d|", -5, 42);
    expect("42   |", "%-*d|", -5, 42);
    expect("007", "%.*d", 3, 7);
    expect("7", "%.*d", -1, 7);
    expect("0", "%.*d", -7, 0);
    expect("abcdef", "%.*s", -1, "abcdef");
    expect("ab", "%.*s", 2, "abc");
    expect("   007", "%*.*d", 6, 3, 7);
    expect("007   |", "%*.*d|", -6, 3, 7);
    /* Digits after '*' keep accumulating onto the width taken. */
    expect("             7", "%*4d", 1, 7);
    /* The star arguments come before the converted one, in order. */
    expect("[  ab][x  ]", "[%*s][%-*c]", 4, "ab", 3, 'x');
}

/* 64-bit arguments sit in 8-byte-aligned slots, so a 32-bit argument
   before them leaves a gap the engine must skip. */
static void test_slot_alignment(void) {
    check_case("64-bit after 32-bit");
    expect("1 -9223372036854775808 2", "%d %lld %d", 1, LLONG_MIN, 2);
    expect("7 123456789abcdef 8 18446744073709551615", "%d %llx %d %llu", 7,
           0x0123456789abcdefULL, 8, ULLONG_MAX);
    expect("-1 -2 -3", "%hhd %lld %hd", 255, -2LL, 65533);
    expect("x 4294967296 ab 5", "%c %lld %s %jd", 'x', 4294967296LL, "ab", 5LL);
    expect("0x00000010 7 -9", "%llp %d %lld", (void *)0x10, 7, -9LL);
    expect("1 2 3", "%lld %d %lld", 1LL, 2, 3LL);

    /* Floating-point conversions take their double (8-byte aligned). */
    check_case("floating-point arguments are taken");
    expect("[1.000000] [a] [b]", "[%f] [%s] [%s]", 1.0, "a", "b");
    expect("1 2.500000 3", "%d %f %d", 1, 2.5, 3);
    expect("1 1.000000 2.000000e+00 3.000000E+00 4 5 0x1.8p+2 0X1.CP+2 9",
           "%d %F %e %E %g %G %a %A %d", 1, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 9);
    expect("1 1.500000 2", "%d %Lf %d", 1, (long double)1.5, 2);
    expect(" 1.00|2.000000|x", "%5.2f|%-5f|%c", 1.0, 2.0, 'x');
    expect("7 1000000000000000052504760255204420248704468581108159154915854115511802457988908195786371375080447864043704443832883878176942523235360430575644792184786706982848387200926575803737830233794788090059368953234970799945081119038967640880074652742780142494579258788820056842838115669472196386865459400540160.000000 -9",
           "%lld %f %lld", 7LL, 1e300, -9LL);
}

/* Decimal digits of 64-bit values are made in 32-bit pieces: every power
   of ten and the number below it, with the digits' own field, a precision
   and grouping, must come out whole. */
static void test_decimal_chunks(void) {
    char nines[24], power[24], grouped[32], padded[32];
    unsigned long long p = 1;
    for (int k = 1; k <= 19; k++) {
        p *= 10;
        for (int i = 0; i < k; i++) nines[i] = '9';
        nines[k] = 0;
        power[0] = '1';
        for (int i = 1; i <= k; i++) power[i] = '0';
        power[k + 1] = 0;
        int g = 0;
        for (int i = 0; i <= k; i++) {
            if (i > 0 && (k + 1 - i) % 3 == 0) grouped[g++] = '_';
            grouped[g++] = power[i];
        }
        grouped[g] = 0;
        padded[0] = '-';
        for (int i = 1; i <= 24 - (k + 1); i++) padded[i] = '0';
        for (int i = 0; i <= k + 1; i++) padded[24 - k + i] = power[i];
        check_case(power);
        expect(nines, "%llu", p - 1);
        expect(power, "%llu", p);
        expect(grouped, "%'llu", p);
        if (k < 19) expect(padded, "%.24lld", -(long long)p); /* 10^19 > INT64_MAX */
        expect_cuts(power, "%llu", p);
    }
    check_case("2^32 and 2^64 edges");
    expect("4294967295 4294967296 4294967297", "%llu %llu %llu", 4294967295ULL,
           4294967296ULL, 4294967297ULL);
    expect("18446744073709551615", "%llu", 18446744073709551615ULL);
    expect("18_446_744_073_709_551_615", "%'llu", 18446744073709551615ULL);
    expect("-9223372036854775807", "%lld", -9223372036854775807LL);
    expect("10000000000000000001", "%llu", 10000000000000000001ULL);
    expect("4294967296000000000", "%llu", 4294967296000000000ULL);
}

static void test_count_stores(void) {
    check_case("%n");
    int n = -1;
    expect("abc", "abc%n", &n);
    CHECK_INT(n, 3);

    long ln = -1;
    expect("   42", "%5d%ln", 42, &ln);
    CHECK_INT(ln, 5);

    signed char bytes[2] = {0x55, 0x55};
    expect("abc", "abc%hhn", &bytes[0]);
    CHECK_INT(bytes[0], 3);
    CHECK_INT(bytes[1], 0x55);

    short halves[2] = {0x5555, 0x5555};
    expect("abcd", "abcd%hn", &halves[0]);
    CHECK_INT(halves[0], 4);
    CHECK_INT(halves[1], 0x5555);

    unsigned words[3] = {0xffffffffu, 0xffffffffu, 0xffffffffu};
    expect("abc", "abc%lln", words);
    CHECK_UINT(words[0], 3);
    CHECK_UINT(words[1], 0);
    CHECK_UINT(words[2], 0xffffffffu);

    /* The count stored is the complete output's, not what fitted. */
    char small[2];
    n = -1;
    CHECK_INT(format_into(small, sizeof small, "abcd%n", &n), 4);
    CHECK_INT(n, 4);
    CHECK_STR(small, "a");

    /* Several stores in one format, interleaved with conversions. */
    int first = -1, second = -1;
    expect("ab12", "ab%n%d%n", &first, 12, &second);
    CHECK_INT(first, 2);
    CHECK_INT(second, 4);
}

static void test_cuts(void) {
    check_case("cut output");
    expect_cuts("hello world", "hello world");
    expect_cuts("   42|-0042|42   |", "%5d|%05d|%-5d|", 42, -42, 42);
    expect_cuts("0x00ff|0X00001234", "%#06x|%P", 255, (void *)0x1234);
    expect_cuts("-9_223_372_036_854_775_808", "%'lld", LLONG_MIN);
    expect_cuts("18446744073709551615", "%llu", ULLONG_MAX);
    /* Fields longer than the value: the zeros and underscores past the
       buffer's end are skipped over, the group phase must survive that. */
    expect_cuts("00_000_000_000_000_000_005", "%'.20d", 5);
    expect_cuts("0000_0000_0000_0000_0005", "%'.20x", 5);
    expect_cuts("   (nu|   ab|x  ", "%6.3s|%5s|%-3c", NULL, "ab", 'x');
    expect_cuts("a", "a%.0c", 'x');

    check_case("size 0 with a null buffer");
    CHECK_INT(format_into(NULL, 0, "hello world"), 11);
    CHECK_INT(format_into(NULL, 0, "%lld|%s", LLONG_MIN, "abc"), 24);

    check_case("a zero byte from %c is counted and stored");
    char buf[8];
    for (unsigned i = 0; i < sizeof buf; i++) buf[i] = '#';
    CHECK_INT(format_into(buf, sizeof buf, "a%cb", 0), 3);
    CHECK_MEM(buf, "a\0b\0#", 5);
}

/* Sizes far past the buffer: the count is still exact, only the buffer's
   part is written, and a total beyond INT_MAX is reported as EOVERFLOW
   instead of a wrapped count. */
static void test_huge_fields(void) {
    char buf[16];
    check_case("width INT_MAX");
    CHECK_INT(format_into(buf, sizeof buf, "%*d", INT_MAX, 7), INT_MAX);
    CHECK_STR(buf, "               ");
    CHECK_INT(format_into(buf, sizeof buf, "%-2147483647d", 7), INT_MAX);
    CHECK_STR(buf, "7              ");

    /* A width or precision that does not fit an int cannot be honoured:
       the call fails instead of printing a narrower field. */
    static const char *const too_big[] = {
        "%4294967306d", "%99999999999999d", "%2147483648d", "%.2147483648d",
        "ab%.4294967296s", "%-2147483648d",
    };
    check_case("width or precision above INT_MAX");
    for (unsigned i = 0; i < sizeof too_big / sizeof too_big[0]; i++) {
        errno = 0;
        CHECK_INT(format_into(buf, sizeof buf, too_big[i], 7), -1);
        CHECK_INT(errno, EOVERFLOW);
    }
    errno = 0;
    CHECK_INT(format_into(buf, sizeof buf, "%*d", INT_MIN, 7), -1);
    CHECK_INT(errno, EOVERFLOW);
    CHECK_INT(format_into(buf, sizeof buf, "%2147483647d", 7), INT_MAX);

    check_case("precision INT_MAX");
    CHECK_INT(format_into(buf, sizeof buf, "%.*d", INT_MAX, 5), INT_MAX);
    CHECK_STR(buf, "000000000000000");
    CHECK_INT(format_into(buf, sizeof buf, "%.2147483647s", "abc"), 3);
    CHECK_STR(buf, "abc");

    check_case("output beyond INT_MAX");
    errno = 0;
    CHECK_INT(format_into(buf, sizeof buf, "%*d%d", INT_MAX, 7, 8), -1);
    CHECK_INT(errno, EOVERFLOW);
    CHECK_STR(buf, "               ");
    errno = 0;
    CHECK_INT(format_into(NULL, 0, "%*s%*s%*s", INT_MAX, "", INT_MAX, "", INT_MAX, ""), -1);
    CHECK_INT(errno, EOVERFLOW);
    errno = 0;
    CHECK_INT(format_into(buf, sizeof buf, "%'.2000000000d", 1), -1);
    CHECK_INT(errno, EOVERFLOW);
    CHECK_STR(buf, "00_000_000_000_");
}

/* With a precision, '%s' may be given text that is not terminated: the
   engine must not read past the characters it prints. The text here ends
   right before a page that cannot be read. */
static char pages[2 * 4096] __attribute__((aligned(4096)));

static void test_unterminated_text(void) {
    check_case("precision bounds the read of %s");
    char *edge = pages + 4096 - 3;
    edge[0] = 'x';
    edge[1] = 'y';
    edge[2] = 'z';
    if (!CHECK_INT(mprotect(pages + 4096, 4096, PROT_NONE), 0)) return;
    expect("xyz", "%.3s", edge);
    expect("xy", "%.2s", edge);
    expect("xyz   |", "%-6.3s|", edge);
    expect("x", "%.*s", 1, edge);
    mprotect(pages + 4096, 4096, PROT_READ | PROT_WRITE);
}

int main(void) {
    test_tables();
    test_star();
    test_slot_alignment();
    test_decimal_chunks();
    test_count_stores();
    test_cuts();
    test_huge_fields();
    test_unterminated_text();
    return check_done();
}
