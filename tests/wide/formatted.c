/* %ls and %lc in printf and scanf: wide text as the locale's multibyte
   characters, widths and precisions in bytes that never cut a character,
   EILSEQ for a character without a multibyte form, and the C locale's
   byte mapping. */
#include <errno.h>
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

#include "../check.h"

int main(void) {
    char buf[64];
    setlocale(LC_ALL, "C.UTF-8");

    check_case("printf %ls and %lc in C.UTF-8");
    static const struct {
        const char *format;
        const wchar_t *text;
        const char *want;
    } cases[] = {
        {"[%ls]", L"h\u00e9\u20ac", "[h\xC3\xA9\xE2\x82\xAC]"},
        {"[%8ls]", L"h\u00e9\u20ac", "[  h\xC3\xA9\xE2\x82\xAC]"},   /* width in bytes */
        {"[%-8ls]", L"h\u00e9\u20ac", "[h\xC3\xA9\xE2\x82\xAC  ]"},
        {"[%.5ls]", L"h\u00e9\u20ac", "[h\xC3\xA9]"},                /* the euro sign would be cut */
        {"[%.6ls]", L"h\u00e9\u20ac", "[h\xC3\xA9\xE2\x82\xAC]"},
        {"[%.0ls]", L"abc", "[]"},
        {"[%ls]", L"", "[]"},
        {"[%ls]", NULL, "[(null)]"},
        {"[%5.1ls]", L"\U0001F600x", "[     ]"},
    };
    for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        int n = snprintf(buf, sizeof buf, cases[i].format, cases[i].text);
        CHECK_STR(buf, cases[i].want);
        CHECK_INT(n, (int)strlen(cases[i].want));
    }
    CHECK_INT(snprintf(buf, sizeof buf, "%lc|%3lc|%-3lc|", (wint_t)0x20AC, (wint_t)L'x', (wint_t)0xE9), 12);
    CHECK_STR(buf, "\xE2\x82\xAC|  x|\xC3\xA9 |");
    CHECK_INT(snprintf(buf, sizeof buf, "a%lcb", (wint_t)0), 3);
    CHECK_MEM(buf, "a\0b", 4);
    /* A precision stops the reading too: this array has no terminator. */
    static const wchar_t unterminated[3] = {L'a', L'b', L'c'};
    CHECK_INT(snprintf(buf, sizeof buf, "%.3ls", unterminated), 3);
    CHECK_STR(buf, "abc");
    /* A cut output keeps the leftmost bytes, as for %s. */
    CHECK_INT(snprintf(buf, 4, "%ls", L"\u20ac\u20ac"), 6);
    CHECK_STR(buf, "\xE2\x82\xAC");

    check_case("printf: a character without a multibyte form");
    static const wchar_t surrogate[] = {L'a', 0xD800, 0};
    errno = 0;
    CHECK_INT(snprintf(buf, sizeof buf, "%ls", surrogate), -1);
    CHECK_INT(errno, EILSEQ);
    errno = 0;
    CHECK_INT(snprintf(buf, sizeof buf, "x%lc", (wint_t)0x110000), -1);
    CHECK_INT(errno, EILSEQ);

    check_case("printf in the C locale");
    setlocale(LC_ALL, "C");
    static const wchar_t bytes[] = {L'a', 0xDFE9, 0};
    CHECK_INT(snprintf(buf, sizeof buf, "%ls", bytes), 2);
    CHECK_STR(buf, "a\xE9");
    CHECK_INT(snprintf(buf, sizeof buf, "%ls", L"\u00e9"), -1);
    setlocale(LC_ALL, "C.UTF-8");

    check_case("scanf %lc and %ls");
    wchar_t w1[8], w2[8];
    wmemset(w1, L'#', 8);
    wmemset(w2, L'#', 8);
    CHECK_INT(sscanf("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC!", "%ls %ls", w1, w2), 2);
    CHECK(wcscmp(w1, L"\u00e9t\u00e9") == 0);
    CHECK(wcscmp(w2, L"\u20ac!") == 0);
    wmemset(w1, L'#', 8);
    CHECK_INT(sscanf("\xF0\x9F\x98\x80 x", "%2lc", w1), 1);
    CHECK(w1[0] == 0x1F600 && w1[1] == L' ' && w1[2] == L'#');
    CHECK_INT(sscanf("\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", "%2ls%lc", w1, w2), 2);
    CHECK(wcscmp(w1, L"\u20ac\u20ac") == 0 && w2[0] == 0x20AC);
    int n = -1;
    CHECK_INT(sscanf("\xC3\xA9\xC3\xA9z", "%*ls%n", &n), 0);
    CHECK_INT(n, 5);
    errno = 0;
    CHECK_INT(sscanf("ok \xC3(", "%ls %ls", w1, w2), 1);
    CHECK_INT(errno, EILSEQ);
    CHECK_INT(sscanf("\xE2\x82", "%lc", w1), 0); /* input ends inside the character */
    CHECK_INT(sscanf("", "%lc", w1), -1);
    CHECK_INT(sscanf("a", "%2lc", w1), -1);

    check_case("white space in a UTF-8 locale: 0xA0 is part of a character");
    char word1[16], word2[16];
    CHECK_INT(sscanf("voil\xC3\xA0 x", "%s %s", word1, word2), 2);
    CHECK_STR(word1, "voil\xC3\xA0");
    CHECK_STR(word2, "x");
    CHECK_INT(sscanf("\xC3\xA0\xC3\xA0", "%ls", w1), 1);
    CHECK(wcscmp(w1, L"\u00e0\u00e0") == 0);
    char *end;
    const char *nbsp = "\xA0" "5";
    CHECK_INT((int)strtol(nbsp, &end, 10), 0);
    CHECK_PTR(end, nbsp);
    CHECK(strtod(nbsp, &end) == 0.0 && end == nbsp);
    setlocale(LC_ALL, "C"); /* the C locale keeps Latin-1's no-break space */
    CHECK_INT((int)strtol(nbsp, &end, 10), 5);
    CHECK_INT(sscanf("a\xA0" "b", "%s", word1), 1);
    CHECK_STR(word1, "a");
    return check_done();
}
