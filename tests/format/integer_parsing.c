/* The integer-parsing core (bounds, prefixes, bases, wrap-around, end
   positions) and the standard entries built on it (clamping with ERANGE,
   EINVAL for a bad base, the end of the longest number). */
#include <errno.h>
#include <inttypes.h>
#include <keel/extras.h>
#include <stdlib.h>
#include <sys/mman.h>

#include "check.h"

#define UNBOUNDED 0xFFFFFFFFu

/* 64-bit results are compared as two 32-bit halves: check.h's hexadecimal
   printer divides by a variable base, which a client cannot link until the
   division routines are in the image. */
#define CHECK_U64(actual, expected)                                   \
    do {                                                              \
        uint64_t actual_ = (actual), expected_ = (expected);          \
        CHECK_INT((uint32_t)(actual_ >> 32), (uint32_t)(expected_ >> 32)); \
        CHECK_INT((uint32_t)actual_, (uint32_t)expected_);            \
    } while (0)

struct core_case {
    const char *text;
    int base;
    uint32_t bound;
    uint64_t value;
    int end; /* offset of the first character not consumed */
};

static const struct core_case core_cases[] = {
    /* plain decimal, signs, white space */
    {"0", 10, UNBOUNDED, 0, 1},
    {"42", 10, UNBOUNDED, 42, 2},
    {"  -42abc", 10, UNBOUNDED, (uint64_t)-42, 5},
    {"+17 ", 10, UNBOUNDED, 17, 3},
    {"\t\n\v\f\r 7", 10, UNBOUNDED, 7, 7},
    {"\xa0" "42", 10, UNBOUNDED, 42, 3},
    {"\xa0\xa0-3", 10, UNBOUNDED, (uint64_t)-3, 4},
    {"\x1c" "5", 10, UNBOUNDED, 0, 0},   /* a control, not white space */
    {"\x85" "5", 10, UNBOUNDED, 0, 0},   /* likewise in the upper half */
    {"", 10, UNBOUNDED, 0, 0},
    {"xyz", 10, UNBOUNDED, 0, 0},
    {"   ", 10, UNBOUNDED, 0, 3},        /* white space is consumed */
    {"  +", 10, UNBOUNDED, 0, 3},        /* a lone sign is consumed */
    {"-", 0, UNBOUNDED, 0, 1},
    {"+-5", 10, UNBOUNDED, 0, 1},        /* only one sign */
    {"- 5", 10, UNBOUNDED, 0, 1},
    {"-0", 10, UNBOUNDED, 0, 2},
    /* base 0 prefixes */
    {"017", 0, UNBOUNDED, 15, 3},
    {"08", 0, UNBOUNDED, 0, 1},
    {"0", 0, UNBOUNDED, 0, 1},
    {"0x", 0, UNBOUNDED, 0, 2},
    {"0X1f", 0, UNBOUNDED, 31, 4},
    {"0x1g", 0, UNBOUNDED, 1, 3},
    {"-0x10", 0, UNBOUNDED, (uint64_t)-16, 5},
    {" 0777", 0, UNBOUNDED, 511, 5},
    {"123", 0, UNBOUNDED, 123, 3},
    {"x1", 0, UNBOUNDED, 0, 0},
    /* base 16 takes an optional prefix, other bases none */
    {"0x", 16, UNBOUNDED, 0, 2},
    {"0x1g", 16, UNBOUNDED, 1, 3},
    {"ff", 16, UNBOUNDED, 255, 2},
    {"0XdeadBEEF", 16, UNBOUNDED, 0xdeadbeef, 10},
    {"x1", 16, UNBOUNDED, 0, 0},
    {"0x12", 10, UNBOUNDED, 0, 1},
    {"0x12", 8, UNBOUNDED, 0, 1},
    {"0x12", 36, UNBOUNDED, 33 * 36 * 36 + 36 + 2, 4}, /* 'x' is a digit */
    {"0x12", 17, UNBOUNDED, 0, 1},
    {"778", 8, UNBOUNDED, 63, 2},
    {"1012", 2, UNBOUNDED, 5, 3},
    /* base 36 and the letters */
    {"z", 36, UNBOUNDED, 35, 1},
    {"Z", 36, UNBOUNDED, 35, 1},
    {"zZ", 36, UNBOUNDED, 35 * 36 + 35, 2},
    {"a", 10, UNBOUNDED, 0, 0},
    {"9a", 11, UNBOUNDED, 9 * 11 + 10, 2},
    {"9b", 11, UNBOUNDED, 9, 1},
    /* bases outside 2..36 are used as given */
    {"z", 37, UNBOUNDED, 35, 1},
    {"10", 100, UNBOUNDED, 100, 2},
    {"z{", 100, UNBOUNDED, 35, 1},
    {"0001", 1, UNBOUNDED, 0, 3},
    {"1", 1, UNBOUNDED, 0, 0},
    {"5", -10, UNBOUNDED, 0, 0},
    {"-5", -1, UNBOUNDED, 0, 1},
    {"0", -1, UNBOUNDED, 0, 0},
    /* wrap-around modulo 2^64, no clamping */
    {"18446744073709551615", 10, UNBOUNDED, 0xFFFFFFFFFFFFFFFFull, 20},
    {"18446744073709551616", 10, UNBOUNDED, 0, 20},
    {"18446744073709551617", 10, UNBOUNDED, 1, 20},
    {"99999999999999999999", 10, UNBOUNDED, 7766279631452241919ull, 20},
    {"-9223372036854775808", 10, UNBOUNDED, 0x8000000000000000ull, 20},
    {"0x1234567890abcdef12", 0, UNBOUNDED, 0x34567890abcdef12ull, 20},
    {"-1", 10, UNBOUNDED, 0xFFFFFFFFFFFFFFFFull, 2},
    /* the length bound counts every consumed character */
    {"12345", 10, 3, 123, 3},
    {" 12", 10, 2, 1, 2},
    {"0x1F", 16, 3, 1, 3},
    {"0x1F", 16, 2, 0, 2},
    {"0x1F", 16, 1, 0, 1},   /* no room for the prefix: '0' is a digit */
    {"0x1F", 0, 1, 0, 1},    /* no room for the prefix: octal '0' */
    {"0x1F", 0, 4, 31, 4},
    {"017", 0, 2, 1, 2},
    {"123", 10, 0, 0, 0},
    {"   5", 10, 2, 0, 2},
    {"-5", 10, 1, 0, 1},
    {"-5", 10, 2, (uint64_t)-5, 2},
    {"\xa0+5", 10, 3, 5, 3},
};

