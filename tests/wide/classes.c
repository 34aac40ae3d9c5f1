/* Wide-character classes, widths and case mappings: a sample of code
   points from every kind of table entry (letters with and without case
   partners, title case, marks, format characters, wide and zero-width
   ones, spaces that do and do not break, private use, the C locale's
   surrogate bytes), each row as the host's glibc gives it in C.UTF-8,
   plus wctype/wctrans by name, wcswidth and wcscasecmp. The host check
   (host/wide_check.cpp) compares every code point. */
#include <locale.h>
#include <wchar.h>
#include <wctype.h>

#include "../check.h"

/* The class flags, in order: alpha upper lower space blank cntrl punct
   print graph digit. */
static const struct {
    unsigned c;
    const char *classes;
    int width;
    unsigned upper, lower;
} rows[] = {
        {0xE9, "1010000110", 1, 0xC9, 0xE9},
        {0x130, "1100000110", 1, 0x130, 0x69},
        {0xDF, "1010000110", 1, 0xDF, 0xDF},
        {0x1C5, "1110000110", 1, 0x1C4, 0x1C6},
        {0x4E00, "1000000110", 2, 0x4E00, 0x4E00},
        {0x301, "0000001110", 0, 0x301, 0x301},
        {0xAD, "0000001110", 1, 0xAD, 0xAD},
        {0x200B, "0000001110", 0, 0x200B, 0x200B},
        {0x1F600, "0000001110", 2, 0x1F600, 0x1F600},
        {0xDF80, "0000000000", -1, 0xDF80, 0xDF80},
        {0x600, "0000001110", 1, 0x600, 0x600},
        {0x3000, "0001100100", 2, 0x3000, 0x3000},
        {0xA0, "0000001110", 1, 0xA0, 0xA0},
        {0x2028, "0001010000", -1, 0x2028, 0x2028},
        {0x20AC, "0000001110", 1, 0x20AC, 0x20AC},
        {0x663, "1000000110", 1, 0x663, 0x663},
        {0x1E9E, "1100000110", 1, 0x1E9E, 0xDF},
        {0x3C2, "1010000110", 1, 0x3A3, 0x3C2},
        {0x13A0, "1100000110", 1, 0x13A0, 0xAB70},
        {0xAB70, "1010000110", 1, 0x13A0, 0xAB70},
        {0x10400, "1100000110", 1, 0x10400, 0x10428},
        {0x1160, "1000000110", 0, 0x1160, 0x1160},
        {0xFF21, "1100000110", 2, 0xFF21, 0xFF41},
        {0x10FFFF, "0000000000", -1, 0x10FFFF, 0x10FFFF},
        {0xE0001, "0000001110", 0, 0xE0001, 0xE0001},
        {0xF0000, "0000001110", 1, 0xF0000, 0xF0000},
};

int main(void) {
    static int (*const tests[])(wint_t) = {iswalpha, iswupper, iswlower, iswspace, iswblank,
                                           iswcntrl, iswpunct, iswprint, iswgraph, iswdigit};
    static const char *const names[] = {"alpha", "upper", "lower", "space", "blank",
                                        "cntrl", "punct", "print", "graph", "digit"};
    for (int locale = 0; locale < 2; locale++) {
        /* The same in every locale. */
        setlocale(LC_ALL, locale == 0 ? "C" : "C.UTF-8");
        for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
            for (unsigned k = 0; k < 10; k++) {
                check_case(names[k]);
                CHECK_INT(tests[k](rows[i].c) != 0, rows[i].classes[k] == '1');
                CHECK_INT(iswctype(rows[i].c, wctype(names[k])) != 0, rows[i].classes[k] == '1');
            }
            check_case("width and case");
            CHECK_INT(wcwidth((wchar_t)rows[i].c), rows[i].width);
            CHECK_UINT(towupper(rows[i].c), rows[i].upper);
            CHECK_UINT(towlower(rows[i].c), rows[i].lower);
            CHECK_UINT(towctrans(rows[i].c, wctrans("toupper")), rows[i].upper);
            CHECK_UINT(towctrans(rows[i].c, wctrans("tolower")), rows[i].lower);
            CHECK_INT(iswalnum(rows[i].c) != 0, rows[i].classes[0] == '1' || rows[i].classes[9] == '1');
        }
    }

    check_case("outside Unicode and WEOF");
    static const unsigned outside[] = {0x110000, 0x7FFFFFFF, 0xFFFFFFFF};
    for (unsigned i = 0; i < 3; i++) {
        CHECK(!iswalpha(outside[i]) && !iswprint(outside[i]) && !iswspace(outside[i]));
        CHECK_INT(wcwidth((wchar_t)outside[i]), -1);
        CHECK_UINT(towupper(outside[i]), outside[i]);
    }
    CHECK_UINT(towlower(WEOF), WEOF);

    check_case("digits and hexadecimal digits are ASCII only");
    CHECK(iswdigit('7') && !iswdigit(0x663) && !iswdigit(0xFF17));
    CHECK(iswxdigit('F') && iswxdigit('a') && !iswxdigit('g') && !iswxdigit(0xFF21));

    check_case("wctype and wctrans by name");
    CHECK_UINT(wctype("nonsense"), 0);
    CHECK_INT(iswctype('a', 0), 0);
    CHECK(wctype("xdigit") != 0 && iswctype('f', wctype("xdigit")));
    CHECK(wctrans("totitle") == (wctrans_t)0);
    CHECK_UINT(towctrans('a', (wctrans_t)0), 'a');

    check_case("wcswidth");
    CHECK_INT(wcswidth(L"abc", 3), 3);
    CHECK_INT(wcswidth(L"\u4e00\u4e8c", 5), 4);
    CHECK_INT(wcswidth(L"e\u0301", 2), 1);
    CHECK_INT(wcswidth(L"ab\u4e00", 2), 2); /* at most n units */
    CHECK_INT(wcswidth(L"a\x7f", 2), -1);
    CHECK_INT(wcswidth(L"", 4), 0);

    check_case("wcscasecmp");
    CHECK_INT(wcscasecmp(L"Stra\u00dfe", L"STRA\u1e9eE"), 0);
    CHECK_INT(wcscasecmp(L"\u0391\u03b2", L"\u03b1\u0392"), 0);
    CHECK(wcscasecmp(L"abc", L"ABD") < 0);
    CHECK(wcscasecmp(L"abc", L"AB") > 0);
    CHECK_INT(wcsncasecmp(L"HELLO", L"help", 3), 0);
    CHECK(wcsncasecmp(L"HELLO", L"help", 4) < 0);
    CHECK_INT(wcsncasecmp(L"x", L"y", 0), 0);
    return check_done();
}
