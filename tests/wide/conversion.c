/* Multibyte conversion: strict UTF-8 in a UTF-8 locale (every kind of
   ill-formed sequence refused at the right byte), the C locale's byte
   mapping, characters arriving in pieces, the string conversions' stops
   and end pointers, the ISO forms and <uchar.h>. */
#include <errno.h>
#include <limits.h>
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <uchar.h>
#include <wchar.h>

#include "../check.h"

/* Each row gives n bytes to mbrtowc from a fresh state: the result is the bytes used, 0 for the
   null character, (size_t)-2 when the bytes begin a character and end before it does, and
   (size_t)-1 for an ill-formed sequence. */
static const struct {
    const char *bytes;
    size_t n;         /* bytes offered */
    size_t result;    /* mbrtowc's result */
    /* Compared only when the result is at most 4, that is when a character or the null was stored. */
    unsigned wanted;  /* the character, when one is finished */
} utf8_cases[] = {
    {"A", 1, 1, 'A'},
    {"", 1, 0, 0},
    {"\x7F", 1, 1, 0x7F},
    {"\xC2\x80", 2, 2, 0x80},
    {"\xDF\xBF", 2, 2, 0x7FF},
    {"\xE0\xA0\x80", 3, 3, 0x800},
    {"\xED\x9F\xBF", 3, 3, 0xD7FF},
    {"\xEE\x80\x80", 3, 3, 0xE000},
    {"\xEF\xBF\xBF", 3, 3, 0xFFFF},
    {"\xF0\x90\x80\x80", 4, 4, 0x10000},
    {"\xF4\x8F\xBF\xBF", 4, 4, 0x10FFFF},
    {"\xE2\x82\xAC" "x", 4, 3, 0x20AC},   /* stops after the character */
    {"\xC2", 1, (size_t)-2, 0},           /* pieces */
    {"\xF0\x9F\x98", 3, (size_t)-2, 0},
    {"\x80", 1, (size_t)-1, 0},           /* lone continuation */
    {"\xBF", 1, (size_t)-1, 0},
    {"\xC0\x80", 2, (size_t)-1, 0},       /* overlong forms */
    {"\xC1\xBF", 2, (size_t)-1, 0},
    {"\xE0\x80\x80", 3, (size_t)-1, 0},
    {"\xE0\x9F\xBF", 3, (size_t)-1, 0},
    {"\xF0\x80\x80\x80", 4, (size_t)-1, 0},
    {"\xF0\x8F\xBF\xBF", 4, (size_t)-1, 0},
    {"\xED\xA0\x80", 3, (size_t)-1, 0},   /* surrogates */
    {"\xED\xBF\xBF", 3, (size_t)-1, 0},
    {"\xF4\x90\x80\x80", 4, (size_t)-1, 0}, /* above U+10FFFF */
    {"\xF5\x80\x80\x80", 4, (size_t)-1, 0},
    {"\xFE", 1, (size_t)-1, 0},
    {"\xFF", 1, (size_t)-1, 0},
    {"\xC2" "A", 2, (size_t)-1, 0},       /* continuation missing */
    {"\xE2\x82" "A", 3, (size_t)-1, 0},
    {"\xE2\x82\xC2", 3, (size_t)-1, 0},
    {"\xC2", 0, (size_t)-2, 0},           /* nothing offered */
};

