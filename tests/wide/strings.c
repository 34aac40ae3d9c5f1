/* The wcs and wmem functions and wide number parsing: order by code point
   (units above 0x7FFFFFFF included), the terminator rules, overlapping
   moves, tokens, and numbers that end at the first unit the byte parser
   would not take. */
#include <errno.h>
#include <limits.h>
#include <stdlib.h>
#include <wchar.h>

#include "../check.h"

/* The comparison functions only promise a sign, so this maps the result onto -1, 0 or 1. For
   example, v = -7 gives 0 - 1 = -1. */
static int sign(int v) { return (v > 0) - (v < 0); }

int main(void) {
    check_case("lengths and copies");
    wchar_t buf[16];
    CHECK_UINT(wcslen(L""), 0);
    CHECK_UINT(wcslen(L"h\u00e9llo"), 5);
    CHECK_UINT(wcsnlen(L"hello", 3), 3);
    CHECK_UINT(wcsnlen(L"hi", 9), 2);
    CHECK_PTR(wcscpy(buf, L"ab"), buf);
    CHECK(wcscmp(buf, L"ab") == 0);
    /* wcpcpy returns a pointer to the terminator it wrote, which is where wcscat then appends. */
    CHECK_PTR(wcpcpy(buf, L"xyz"), buf + 3);
    CHECK_PTR(wcscat(buf, L"12"), buf);
    CHECK(wcscmp(buf, L"xyz12") == 0);
    /* At most 2 units are appended, followed by a terminator: "xyz12" becomes "xyz1234". */
    wcsncat(buf, L"345", 2);
    CHECK(wcscmp(buf, L"xyz1234") == 0);
    wmemset(buf, L'#', 16);
    /* wcsncpy pads with zeros up to n = 5, so buf[2..4] are zero and buf[5] keeps its '#'. */
    CHECK_PTR(wcsncpy(buf, L"ab", 5), buf);
    CHECK(buf[1] == L'b' && buf[2] == 0 && buf[4] == 0 && buf[5] == L'#');
    wmemset(buf, L'#', 16);
    /* The source is longer than n, so no terminator is written and buf[3] stays '#'. */
    CHECK_PTR(wcpncpy(buf, L"abcdef", 3), buf + 3);
    CHECK(buf[2] == L'c' && buf[3] == L'#');
    /* The source is shorter than n, so the result points at the first padding zero, buf + 1. */
    CHECK_PTR(wcpncpy(buf, L"a", 3), buf + 1);
    wchar_t *copy = wcsdup(L"dup\u20ac");
    CHECK(copy != NULL && wcscmp(copy, L"dup\u20ac") == 0);
    free(copy);

    check_case("comparisons order by code point");
    static const struct {
        const wchar_t *a, *b;
        int want;
    } pairs[] = {
        {L"abc", L"abd", -1}, {L"abc", L"abc", 0}, {L"ab", L"abc", -1},
        {L"\u00e9", L"z", 1}, {L"", L"", 0},       {L"\U0001F600", L"\uFFFF", 1},
    };
    for (unsigned i = 0; i < sizeof pairs / sizeof pairs[0]; i++) {
        CHECK_INT(sign(wcscmp(pairs[i].a, pairs[i].b)), pairs[i].want);
        /* Swapping the arguments must flip the sign. */
        CHECK_INT(sign(wcscmp(pairs[i].b, pairs[i].a)), -pairs[i].want);
        /* main never calls setlocale, so this runs in the C locale, where wcscoll must order like
           wcscmp. */
        CHECK_INT(sign(wcscoll(pairs[i].a, pairs[i].b)), pairs[i].want);
        /* n = 9 exceeds every string here, so wcsncmp compares whole strings. */
        CHECK_INT(sign(wcsncmp(pairs[i].a, pairs[i].b, 9)), pairs[i].want);
    }
    /* 0x80000000 would be negative as a signed 32-bit value. The checks expect it to order above
       1. */
    static const wchar_t high[] = {0x80000000u, 0}, low[] = {1, 0};
    CHECK(wcscmp(high, low) > 0 && wmemcmp(high, low, 1) > 0 && wcsncmp(low, high, 1) < 0);
    CHECK_INT(wcsncmp(L"abX", L"abY", 2), 0);
    /* wmemcmp does not stop at a zero unit. Two units are equal, and the third differs ('b'
       against 'c'). */
    CHECK_INT(wmemcmp(L"a\0b", L"a\0c", 2), 0);
    CHECK(wmemcmp(L"a\0b", L"a\0c", 3) < 0);
    /* The result is the transformed length without the terminator. In this locale the transform is
       the string itself. */
    CHECK_UINT(wcsxfrm(buf, L"keel", 16), 4);
    CHECK(wcscmp(buf, L"keel") == 0);
    buf[0] = L'#';
    /* Four slots cannot hold 4 units plus a terminator. The length is still returned, and the test
       expects buf untouched. */
    CHECK_UINT(wcsxfrm(buf, L"keel", 4), 4);
    CHECK(buf[0] == L'#');

    check_case("searches");
    const wchar_t *s = L"a\u20acb\u20acc";
    CHECK_PTR(wcschr(s, 0x20AC), s + 1);
    CHECK_PTR(wcsrchr(s, 0x20AC), s + 3);
    /* The terminator counts as part of the string, so both searches find it at s + 5. */
    CHECK_PTR(wcschr(s, 0), s + 5);
    CHECK_PTR(wcsrchr(s, 0), s + 5);
    CHECK_PTR(wcschr(s, L'z'), NULL);
    CHECK_PTR(wcsstr(s, L"b\u20ac"), s + 2);
    CHECK_PTR(wcsstr(s, L""), s);
    CHECK_PTR(wcsstr(s, L"cc"), NULL);
    const wchar_t *repeat = L"aab";
    /* The match at 0 fails at the second 'a', and the search must resume at 1 to find "ab". */
    CHECK_PTR(wcsstr(repeat, L"ab"), repeat + 1);
    /* The leading run is a, a, b; 'x' stops it, giving 3. */
    CHECK_UINT(wcsspn(L"aabxa", L"ab"), 3);
    CHECK_UINT(wcscspn(L"xyzab", L"ba"), 3);
    /* With an empty reject set, the whole length is returned. */
    CHECK_UINT(wcscspn(L"xyz", L""), 3);
    CHECK_PTR(wcspbrk(s, L"cb"), s + 2);
    CHECK_PTR(wcspbrk(s, L"q"), NULL);
    const wchar_t *nul = L"a\0b";
    CHECK_PTR(wmemchr(nul, L'b', 3), nul + 2);
    /* With n = 2 the search stops before the 'b' at index 2. */
    CHECK_PTR(wmemchr(nul, L'b', 2), NULL);

    check_case("wcstok");
    wchar_t text[] = L"  one,two,,three ";
    wchar_t *save = NULL;
    CHECK(wcscmp(wcstok(text, L" ,", &save), L"one") == 0);
    /* The empty field between ",," gives no token. */
    CHECK(wcscmp(wcstok(NULL, L" ,", &save), L"two") == 0);
    CHECK(wcscmp(wcstok(NULL, L" ,", &save), L"three") == 0);
    /* Once the tokens are used up, every further call keeps returning NULL. */
    CHECK_PTR(wcstok(NULL, L" ,", &save), NULL);
    CHECK_PTR(wcstok(NULL, L" ,", &save), NULL);

    check_case("wmemmove over overlaps, both ways");
    wchar_t m[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    /* The destination lies after the source, so the copy must run from the end. m becomes
       1,2,1,2,3,4,5,8. */
    CHECK_PTR(wmemmove(m + 2, m, 5), m + 2);
    CHECK(m[2] == 1 && m[6] == 5 && m[7] == 8);
    /* Moving units 2..6 down gives 1,2,3,4,5,4,5,8. */
    wmemmove(m, m + 2, 5);
    CHECK(m[0] == 1 && m[4] == 5 && m[5] == 4);
    CHECK_PTR(wmempcpy(buf, m, 3), buf + 3);
    CHECK(buf[2] == 3);

    check_case("numbers");
    wchar_t *end;
    static const wchar_t num1[] = L"  -0x1fz";
    /* Base 0 takes the 0x prefix. Parsing stops at 'z', index 7, giving -0x1f = -31. */
    CHECK_INT((int)wcstol(num1, &end, 0), -31);
    CHECK_PTR(end, num1 + 7);
    static const wchar_t num2[] = L"12\u0663";  /* an Arabic-Indic digit ends it */
    CHECK_INT((int)wcstoul(num2, &end, 10), 12);
    CHECK_PTR(end, num2 + 2);
    static const wchar_t none[] = L"\u00a0 5";
    /* U+00A0 is not skipped as white space, so no digits are read and end stays at the start. */
    CHECK_INT((int)wcstol(none, &end, 10), 0);
    CHECK_PTR(end, none);
    errno = 0;
    CHECK(wcstol(L"99999999999", NULL, 10) == LONG_MAX && errno == ERANGE);
    errno = 0;
    /* One below LLONG_MIN is clamped to LLONG_MIN with ERANGE. */
    CHECK(wcstoll(L"-9223372036854775809", NULL, 10) == LLONG_MIN && errno == ERANGE);
    /* ULLONG_MAX itself is in range. */
    CHECK(wcstoull(L"18446744073709551615", NULL, 10) == 18446744073709551615ULL);
    static const wchar_t fl[] = L"  -1.5e3x";
    /* end stops at 'x': two spaces, then "-1.5e3" fill indices 2 to 7. */
    CHECK(wcstod(fl, &end) == -1500.0 && end == fl + 8);
    /* 0x1p-2 is 1 × 2^-2 = 0.25, exact in a float. */
    CHECK(wcstof(L"0x1p-2", NULL) == 0.25f);
    CHECK(wcstold(L"inf", NULL) > 1e308);
    /* A run longer than the stack buffer is narrowed on the heap. */
    wchar_t longer[120];
    /* There are 118 zeros and a 7, then the terminator at index 119. */
    for (int i = 0; i < 118; i++) longer[i] = L'0';
    longer[118] = L'7';
    longer[119] = 0;
    CHECK_INT((int)wcstol(longer, &end, 8), 7);
    CHECK_PTR(end, longer + 119);
    /* Read as decimal, the same run is 7, ending at the terminator. */
    CHECK(wcstod(longer, &end) == 7.0 && end == longer + 119);
    return check_done();
}