static void check_core_table(void) {
    for (unsigned i = 0; i < sizeof core_cases / sizeof core_cases[0]; i++) {
        const struct core_case *c = &core_cases[i];
        char *end = (char *)1;
        check_case(c->text);
        CHECK_U64(bounded_strtoumax(c->text, &end, c->base, c->bound), c->value);
        CHECK_INT(end - c->text, c->end);
        /* the signed form is the same bits */
        CHECK_U64((uint64_t)bounded_strtoimax(c->text, &end, c->base, c->bound),
                   c->value);
        CHECK_INT(end - c->text, c->end);
        /* a null end pointer is allowed */
        CHECK_U64(bounded_strtoumax(c->text, NULL, c->base, c->bound), c->value);
        if (c->bound == UNBOUNDED && c->base == 10) {
            /* the ato* functions keep the core's low bits */
            CHECK_INT(atoi(c->text), (int32_t)(uint32_t)c->value);
            CHECK_INT(atol(c->text), (int32_t)(uint32_t)c->value);
            CHECK_U64((uint64_t)atoll(c->text), c->value);
        }
    }
}

/* The standard entries, one row per input: the end of the number and what
   each width returns. range names the entries that must set ERANGE; the
   others leave errno alone. */
enum { R_L = 1, R_UL = 2, R_LL = 4, R_ULL = 8, R_ALL = 15 };