static void check_utf8_decoding(void) {
    check_case("mbrtowc in C.UTF-8, all at once and byte by byte");
    for (unsigned i = 0; i < sizeof utf8_cases / sizeof utf8_cases[0]; i++) {
        mbstate_t state;
        memset(&state, 0, sizeof state);
        /* A value no row expects, so a stored character is told apart from whatever was left in
           wc. */
        wchar_t wc = 0xDEAD;
        errno = 0;
        size_t got = mbrtowc(&wc, utf8_cases[i].bytes, utf8_cases[i].n, &state);
        CHECK_UINT(got, utf8_cases[i].result);
        if (got == (size_t)-1) CHECK_INT(errno, EILSEQ);
        if (got <= 4) CHECK_UINT(wc, utf8_cases[i].wanted);
        /* Only a started, unfinished character leaves the state non-initial; the row offering no
           bytes keeps it initial, and after an error it must be initial too. */
        if (got == (size_t)-2 && utf8_cases[i].n > 0) CHECK(!mbsinit(&state));
        else CHECK(mbsinit(&state));

        /* The same bytes one at a time: -2 until the last, then 1. */
        if (got != (size_t)-1 && got != 0 && got <= 4) {
            /* Replayed byte by byte only for rows that finish a non-null character; e.g.
               "\xE2\x82\xAC" gives -2, -2, then 1 for the last byte, with wc 0x20AC. */
            memset(&state, 0, sizeof state);
            for (size_t k = 0; k + 1 < got; k++)
                CHECK_UINT(mbrtowc(&wc, utf8_cases[i].bytes + k, 1, &state), (size_t)-2);
            CHECK_UINT(mbrtowc(&wc, utf8_cases[i].bytes + got - 1, 1, &state), 1);
            CHECK_UINT(wc, utf8_cases[i].wanted);
            /* With a NULL state mbrlen uses its own internal state, which must be initial at this
               point. */
            CHECK_UINT(mbrlen(utf8_cases[i].bytes, got, NULL), got);
        }
    }

    check_case("a piece left unfinished, then a null s");
    mbstate_t state;
    memset(&state, 0, sizeof state);
    /* Two of the euro sign's three bytes leave the state in mid-character. */
    CHECK_UINT(mbrtowc(NULL, "\xE2\x82", 2, &state), (size_t)-2);
    errno = 0;
    /* A null s works like converting an empty string from the state: the unfinished piece gives
       EILSEQ and the state is reset, so the next such call returns 0. */
    CHECK_UINT(mbrtowc(NULL, NULL, 0, &state), (size_t)-1);
    CHECK_INT(errno, EILSEQ);
    CHECK(mbsinit(&state));
    CHECK_UINT(mbrtowc(NULL, NULL, 0, &state), 0);
    CHECK(mbsinit(NULL));
}

static void check_utf8_encoding(void) {
    static const struct {
        unsigned wc;
        /* Surrogates and values above 0x10FFFF have no UTF-8 form. */
        const char *bytes; /* NULL: EILSEQ */
    } cases[] = {
        {0, ""},      {'z', "z"},       {0x80, "\xC2\x80"},   {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},        {0xD7FF, "\xED\x9F\xBF"}, {0xD800, NULL},
        {0xDFFF, NULL}, {0xDF80, NULL}, {0xE000, "\xEE\x80\x80"}, {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},  {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0x110000, NULL}, {0x7FFFFFFF, NULL}, {0xFFFFFFFF, NULL},
    };
    check_case("wcrtomb in C.UTF-8");
    for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        char buf[8];
        /* Filled with '#' so CHECK_MEM sees only what wcrtomb wrote. */
        memset(buf, '#', sizeof buf);
        errno = 0;
        size_t got = wcrtomb(buf, (wchar_t)cases[i].wc, NULL);
        if (cases[i].bytes == NULL) {
            CHECK_UINT(got, (size_t)-1);
            CHECK_INT(errno, EILSEQ);
        } else {
            size_t want = strlen(cases[i].bytes);
            /* The null character is written as one zero byte, though strlen of "" is 0. */
            if (want == 0) want = 1;
            CHECK_UINT(got, want);
            CHECK_MEM(buf, cases[i].bytes, want);
            /* wctomb must agree with wcrtomb on the byte count. */
            CHECK_INT(wctomb(buf, (wchar_t)cases[i].wc), (int)want);
        }
    }
    CHECK_UINT(wcrtomb(NULL, 0x10FFFF, NULL), 1); /* a null s only resets */
    /* With a null s wctomb, mblen and mbtowc report whether the encoding has shift states, which
       UTF-8 has not. */
    CHECK_INT(wctomb(NULL, L'x'), 0);
    CHECK_INT(mblen(NULL, 0), 0);
    CHECK_INT(mbtowc(NULL, NULL, 0), 0);
}

