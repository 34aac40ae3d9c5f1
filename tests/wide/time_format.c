/* wcsftime: strftime's conversions under a wide format, counted and
   bounded in wide characters, including results longer than its first
   byte buffer. */
#include <locale.h>
#include <string.h>
#include <time.h>
#include <wchar.h>

#include "../check.h"

int main(void) {
    setlocale(LC_ALL, "C.UTF-8");
    struct tm tm;
    memset(&tm, 0, sizeof tm);
    /* tm_year counts from 1900 and tm_mon from 0, so 124 and 1 mean 2024 and February. %A is taken
       from tm_wday as set here. */
    tm.tm_year = 124; /* Thursday 29 February 2024, 13:05 */
    tm.tm_mon = 1;
    tm.tm_mday = 29;
    tm.tm_hour = 13;
    tm.tm_min = 5;
    tm.tm_wday = 4;
    tm.tm_yday = 59;
    wchar_t buf[512];

    check_case("wcsftime: conversions and wide text of the format");
    /* The count is "2024-02-29 " 11 + é 1 + space 1 + "13:05" 5 + space 1 + "Thursday" 8 = 27. */
    CHECK_UINT(wcsftime(buf, 64, L"%Y-%m-%d \u00e9 %H:%M %A", &tm), 27);
    CHECK(wcscmp(buf, L"2024-02-29 \u00e9 13:05 Thursday") == 0);

    check_case("wcsftime: the room counts wide characters with the terminator");
    CHECK_UINT(wcsftime(buf, 5, L"\u20ac\u20ac%d", &tm), 4); /* 8 bytes, 4 characters */
    CHECK(wcscmp(buf, L"\u20ac\u20ac29") == 0);
    /* 4 characters plus the terminator need 5 slots, so 4 slots give 0. */
    CHECK_UINT(wcsftime(buf, 4, L"\u20ac\u20ac%d", &tm), 0);
    CHECK_UINT(wcsftime(buf, 28, L"%Y-%m-%d \u00e9 %H:%M %A", &tm), 27);
    /* 27 characters need 28 slots. With 27 the result is 0, and the test expects an empty string. */
    CHECK_UINT(wcsftime(buf, 27, L"%Y-%m-%d \u00e9 %H:%M %A", &tm), 0);
    CHECK_UINT(buf[0], 0);

    check_case("wcsftime: a result longer than the first buffer");
    wchar_t format[96];
    /* The format holds 40 copies of %A, each "Thursday" of 8 characters, so the result is 320 and
       the last copy starts at 312. */
    for (int i = 0; i < 40; ++i) wcscpy(format + 2 * i, L"%A");
    CHECK_UINT(wcsftime(buf, 512, format, &tm), 320);
    CHECK(wcsncmp(buf + 312, L"Thursday", 9) == 0);
    /* 320 slots leave no room for the terminator. */
    CHECK_UINT(wcsftime(buf, 320, format, &tm), 0);

    check_case("wcsftime: nothing to write, or a format without a multibyte form");
    /* An empty result also reports 0. */
    CHECK_UINT(wcsftime(buf, 8, L"", &tm), 0);
    CHECK_UINT(wcsftime(buf, 8, L"\xD800%d", &tm), 0);

    check_case("wcsftime in the C locale");
    setlocale(LC_ALL, "C");
    /* %e pads a one-digit day with a space. 29 needs no padding, so the result is 6. */
    CHECK_UINT(wcsftime(buf, 16, L"%b %e", &tm), 6);
    CHECK(wcscmp(buf, L"Feb 29") == 0);
    return check_done();
}