struct standard_case {
    const char *text;
    int base;
    int end;
    int32_t l;
    uint32_t ul;
    int64_t ll;
    uint64_t ull;
    int range;
};

#define SAME(v) (int32_t)(v), (uint32_t)(v), (int64_t)(v), (uint64_t)(v)
#define L_MAX 2147483647
#define L_MIN (-2147483647 - 1)
#define ALL_ONES 0xFFFFFFFFFFFFFFFFull

static const struct standard_case standard_cases[] = {
    {"0", 10, 1, SAME(0), 0},
    {"  -42abc", 10, 5, SAME(-42), 0},
    {"+17 ", 10, 3, SAME(17), 0},
    {"-1", 10, 2, SAME(-1), 0},
    /* no number: 0 and the end at the start */
    {"", 10, 0, SAME(0), 0},
    {"   ", 10, 0, SAME(0), 0},
    {"  +", 10, 0, SAME(0), 0},
    {"-", 0, 0, SAME(0), 0},
    {"+-5", 10, 0, SAME(0), 0},
    {"- 5", 10, 0, SAME(0), 0},
    {"xyz", 10, 0, SAME(0), 0},
    /* "0x" without a hexadecimal digit is the number 0 */
    {"0x", 16, 1, SAME(0), 0},
    {"0x", 0, 1, SAME(0), 0},
    {"0Xg", 0, 1, SAME(0), 0},
    {" -0x", 16, 3, SAME(0), 0},
    {"0x1g", 0, 3, SAME(1), 0},
    {"08", 0, 1, SAME(0), 0},
    {"017", 0, 3, SAME(15), 0},
    {"-0x10", 0, 5, SAME(-16), 0},
    {"z", 36, 1, SAME(35), 0},
    {"Z", 36, 1, SAME(35), 0},
    {"0x12", 36, 4, SAME(42806), 0},
    {"1012", 2, 3, SAME(5), 0},
    /* the 32-bit limits */
    {"2147483647", 10, 10, SAME(2147483647), 0},
    {"2147483648", 10, 10, L_MAX, 2147483648u, 2147483648, 2147483648u, R_L},
    {"-2147483648", 10, 11, L_MIN, 2147483648u, -2147483648LL,
     (uint64_t)-2147483648LL, 0},
    {"-2147483649", 10, 11, L_MIN, 2147483647u, -2147483649LL,
     (uint64_t)-2147483649LL, R_L},
    {"4294967295", 10, 10, L_MAX, 4294967295u, 4294967295LL, 4294967295u, R_L},
    {"4294967296", 10, 10, L_MAX, 4294967295u, 4294967296LL, 4294967296u, R_L | R_UL},
    {"4294967297", 10, 10, L_MAX, 4294967295u, 4294967297LL, 4294967297u, R_L | R_UL},
    {"-4294967295", 10, 11, L_MIN, 1, -4294967295LL, (uint64_t)-4294967295LL, R_L},
    {"-4294967296", 10, 11, L_MIN, 4294967295u, -4294967296LL,
     (uint64_t)-4294967296LL, R_L | R_UL},
    {"0xffffffff", 16, 10, L_MAX, 0xffffffffu, 0xffffffffLL, 0xffffffffu, R_L},
    {"-0x80000000", 0, 11, L_MIN, 0x80000000u, -0x80000000LL,
     (uint64_t)-0x80000000LL, 0},
    /* the 64-bit limits */
    {"9223372036854775807", 10, 19, L_MAX, 4294967295u, INT64_MAX,
     (uint64_t)INT64_MAX, R_L | R_UL},
    {"9223372036854775808", 10, 19, L_MAX, 4294967295u, INT64_MAX,
     0x8000000000000000ull, R_L | R_UL | R_LL},
    {"-9223372036854775808", 10, 20, L_MIN, 4294967295u, INT64_MIN,
     0x8000000000000000ull, R_L | R_UL},
    {"-9223372036854775809", 10, 20, L_MIN, 4294967295u, INT64_MIN,
     0x7fffffffffffffffull, R_L | R_UL | R_LL},
    {"18446744073709551615", 10, 20, L_MAX, 4294967295u, INT64_MAX, ALL_ONES,
     R_L | R_UL | R_LL},
    {"18446744073709551616", 10, 20, L_MAX, 4294967295u, INT64_MAX, ALL_ONES, R_ALL},
    {"-18446744073709551616", 10, 21, L_MIN, 4294967295u, INT64_MIN, ALL_ONES, R_ALL},
    {"99999999999999999999999x", 10, 23, L_MAX, 4294967295u, INT64_MAX, ALL_ONES, R_ALL},
    {"0x1234567890abcdef12", 0, 20, L_MAX, 4294967295u, INT64_MAX, ALL_ONES, R_ALL},
    {"-0x8000000000000000", 16, 19, L_MIN, 4294967295u, INT64_MIN,
     0x8000000000000000ull, R_L | R_UL},
};