static void check_iso_forms(void) {
    check_case("mblen, mbtowc: an unfinished character is invalid");
    wchar_t wc;
    CHECK_INT(mblen("\xE2\x82\xAC", 3), 3);
    /* The ISO forms have no "unfinished" result, so two bytes of a three-byte character give -1. */
    CHECK_INT(mblen("\xE2\x82\xAC", 2), -1);
    CHECK_INT(mblen("", 1), 0);
    /* Only the first character is taken: the two bytes of U+00E9. */
    CHECK_INT(mbtowc(&wc, "\xC3\xA9t\xC3\xA9", 5), 2);
    CHECK_UINT(wc, 0xE9);
    errno = 0;
    CHECK_INT(mbtowc(&wc, "\xC3", 1), -1);
    CHECK_INT(errno, EILSEQ);

    check_case("mbstowcs and wcstombs");
    wchar_t wide[8];
    /* Characters of 1, 2, 3 and 4 bytes; with room for 8 the terminator is stored as wide[4] but
       not counted. */
    CHECK_UINT(mbstowcs(wide, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", 8), 4);
    CHECK_UINT(wide[0], 'a');
    CHECK_UINT(wide[1], 0xE9);
    CHECK_UINT(wide[2], 0x20AC);
    CHECK_UINT(wide[3], 0x1F600);
    CHECK_UINT(wide[4], 0);
    /* With a null destination the bound is ignored and the characters are counted. */
    CHECK_UINT(mbstowcs(NULL, "a\xC3\xA9\xE2\x82\xAC", 0), 3);
    /* "\xC0\x80" is an overlong form and stops the whole conversion. */
    CHECK_UINT(mbstowcs(wide, "ab\xC0\x80", 8), (size_t)-1);
    char narrow[16];
    static const wchar_t text[] = {'a', 0xE9, 0x20AC, 0x1F600, 0};
    /* Bytes written without the terminator: 1 + 2 + 3 + 4 = 10. */
    CHECK_UINT(wcstombs(narrow, text, sizeof narrow), 10);
    CHECK_STR(narrow, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    CHECK_UINT(wcstombs(NULL, text, 0), 10);
    memset(narrow, '#', sizeof narrow);
    /* Only whole characters: the euro sign does not fit in the last two. */
    CHECK_UINT(wcstombs(narrow, text, 5), 3);
    /* 'a' and U+00E9 fill 3 bytes; the euro sign would need 3 more but 2 remain, so the last two
       keep their '#'. */
    CHECK_MEM(narrow, "a\xC3\xA9##", 5);
}

static void check_string_conversion(void) {
    check_case("mbsrtowcs: stops, end pointers, the length bound");
    const char *src = "x\xC3\xA9y";
    const char *p = src;
    wchar_t wide[8];
    mbstate_t state;
    memset(&state, 0, sizeof state);
    /* A bound of 2 wide characters stops after 'x' and U+00E9, leaving p on 'y' at byte 3. */
    CHECK_UINT(mbsrtowcs(wide, &p, 2, &state), 2);
    CHECK_PTR(p, src + 3);
    CHECK_UINT(mbsrtowcs(wide, &p, 8, &state), 1);
    /* Reaching the terminator stores it, does not count it and sets p to NULL. */
    CHECK_PTR(p, NULL);
    CHECK_UINT(wide[0], 'y');
    CHECK_UINT(wide[1], 0);
    p = "ok\xFFno";
    errno = 0;
    /* "ok" is converted, then the byte 0xFF is refused and p is left on it. */
    CHECK_UINT(mbsrtowcs(wide, &p, 8, &state), (size_t)-1);
    CHECK_INT(errno, EILSEQ);
    CHECK_INT(*p, (char)0xFF); /* at the offending byte */
    const char *cut = "ok\xE2\x82X";
    p = cut;
    /* The piece "\xE2\x82" is followed by 'X', which makes the sequence ill-formed; the state is
       back to initial afterwards. */
    CHECK_UINT(mbsrtowcs(wide, &p, 8, &state), (size_t)-1);
    CHECK_PTR(p, cut + 2); /* just past the last character converted */
    CHECK(mbsinit(&state));

    check_case("mbsnrtowcs: a character cut by nms waits in the state");
    const char *euro = "\xE2\x82\xAC!";
    p = euro;
    memset(&state, 0, sizeof state);
    /* Measuring leaves the state alone. */
    CHECK_UINT(mbsnrtowcs(NULL, &p, 2, 8, &state), 0);
    CHECK(mbsinit(&state));
    CHECK_PTR(p, euro);
    /* nms of 2 offers two of the euro sign's three bytes: nothing is stored, p moves past both and
       the state holds the piece. */
    CHECK_UINT(mbsnrtowcs(wide, &p, 2, 8, &state), 0);
    CHECK_PTR(p, euro + 2);
    CHECK(!mbsinit(&state));
    /* The held piece is finished by the next byte, then '!' and the terminator follow, leaving p
       NULL. */
    CHECK_UINT(mbsnrtowcs(wide, &p, 8, 8, &state), 2);
    CHECK_UINT(wide[0], 0x20AC);
    CHECK_UINT(wide[1], '!');
    CHECK_PTR(p, NULL);

    check_case("wcsrtombs and wcsnrtombs");
    static const wchar_t text[] = {0x20AC, 'b', 0xD800, 0};
    const wchar_t *w = text;
    char out[16];
    CHECK_UINT(wcsrtombs(out, &w, 2, NULL), 0); /* the first character needs 3 */
    CHECK_PTR(w, text);
    /* At most 2 wide characters: 3 bytes for the euro sign plus 'b' make 4, leaving w on the
       surrogate. */
    CHECK_UINT(wcsnrtombs(out, &w, 2, 16, NULL), 4);
    CHECK_PTR(w, text + 2);
    CHECK_MEM(out, "\xE2\x82\xAC" "b", 4);
    errno = 0;
    /* The lone surrogate 0xD800 has no form, so w stays on it. */
    CHECK_UINT(wcsrtombs(out, &w, 16, NULL), (size_t)-1);
    CHECK_INT(errno, EILSEQ);
    CHECK_PTR(w, text + 2);
    w = text;
    CHECK_UINT(wcsrtombs(NULL, &w, 0, NULL), (size_t)-1); /* measuring also meets the surrogate */
}

static void check_uchar(void) {
    check_case("mbrtoc16: a pair for a character above U+FFFF");
    mbstate_t state;
    memset(&state, 0, sizeof state);
    char16_t unit;
    /* All 4 bytes are used but U+1F600 comes out as two units: the high surrogate now, the low one
       kept in the state. */
    CHECK_UINT(mbrtoc16(&unit, "\xF0\x9F\x98\x80", 4, &state), 4);
    CHECK_UINT(unit, 0xD83D);
    CHECK(!mbsinit(&state));
    /* The kept unit is handed out with (size_t)-3, reading no bytes. */
    CHECK_UINT(mbrtoc16(&unit, "", 0, &state), (size_t)-3);
    CHECK_UINT(unit, 0xDE00);
    CHECK(mbsinit(&state));
    CHECK_UINT(mbrtoc16(&unit, "\xC3\xA9", 2, &state), 2);
    CHECK_UINT(unit, 0xE9);

    check_case("c16rtomb: a pair makes one character");
    char out[8];
    /* A high surrogate writes nothing and waits in the state for its low half. */
    CHECK_UINT(c16rtomb(out, 0xD83D, &state), 0);
    CHECK_UINT(c16rtomb(out, 0xDE00, &state), 4);
    CHECK_MEM(out, "\xF0\x9F\x98\x80", 4);
    CHECK_UINT(c16rtomb(out, 0x20AC, &state), 3);
    errno = 0;
    CHECK_UINT(c16rtomb(out, 0xDE00, &state), (size_t)-1); /* a low half alone */
    CHECK_INT(errno, EILSEQ);
    CHECK_UINT(c16rtomb(out, 0xD83D, &state), 0);
    /* A pending high half followed by a unit that is not a low half gives -1 and resets the state. */
    CHECK_UINT(c16rtomb(out, 'a', &state), (size_t)-1);   /* high half, no low one */
    CHECK(mbsinit(&state));

    check_case("mbrtoc32, c32rtomb");
    char32_t c32;
    /* A NULL state uses the function's own internal state. */
    CHECK_UINT(mbrtoc32(&c32, "\xF4\x8F\xBF\xBF", 4, NULL), 4);
    CHECK_UINT(c32, 0x10FFFF);
    CHECK_UINT(c32rtomb(out, 0x1F600, NULL), 4);
    CHECK_MEM(out, "\xF0\x9F\x98\x80", 4);
    /* Above U+10FFFF there is no encoding. */
    CHECK_UINT(c32rtomb(out, 0x110000, NULL), (size_t)-1);
}

static void check_c_locale(void) {
    check_case("the C locale: every byte is a character");
    setlocale(LC_ALL, "C");
    CHECK_INT((int)MB_CUR_MAX, 1);
    for (int byte = 0; byte < 256; byte++) {
        char b = (char)byte;
        wchar_t wc = 0;
        /* Bytes below 0x80 map to themselves and the rest to 0xDF00 plus the byte, e.g. 0xC3 to
           0xDFC3; every mapped value goes back to its byte. */
        unsigned want = byte < 0x80 ? (unsigned)byte : 0xDF00u + (unsigned)byte;
        /* Byte 0 is the null character, for which mbrtowc returns 0. */
        CHECK_UINT(mbrtowc(&wc, &b, 1, NULL), byte == 0 ? 0 : 1);
        CHECK_UINT(wc, want);
        CHECK_UINT(btowc(byte), want);
        CHECK_INT(wctob(want), byte);
        char back = 0;
        CHECK_UINT(wcrtomb(&back, (wchar_t)want, NULL), 1);
        CHECK_INT((unsigned char)back, byte);
    }
    CHECK_UINT(btowc(EOF), WEOF);
    CHECK_INT(wctob(WEOF), EOF);
    char out[4];
    /* None of these values is below 0x80 or in 0xDF80 to 0xDFFF, so none has a byte in the C
       locale. */
    static const unsigned no_byte[] = {0x80, 0xE9, 0x20AC, 0xDF7F, 0xE000, 0x10FFFF};
    for (unsigned i = 0; i < sizeof no_byte / sizeof no_byte[0]; i++) {
        errno = 0;
        CHECK_UINT(wcrtomb(out, (wchar_t)no_byte[i], NULL), (size_t)-1);
        CHECK_INT(errno, EILSEQ);
        CHECK_INT(wctob(no_byte[i]), EOF);
    }
    wchar_t wide[4];
    /* The two bytes of U+00E9 in UTF-8 are two characters here. */
    CHECK_UINT(mbstowcs(wide, "\xC3\xA9", 4), 2);
    CHECK_UINT(wide[0], 0xDFC3);
    CHECK_UINT(wide[1], 0xDFA9);

    check_case("btowc and wctob in C.UTF-8");
    setlocale(LC_ALL, "C.UTF-8");
    CHECK_UINT(btowc('a'), 'a');
    /* In C.UTF-8 a byte of 0x80 or more is no character by itself, and the C locale's mapped
       values such as 0xDFE9 have no byte either. */
    CHECK_UINT(btowc(0x80), WEOF);
    CHECK_UINT(btowc(0xFF), WEOF);
    CHECK_INT(wctob(0xE9), EOF);
    CHECK_INT(wctob(0xDFE9), EOF);
    CHECK_INT(wctob('~'), '~');
}

int main(void) {
    CHECK_INT(MB_LEN_MAX, 4);
    /* C.UTF-8 serves every check but check_c_locale, which switches to "C" and back. */
    setlocale(LC_ALL, "C.UTF-8");
    check_utf8_decoding();
    check_utf8_encoding();
    check_iso_forms();
    check_string_conversion();
    check_uchar();
    check_c_locale();
    return check_done();
}
