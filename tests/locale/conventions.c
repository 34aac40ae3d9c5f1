/* localeconv, nl_langinfo and the _l forms, which every keel locale
   answers with the C locale's values; strcoll and strxfrm are byte order. */
#include <ctype.h>
#include <langinfo.h>
#include <limits.h>
#include <locale.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "../check.h"

int main(void) {
    /* Both rounds expect the same values, so a locale named en_US.UTF-8 must answer every question
       below exactly as the C locale does. */
    for (int round = 0; round < 2; round++) {
        setlocale(LC_ALL, round == 0 ? "C" : "en_US.UTF-8");
        check_case(round == 0 ? "localeconv in C" : "localeconv in en_US.UTF-8");
        /* CHAR_MAX in frac_digits and int_n_sign_posn is the C standard's mark for a value the
           locale does not give. */
        struct lconv *lc = localeconv();
        CHECK_STR(lc->decimal_point, ".");
        CHECK_STR(lc->thousands_sep, "");
        CHECK_STR(lc->grouping, "");
        CHECK_STR(lc->currency_symbol, "");
        CHECK_STR(lc->int_curr_symbol, "");
        CHECK_INT(lc->frac_digits, CHAR_MAX);
        CHECK_INT(lc->int_n_sign_posn, CHAR_MAX);

        /* Each item is paired with the text nl_langinfo must return; the last three entries are
           numbers with no item name, including -1, and each must still give the empty string. */
        static const struct {
            nl_item item;
            const char *text;
        } items[] = {
            {RADIXCHAR, "."},        {THOUSEP, ""},        {ABDAY_1, "Sun"},
            {ABDAY_7, "Sat"},        {DAY_1, "Sunday"},    {DAY_4, "Wednesday"},
            {DAY_7, "Saturday"},     {ABMON_1, "Jan"},     {ABMON_12, "Dec"},
            {MON_1, "January"},      {MON_9, "September"}, {MON_12, "December"},
            {AM_STR, "AM"},          {PM_STR, "PM"},       {D_T_FMT, "%a %b %e %H:%M:%S %Y"},
            {D_FMT, "%m/%d/%y"},     {T_FMT, "%H:%M:%S"},  {T_FMT_AMPM, "%I:%M:%S %p"},
            {ERA, ""},               {ALT_DIGITS, ""},     {YESEXPR, "^[yY]"},
            {NOEXPR, "^[nN]"},       {YESSTR, "yes"},      {NOSTR, "no"},
            {CRNCYSTR, ""},          {0x20032, ""},        {0x7FFF0000, ""},
            {-1, ""},
        };
        check_case("nl_langinfo");
        for (unsigned i = 0; i < sizeof items / sizeof items[0]; i++) {
            CHECK_STR(nl_langinfo(items[i].item), items[i].text);
            /* The same table checks nl_langinfo_l with LC_GLOBAL_LOCALE, which must agree with the
               plain call. */
            CHECK_STR(nl_langinfo_l(items[i].item, LC_GLOBAL_LOCALE), items[i].text);
        }
    }
    setlocale(LC_ALL, "C");

    check_case("strftime's names come from the same texts");
    /* These four conversions use tm_wday and tm_mon: 3 is Wednesday counting Sunday as 0, and 8 is
       September counting January as 0. */
    struct tm tm = {0};
    tm.tm_wday = 3;
    tm.tm_mon = 8;
    char buf[64];
    /* 27 is the length without the terminator: 3 + 1 + 9 + 1 + 3 + 1 + 9. */
    CHECK_INT((int)strftime(buf, sizeof buf, "%a %A %b %B", &tm), 27);
    CHECK_STR(buf, "Wed Wednesday Sep September");
    /* utf8 serves every _l call below and is freed only at the end. */
    locale_t utf8 = newlocale(LC_ALL_MASK, "C.UTF-8", (locale_t)0);
    CHECK_INT((int)strftime_l(buf, sizeof buf, "%A", &tm, utf8), 9);
    CHECK_STR(buf, "Wednesday");

    check_case("the _l forms");
    CHECK(isalpha_l('a', utf8) && !isalpha_l('1', utf8));
    CHECK_INT(toupper_l('q', utf8), 'Q');
    CHECK_INT(tolower_l('Q', LC_GLOBAL_LOCALE), 'q');
    CHECK(isdigit_l('7', utf8) && isspace_l(' ', utf8) && isxdigit_l('f', utf8));
    char *end;
    /* strtod_l stops at the first byte that cannot continue the number, so end is left pointing at
       'x'. */
    CHECK(strtod_l("2.5x", &end, utf8) == 2.5 && *end == 'x');
    CHECK(strtof_l("0.25", &end, utf8) == 0.25f && *end == 0);

    check_case("strcoll and strxfrm are byte order");
    /* The pairs cover a case difference, an empty string, bytes above 0x7F, equal strings and a
       prefix, so each sign of the comparison is met. */
    static const char *pairs[][2] = {{"a", "B"}, {"abc", "abd"}, {"", "x"}, {"\xC3\xA9", "f"},
                                     {"same", "same"}, {"ab", "a"}};
    for (unsigned i = 0; i < sizeof pairs / sizeof pairs[0]; i++) {
        int want = strcmp(pairs[i][0], pairs[i][1]);
        int got = strcoll(pairs[i][0], pairs[i][1]);
        /* Only the signs are compared, since strcmp and strcoll may return any magnitude. */
        CHECK((want < 0) == (got < 0) && (want > 0) == (got > 0));
        got = strcoll_l(pairs[i][0], pairs[i][1], utf8);
        CHECK((want < 0) == (got < 0) && (want > 0) == (got > 0));
        char xa[16], xb[16];
        /* A result equal to strlen means the transformed form has the string's own length; strcmp
           on the two forms must then keep the order. Sixteen bytes hold the longest input here. */
        CHECK_INT((int)strxfrm(xa, pairs[i][0], sizeof xa), (int)strlen(pairs[i][0]));
        CHECK_INT((int)strxfrm_l(xb, pairs[i][1], sizeof xb, utf8), (int)strlen(pairs[i][1]));
        got = strcmp(xa, xb);
        CHECK((want < 0) == (got < 0) && (want > 0) == (got > 0));
    }
    /* Filling with '#' lets the next check see that the first byte was left untouched. */
    memset(buf, '#', sizeof buf);
    CHECK_INT((int)strxfrm(buf, "hello", 5), 5); /* no room for the terminator: nothing written */
    CHECK_INT(buf[0], '#');
    /* A size of 0 allows a NULL destination; the return is still the length needed without the
       terminator, 5. */
    CHECK_INT((int)strxfrm(NULL, "hello", 0), 5);
    /* Six bytes hold the five letters and the terminator, so the whole string is written. */
    CHECK_INT((int)strxfrm(buf, "hello", 6), 5);
    CHECK_STR(buf, "hello");
    freelocale(utf8);
    return check_done();
}