/* errno after a call: ERANGE when the row says so for this entry, else
   the marker set before. */
static void check_range(const struct standard_case *c, int which) {
    CHECK_INT(errno, (c->range & which) ? ERANGE : 12345);
    errno = 12345;
}

static void check_standard_table(void) {
    for (unsigned i = 0; i < sizeof standard_cases / sizeof standard_cases[0]; i++) {
        const struct standard_case *c = &standard_cases[i];
        char *end = (char *)1;
        check_case(c->text);
        errno = 12345;
        CHECK_INT(strtol(c->text, &end, c->base), c->l);
        CHECK_INT(end - c->text, c->end);
        check_range(c, R_L);
        CHECK_UINT(strtoul(c->text, &end, c->base), c->ul);
        CHECK_INT(end - c->text, c->end);
        check_range(c, R_UL);
        CHECK_U64((uint64_t)strtoll(c->text, &end, c->base), (uint64_t)c->ll);
        CHECK_INT(end - c->text, c->end);
        check_range(c, R_LL);
        CHECK_U64((uint64_t)strtoimax(c->text, &end, c->base), (uint64_t)c->ll);
        check_range(c, R_LL);
        CHECK_U64(strtoull(c->text, &end, c->base), c->ull);
        CHECK_INT(end - c->text, c->end);
        check_range(c, R_ULL);
        CHECK_U64(strtoumax(c->text, NULL, c->base), c->ull);
        check_range(c, R_ULL);
    }
}

/* A base other than 0 or 2..36: EINVAL, 0, nothing consumed. */
static void check_bad_bases(void) {
    static const int bases[] = {1, 37, -1, -16, 100};
    const char *s = "10";
    check_case("bad base");
    for (unsigned i = 0; i < sizeof bases / sizeof bases[0]; i++) {
        char *end = (char *)1;
        errno = 0;
        CHECK_INT(strtol(s, &end, bases[i]), 0);
        CHECK_INT(errno, EINVAL);
        CHECK_PTR(end, s);
        errno = 0;
        CHECK_UINT(strtoul(s, &end, bases[i]), 0);
        CHECK_INT(errno, EINVAL);
        errno = 0;
        CHECK_U64((uint64_t)strtoll(s, NULL, bases[i]), 0);
        CHECK_INT(errno, EINVAL);
        errno = 0;
        CHECK_U64(strtoumax(s, &end, bases[i]), 0);
        CHECK_INT(errno, EINVAL);
        CHECK_PTR(end, s);
    }
}

