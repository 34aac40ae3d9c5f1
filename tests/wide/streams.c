/* Wide streams and wide formatting: characters written and read as UTF-8
   bytes, a broken character read back as EILSEQ with the breaking byte
   left for the next read, ungetwc of a multibyte character, fgetws's line
   rule, orientation, and swprintf/swscanf. */
#include <errno.h>
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

#include "../check.h"

/* fmemopen gets the string's bytes without its terminator, so reads end at the last byte. The cast
   only drops const to match fmemopen's void * parameter. */
static FILE *reader(const char *bytes) { return fmemopen((void *)bytes, strlen(bytes), "r"); }

int main(void) {
    setlocale(LC_ALL, "C.UTF-8");

    check_case("fputwc, fputws, fwprintf write UTF-8");
    char *data = NULL;
    size_t size = 0;
    /* open_memstream only sets data and size on fflush or fclose, so the text is checked after the
       fclose below. */
    FILE *out = open_memstream(&data, &size);
    /* A mode of 0 only queries the orientation. A fresh stream reports 0, and the first fputwc
       makes it wide. */
    CHECK_INT(fwide(out, 0), 0);
    CHECK_UINT(fputwc(0x20AC, out), 0x20AC);
    CHECK_UINT(putwc(L'x', out), L'x');
    CHECK_INT(fputws(L"\u00e9\U0001F600\n", out), 0);
    CHECK_INT(fwide(out, -1), 1); /* already wide: stays so */
    /* The result counts wide characters: "42" 2, space 1, ü 1, "|" 1, ö 1, "|" 1, α 1 = 8. The two
       bytes passed to %s become one character. */
    CHECK_INT(fwprintf(out, L"%d %ls|%s|%lc", 42, L"\u00fc", "\xC3\xB6", (wint_t)0x3B1), 8);
    errno = 0;
    /* 0xD800 is a lone surrogate with no UTF-8 form, so no bytes for it appear in the expected
       data. */
    CHECK_UINT(fputwc(0xD800, out), WEOF);
    CHECK_INT(errno, EILSEQ);
    fclose(out);
    CHECK_STR(data, "\xE2\x82\xAC" "x\xC3\xA9\xF0\x9F\x98\x80\n42 \xC3\xBC|\xC3\xB6|\xCE\xB1");
    free(data);

    check_case("fgetwc and getwc read characters whole");
    FILE *in = reader("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    CHECK_UINT(fgetwc(in), L'a');
    /* Reading the first wide character already made the stream wide. */
    CHECK_INT(fwide(in, 0), 1);
    CHECK_UINT(getwc(in), 0xE9);
    CHECK_UINT(fgetwc(in), 0x20AC);
    CHECK_UINT(fgetwc(in), 0x1F600);
    CHECK_UINT(fgetwc(in), WEOF);
    /* Plain end of input sets only the end-of-file flag, unlike the EILSEQ reads below, which set
       the error flag. */
    CHECK(feof(in) && !ferror(in));
    fclose(in);

    check_case("a broken character: EILSEQ, the breaking byte comes next");
    in = reader("\xC3" "A\xFF" "b\xE2\x82");
    errno = 0;
    /* 0xC3 opens a two-byte character, but 'A' cannot continue it. The read fails and leaves 'A'
       to be read next. */
    CHECK_UINT(fgetwc(in), WEOF);
    CHECK_INT(errno, EILSEQ);
    CHECK(ferror(in));
    /* The error flag is cleared before each following read, so each result reflects that read
       alone. */
    clearerr(in);
    CHECK_UINT(fgetwc(in), L'A');
    CHECK_UINT(fgetwc(in), WEOF); /* 0xFF is never a character */
    clearerr(in);
    CHECK_UINT(fgetwc(in), L'b');
    errno = 0;
    CHECK_UINT(fgetwc(in), WEOF); /* ends inside a character */
    CHECK_INT(errno, EILSEQ);
    fclose(in);

    check_case("ungetwc of a multibyte character");
    in = reader("z");
    /* The pushed-back character has a three-byte form. It still comes back whole, ahead of the
       stream's own 'z'. */
    CHECK_UINT(ungetwc(0x20AC, in), 0x20AC);
    CHECK_UINT(fgetwc(in), 0x20AC);
    CHECK_UINT(fgetwc(in), L'z');
    /* Pushing back WEOF fails and leaves the stream as it was. */
    CHECK_UINT(ungetwc(WEOF, in), WEOF);
    fclose(in);

    check_case("fgetws: up to and with the newline, n - 1 characters");
    in = reader("\xC3\xA9t\xC3\xA9\nhiver\n\xE2\x82\xAC");
    wchar_t line[16];
    CHECK_PTR(fgetws(line, 16, in), line);
    CHECK(wcscmp(line, L"\u00e9t\u00e9\n") == 0);
    /* With n = 4 there is room for 3 characters plus the terminator, so "er\n" stays for the next
       call. */
    CHECK_PTR(fgetws(line, 4, in), line);
    CHECK(wcscmp(line, L"hiv") == 0);
    CHECK_PTR(fgetws(line, 16, in), line);
    CHECK(wcscmp(line, L"er\n") == 0);
    /* The last line has no newline and is returned at end of input. The next call reads nothing
       and returns NULL. */
    CHECK_PTR(fgetws(line, 16, in), line);
    CHECK(wcscmp(line, L"\u20ac") == 0);
    CHECK_PTR(fgetws(line, 16, in), NULL);
    fclose(in);

    check_case("fwide on a fresh stream");
    in = reader("x");
    /* A negative mode makes an unoriented stream byte-oriented. The later request for wide
       orientation cannot change that. */
    CHECK_INT(fwide(in, -5), -1);
    CHECK_INT(fwide(in, 1), -1);
    fclose(in);

    check_case("swprintf and swscanf");
    wchar_t buf[16];
    /* The result counts wide characters: é, t, é, =, 7, € = 6. */
    CHECK_INT(swprintf(buf, 16, L"%ls=%d%lc", L"\u00e9t\u00e9", 7, (wint_t)0x20AC), 6);
    CHECK(wcscmp(buf, L"\u00e9t\u00e9=7\u20ac") == 0);
    CHECK_INT(swprintf(buf, 4, L"%s", "abcd"), -1); /* needs 5 with the terminator */
    /* The test expects the cut output to be terminated in the last of the 4 slots. */
    CHECK_INT(buf[3], 0);
    CHECK_INT(swprintf(buf, 5, L"%s", "abcd"), 4);
    CHECK_INT(swprintf(buf, 16, L"\xD800"), -1);   /* a format without a UTF-8 form */
    int number = 0;
    wchar_t word[8];
    /* A space in the format matches any amount of white space, and %d skips the leading blanks
       itself. */
    CHECK_INT(swscanf(L"  42 \u00e9t\u00e9", L"%d %ls", &number, word), 2);
    CHECK_INT(number, 42);
    CHECK(wcscmp(word, L"\u00e9t\u00e9") == 0);
    /* Empty input before any conversion gives EOF, not 0. */
    CHECK_INT(swscanf(L"", L"%d", &number), EOF);
    return check_done();
}
