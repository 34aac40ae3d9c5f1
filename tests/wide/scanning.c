/* The wide scanf functions on streams and %l[: a wide scan set takes whole
   multibyte characters, its members and ranges read as characters, and
   the character it turns away is given back whole, so the next read of
   the string or stream starts with it. Under a wide format the byte
   fields, their widths and %n count characters too. */
#include <errno.h>
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

#include "../check.h"

static FILE *reader(const char *bytes) { return fmemopen((void *)bytes, strlen(bytes), "r"); }

int main(void) {
    setlocale(LC_ALL, "C.UTF-8");
    wchar_t word[16], rest[16];
    int number = 0, at = -1;

    check_case("%l[ in sscanf: members, ranges and inversion by character");
    static const struct {
        const char *input, *format;
        int result;
        const wchar_t *taken, *after;
    } sets[] = {
        {"\xC3\xA9\xC3\xA9\xC3\xA8x", "%l[\xC3\xA9]%ls", 2, L"\u00e9\u00e9", L"\u00e8x"},
        {"\xC3\xA8\xC3\xA9-z", "%l[\xC3\xA0-\xC3\xAF-]%ls", 2, L"\u00e8\u00e9-", L"z"},
        {"ab\xE2\x82\xAC" "cd", "%l[^\xE2\x82\xAC]%ls", 2, L"ab", L"\u20accd"},
        {"]]-a", "%l[]-]%ls", 2, L"]]-", L"a"},
        {"\xF0\x9F\x98\x80!", "%l[^!]%ls", 2, L"\U0001F600", L"!"},
        {"\xC3\xA8", "%l[a]%ls", 0, NULL, NULL}, /* no member first: matching failure */
        {"", "%l[a]", EOF, NULL, NULL},
        {"a\xC3", "%l[a\xC3\xA9]", 0, NULL, NULL}, /* the input ends inside a character */
    };
    for (size_t i = 0; i < sizeof sets / sizeof sets[0]; ++i) {
        word[0] = rest[0] = 0;
        CHECK_INT(sscanf(sets[i].input, sets[i].format, word, rest), sets[i].result);
        if (sets[i].taken != NULL) {
            CHECK(wcscmp(word, sets[i].taken) == 0);
            CHECK(wcscmp(rest, sets[i].after) == 0);
        }
    }
    CHECK_INT(sscanf("\xC3\xA9\xC3\xA9\xC3\xA9", "%2l[\xC3\xA9]%n", word, &at), 1); /* width in characters */
    CHECK(wcscmp(word, L"\u00e9\u00e9") == 0);
    CHECK_INT(at, 4);
    CHECK_INT(sscanf("\xC3\xA9z", "%*l[\xC3\xA9]%c", (char *)word), 1);
    CHECK_INT(((char *)word)[0], 'z');

    check_case("%l[ in swscanf");
    CHECK_INT(swscanf(L"\u00e9t\u00e9 d\u2019\u00e9t\u00e9", L"%l[^ ] %l[a-z\u2019]", word, rest), 2);
    CHECK(wcscmp(word, L"\u00e9t\u00e9") == 0);
    CHECK(wcscmp(rest, L"d\u2019") == 0);

    check_case("%l[ on a stream gives the character it turns away back whole");
    FILE *in = reader("\xC3\xA9\xC3\xA9\xE2\x82\xAC" "5");
    CHECK_INT(fscanf(in, "%l[\xC3\xA9]", word), 1);
    CHECK(wcscmp(word, L"\u00e9\u00e9") == 0);
    CHECK_UINT(fgetwc(in), 0x20AC);
    CHECK_INT(fscanf(in, "%d", &number), 1);
    CHECK_INT(number, 5);
    fclose(in);
    in = reader("\xC3\xA9\xE2\x82\xAC" "7");
    CHECK_INT(fscanf(in, "%l[\xC3\xA9]%l[^7]%d", word, rest, &number), 3);
    CHECK(wcscmp(rest, L"\u20ac") == 0);
    CHECK_INT(number, 7);
    fclose(in);

    check_case("fwscanf and vfwscanf read the stream under a wide format");
    in = reader("  42 \xC3\xA9t\xC3\xA9 \xE2\x82\xAC" "9 tail");
    CHECK_INT(fwscanf(in, L"%d %ls \u20ac%d", &number, word, &at), 3);
    CHECK_INT(number, 42);
    CHECK(wcscmp(word, L"\u00e9t\u00e9") == 0);
    CHECK_INT(at, 9);
    CHECK_INT(fwide(in, 0), 1);
    CHECK_INT(fwscanf(in, L"%ls", word), 1);
    CHECK(wcscmp(word, L"tail") == 0);
    CHECK_INT(fwscanf(in, L"%d", &number), EOF);
    fclose(in);
    in = reader("5");
    errno = 0;
    CHECK_INT(fwscanf(in, L"%d\xD800", &number), EOF); /* a format without a UTF-8 form */
    CHECK_INT(errno, EILSEQ);
    fclose(in);

    check_case("wide scanf widths and %n count characters, %c and %[ take whole ones");
    char bytes[32], more[32];
    int end = -1;
    memset(bytes, 0, sizeof bytes);
    CHECK_INT(swscanf(L"\u00e9t\u00e9 x", L"%2s%s%n", bytes, more, &at), 2);
    CHECK_STR(bytes, "\xC3\xA9t");
    CHECK_STR(more, "\xC3\xA9");
    CHECK_INT(at, 3);
    /* Input that ends inside a %c field is an input failure, as in sscanf. */
    CHECK_INT(swscanf(L"\u00e9\u00e9", L"%3c", bytes), EOF);
    in = reader("\xC3\xA9\xE2\x82\xAC\xC3\xA8,9");
    CHECK_INT(fwscanf(in, L"%2[^,]%n%[^,],%d%n", bytes, &at, more, &number, &end), 3);
    CHECK_STR(bytes, "\xC3\xA9\xE2\x82\xAC");
    CHECK_STR(more, "\xC3\xA8");
    CHECK_INT(at, 2);
    CHECK_INT(number, 9);
    CHECK_INT(end, 5);
    fclose(in);
    /* A byte scan set tests whole characters and gives the one it turns
       away back whole. */
    in = reader("\xC3\xA9\xC3\xA8x");
    CHECK_INT(fwscanf(in, L"%[\u00e9]", bytes), 1);
    CHECK_STR(bytes, "\xC3\xA9");
    CHECK_UINT(fgetwc(in), 0xE8);
    fclose(in);
    in = reader("\xF0\x9F\x98\x80 \xC3\xA9z");
    memset(bytes, 0, sizeof bytes);
    CHECK_INT(fwscanf(in, L"%3c%n", bytes, &at), 1);
    CHECK_STR(bytes, "\xF0\x9F\x98\x80 \xC3\xA9");
    CHECK_INT(at, 3);
    CHECK_UINT(fgetwc(in), L'z');
    fclose(in);

    check_case("wscanf reads stdin");
    char path[] = "/tmp/keel-wscanf-XXXXXX";
    int fd = mkstemp(path);
    CHECK(fd >= 0);
    CHECK_INT((int)write(fd, "\xC3\xBC" "ber 12\n", 9), 9);
    close(fd);
    CHECK(freopen(path, "r", stdin) == stdin);
    CHECK_INT(wscanf(L"%l[^ ] %d", word, &number), 2);
    CHECK(wcscmp(word, L"\u00fcber") == 0);
    CHECK_INT(number, 12);
    CHECK_UINT(getwchar(), L'\n');
    unlink(path);
    return check_done();
}