static void check_ato(void) {
    check_case("ato* keep the low bits");
    CHECK_INT(atoi("4294967295"), -1);
    CHECK_INT(atoi("4294967297"), 1);
    CHECK_INT(atol("-2147483649"), 2147483647);
    CHECK_U64((uint64_t)atoll("18446744073709551617"), 1);

    check_case("atoi stops at the first non-digit and ignores prefixes");
    CHECK_INT(atoi(" 12 34"), 12);
    CHECK_INT(atoi("0x10"), 0);
    CHECK_INT(atoi("010"), 10);
    CHECK_INT(atoll("-010"), -10);
}

/* The ato* functions and the bounded core never write errno. */
static void check_errno_untouched(void) {
    static const char *const inputs[] = {
        "99999999999999999999999", "-99999999999999999999", "xyz", "", "  +",
        "0x", "4294967297",
    };
    check_case("errno untouched");
    for (unsigned i = 0; i < sizeof inputs / sizeof inputs[0]; i++) {
        errno = 12345;
        (void)atoi(inputs[i]);
        (void)atol(inputs[i]);
        (void)atoll(inputs[i]);
        (void)bounded_strtoumax(inputs[i], NULL, -5, 3);
        CHECK_INT(errno, 12345);
    }
}

/* The core never reads past its bound: digits placed right before an
   inaccessible page are parsed without touching it. */
static unsigned char guarded[2 * 4096] __attribute__((aligned(4096)));

static void check_bound_respected(void) {
    char *page_end = (char *)guarded + 4096;
    char *end;
    check_case("bound stops reading at an inaccessible page");
    CHECK_INT(mprotect(page_end, 4096, PROT_NONE), 0);
    /* "7x0" ends the page: the prefix checks must not look past the
       last character they are allowed to consume */
    page_end[-3] = '7';
    page_end[-2] = 'x';
    page_end[-1] = '0';
    CHECK_U64(bounded_strtoumax(page_end - 1, &end, 0, 1), 0);
    CHECK_INT(end - page_end, 0);
    CHECK_U64(bounded_strtoumax(page_end - 1, &end, 16, 1), 0);
    CHECK_INT(end - page_end, 0);
    CHECK_U64(bounded_strtoumax(page_end - 3, &end, 36, 3), 7 * 36 * 36 + 33 * 36);
    CHECK_INT(end - page_end, 0);
    CHECK_U64(bounded_strtoumax(page_end - 3, &end, 0, 1), 7);
    CHECK_INT(end - page_end, -2);
    /* digits running into the page end stop at the bound */
    page_end[-2] = '0';
    CHECK_U64(bounded_strtoumax(page_end - 3, &end, 10, 3), 700);
    CHECK_INT(end - page_end, 0);
    CHECK_U64(bounded_strtoumax(page_end - 2, &end, 0, 2), 0);
    CHECK_INT(end - page_end, 0);
    CHECK_INT(mprotect(page_end, 4096, PROT_READ | PROT_WRITE), 0);
}

/* The format macros must match the EABI widths: 64-bit types are long
   long, 32-bit types and pointers int-sized, scanf needs the exact width. */
static void check_format_macros(void) {
    check_case("inttypes.h format macros");
    CHECK_STR("%" PRId64, "%lld");
    CHECK_STR("%" PRIu64, "%llu");
    CHECK_STR("%" PRIx64, "%llx");
    CHECK_STR("%" PRIX64, "%llX");
    CHECK_STR("%" PRIdMAX, "%lld");
    CHECK_STR("%" PRId32, "%d");
    CHECK_STR("%" PRIxPTR, "%x");
    CHECK_STR("%" SCNd8, "%hhd");
    CHECK_STR("%" SCNu16, "%hu");
    CHECK_STR("%" SCNx64, "%llx");
    CHECK_INT(sizeof(intmax_t), 8);
    CHECK_INT(sizeof(intptr_t), sizeof(int));
}

int main(void) {
    check_format_macros();
    check_core_table();
    check_standard_table();
    check_bad_bases();
    check_ato();
    check_errno_untouched();
    check_bound_respected();
    return check_done();
}
