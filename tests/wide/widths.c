/* The wide printf functions count field widths, precisions, %n and their
   result in wide characters, not in bytes of the UTF-8 text. The expected
   outputs are the host glibc's (swprintf in C.UTF-8; host/wide_check.cpp
   compares the engine with it at every build). */
#include <errno.h>
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

#include "../check.h"

/* A negative result fails even if buf happens to hold the expected text. */
static void check_wide(const wchar_t *got, int result, const wchar_t *expected) {
    CHECK_INT(result, (int)wcslen(expected));
    CHECK(result >= 0 && wcscmp(got, expected) == 0);
}

int main(void) {
    setlocale(LC_ALL, "C.UTF-8");
    wchar_t buf[32];

    check_case("swprintf: widths and precisions of text count characters");
    /* A width of 5 pads é with four spaces, counting it as one character rather than its two
       bytes. */
    check_wide(buf, swprintf(buf, 32, L"%5ls|%-5ls|", L"\u00e9", L"\u20ac"),
               L"    \u00e9|\u20ac    |");
    check_wide(buf, swprintf(buf, 32, L"%.1ls|%.2ls|%.0ls|", L"\u00e9a", L"\U0001F600\u00e9x", L"\u00e9"),
               L"\u00e9|\U0001F600\u00e9||");
    /* %s turns the bytes into characters first. Precision 2 keeps € and é, and width 4 adds two
       spaces. */
    check_wide(buf, swprintf(buf, 32, L"%5s|%-4.2s|", "\xC3\xA9", "\xE2\x82\xAC\xC3\xA9xyz"),
               L"    \u00e9|\u20ac\u00e9  |");
    check_wide(buf, swprintf(buf, 32, L"%3lc|%-3lc|", (wint_t)0x20AC, (wint_t)0xE9),
               L"  \u20ac|\u00e9  |");
    /* Literal é and € in the format count as characters too. %* takes the width 4 from the
       arguments, before the string. */
    check_wide(buf, swprintf(buf, 32, L"\u00e9\u20ac%5d|%*ls|", 42, 4, L"\u00e9\u00e8"),
               L"\u00e9\u20ac   42|  \u00e9\u00e8|");

    check_case("swprintf: %s stops at its precision, refuses what is not UTF-8");
    /* The 0xFF byte lies past the precision and is never converted, so the call succeeds. */
    check_wide(buf, swprintf(buf, 32, L"%.1s|", "a\xFF"), L"a|");
    errno = 0;
    CHECK_INT(swprintf(buf, 32, L"%s|", "\xC3"), -1); /* cut by its terminator */
    CHECK_INT(errno, EILSEQ);
    CHECK_INT(swprintf(buf, 32, L"%c", 0xE9), -1); /* no character in UTF-8 */

    check_case("swprintf: the room is counted in wide characters");
    /* Two characters plus the terminator fit in 3 slots. Two slots do not, so the next call gives
       -1. */
    CHECK_INT(swprintf(buf, 3, L"%ls", L"\u00e9\u00e9"), 2);
    CHECK_INT(swprintf(buf, 2, L"%ls", L"\u00e9\u00e9"), -1);
    /* Padding to 5 needs 6 slots. */
    CHECK_INT(swprintf(buf, 3, L"%5ls", L"\u00e9"), -1);
    check_wide(buf, swprintf(buf, 6, L"%5ls", L"\u00e9"), L"    \u00e9");

    check_case("%n counts wide characters");
    int at[2] = {-1, -1};
    /* at[0] counts é, é, €, and the emoji as one character: 4. Then "|", é, x bring at[1] to 7. */
    CHECK_INT(swprintf(buf, 32, L"\u00e9\u00e9%ls%n|%s%n", L"\u20ac\U0001F600", &at[0], "\xC3\xA9x", &at[1]), 7);
    CHECK_INT(at[0], 4);
    CHECK_INT(at[1], 7);

    check_case("fwprintf: the same widths on a stream, its result in characters");
    char *data = NULL;
    size_t size = 0;
    FILE *out = open_memstream(&data, &size);
    int n = -1;
    /* Characters written: "   é" 4 + "|" 1 + "€  " 3 + "|" 1 = 9, though the stream receives more
       bytes than that. */
    CHECK_INT(fwprintf(out, L"%4ls|%-3s|%n", L"\u00e9", "\xE2\x82\xAC", &n), 9);
    CHECK_INT(n, 9);
    fclose(out);
    CHECK_STR(data, "   \xC3\xA9|\xE2\x82\xAC  |");
    free(data);

    check_case("the C locale: every byte is a character");
    setlocale(LC_ALL, "C");
    /* Here each byte of %s becomes its own wide character, 0xDF00 plus the byte. Width 4 pads
       those two characters with two spaces, and .1 keeps one. */
    check_wide(buf, swprintf(buf, 32, L"%4s|%.1s|", "\xC3\xA9", "\xC3\xA9"), L"  \xDFC3\xDFA9|\xDFC3|");
    return check_done();
}
