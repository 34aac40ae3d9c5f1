/* Calendar time: dates across the 64-bit time_t range, mktime as
   the inverse with out-of-range fields, POSIX TZ rules at the moments
   daylight-saving time starts and ends (both hemispheres, all three
   day forms), strftime's conversions and its size limit. */
#include <errno.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "check.h"

/* Formats a broken-down time as date, time, weekday and day of year into one static buffer, so
   each call overwrites the text of the previous one. %j counts from one, so tm_yday 0 prints as
   001. */
static const char *show(const struct tm *tm) {
    static char text[64];
    /* strftime returns 0 when the text and its terminator do not fit, and the buffer's contents
       are then unspecified; "?" makes the comparison fail instead of reading them. */
    if (strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %a yday %j", tm) == 0) return "?";
    return text;
}

/* Each row pairs an instant with its UTC breakdown. The LONG_MAX and LONG_MIN rows expect the
   dates of 2^31-1 and -2^31 seconds, which holds where long is 32 bits. */
static void utc_dates(void) {
    static const struct {
        long t;
        const char *date;
    } rows[] = {
        {0, "1970-01-01 00:00:00 Thu yday 001"},
        {-1, "1969-12-31 23:59:59 Wed yday 365"},
        {951782400, "2000-02-29 00:00:00 Tue yday 060"},
        {978220800, "2000-12-31 00:00:00 Sun yday 366"},
        {1234567890, "2009-02-13 23:31:30 Fri yday 044"},
        {LONG_MAX, "2038-01-19 03:14:07 Tue yday 019"},
        {LONG_MIN, "1901-12-13 20:45:52 Fri yday 347"},
    };
    setenv("TZ", "", 1);
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        check_case(rows[i].date);
        time_t t = rows[i].t;
        struct tm tm;
        /* The 0x55 fill starts every field nonzero, so a field gmtime_r leaves unset, such as
           tm_isdst or tm_gmtoff, fails its check instead of passing on a zero. */
        memset(&tm, 0x55, sizeof tm);
        CHECK_PTR(gmtime_r(&t, &tm), &tm);
        CHECK_STR(show(&tm), rows[i].date);
        CHECK_INT(tm.tm_isdst, 0);
        CHECK_INT(tm.tm_gmtoff, 0);
        /* With TZ empty, local time is UTC and mktime the inverse. */
        struct tm local;
        CHECK_PTR(localtime_r(&t, &local), &local);
        CHECK_STR(show(&local), rows[i].date);
        /* mktime ignores tm_wday and tm_yday on input and recomputes them; the show check after
           the call proves both were rewritten from -7. */
        local.tm_wday = local.tm_yday = -7;
        /* For the row t = -1 the result -1 is a real instant, so only the value is compared and
           errno is not consulted. */
        CHECK_INT(mktime(&local), rows[i].t);
        CHECK_STR(show(&local), rows[i].date);
    }
}

/* mktime carries each out-of-range field into the next larger one. Row four: month -1 of 2009 is
   December 2008, day 31 at hour 24 is 2009-01-01 00:00, then 60 minutes and 60 seconds give
   01:01:00. Row five: day 29+365 of February 2000 is 365 days after 2000-02-29, which is
   2001-02-28. */
static void normalising(void) {
    setenv("TZ", "", 1);
    static const struct {
        int year, mon, mday, hour, min, sec;
        const char *date;
    } rows[] = {
        {109, 14, 1, 0, 0, 0, "2010-03-01 00:00:00 Mon yday 060"},   /* month 14 */
        {108, 2, 0, 12, 0, 0, "2008-02-29 12:00:00 Fri yday 060"},   /* day 0 */
        {109, 0, 1, 0, 0, -1, "2008-12-31 23:59:59 Wed yday 366"},   /* second -1 */
        {109, -1, 31, 24, 60, 60, "2009-01-01 01:01:00 Thu yday 001"},
        {100, 1, 29 + 365, 0, 0, 0, "2001-02-28 00:00:00 Wed yday 059"},
    };
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        check_case("mktime carries out-of-range fields");
        struct tm tm = {0};
        tm.tm_year = rows[i].year;
        tm.tm_mon = rows[i].mon;
        tm.tm_mday = rows[i].mday;
        tm.tm_hour = rows[i].hour;
        tm.tm_min = rows[i].min;
        tm.tm_sec = rows[i].sec;
        /* -1 leaves the daylight decision to mktime; under UTC it settles on none. */
        tm.tm_isdst = -1;
        CHECK(mktime(&tm) != -1);
        CHECK_STR(show(&tm), rows[i].date);
    }
    check_case("mktime past 2038, and beyond tm_year");
    struct tm far = {0};
    /* Year 200 is 2100; with month 0 and day 1 this is 2100-01-01 00:00:00 UTC, beyond 2^32
       seconds. */
    far.tm_year = 200;
    far.tm_mday = 1;
    errno = 0;
    CHECK_INT(mktime(&far), 4102444800LL);
    /* INT_MAX months carried into INT_MAX years cannot be held in tm_year, so mktime must report
       -1 with EOVERFLOW and keep the caller's fields. */
    far.tm_year = INT_MAX;
    far.tm_mon = INT_MAX;
    errno = 0;
    CHECK_INT(mktime(&far), -1);
    CHECK_INT(errno, EOVERFLOW);
    CHECK_INT(far.tm_year, INT_MAX); /* left as it was */
}

/* For each TZ value, localtime_r must give the expected local text, flag, offset and abbreviation,
   and mktime must map that breakdown back to the same instant. */
static void zones(void) {
    static const struct {
        /* In "CET-1CEST,M3.5.0,M10.5.0/3" the offset -1 means one hour east, a daylight name
           without its own offset is one hour further, and Mm.w.d picks week w (5 for the last) of
           month m on weekday d (0 for Sunday), switching at 02:00 local unless /time gives another
           hour, here 03:00 for the end. */
        const char *tz;
        long t;
        const char *local;
        int isdst;
        /* Seconds east of UTC, the opposite sign of the TZ string's offset: CET is 3600, EST
           -18000. */
        long gmtoff;
        /* The last four rows are not rules and give UTC: a name needs at least three characters,
           month 13 does not exist, and a start rule needs an end rule. */
        const char *zone;
    } rows[] = {
        /* Europe: from 01:00 UTC on the last Sunday of March... */
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1711846799, "2024-03-31 01:59:59 Sun yday 091", 0, 3600, "CET"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1711846800, "2024-03-31 03:00:00 Sun yday 091", 1, 7200, "CEST"},
        /* ...to 01:00 UTC on the last Sunday of October. */
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1729990799, "2024-10-27 02:59:59 Sun yday 301", 1, 7200, "CEST"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1729990800, "2024-10-27 02:00:00 Sun yday 301", 0, 3600, "CET"},
        /* Without changes given: the United States' rule. */
        {"EST5EDT", 1710053999, "2024-03-10 01:59:59 Sun yday 070", 0, -18000, "EST"},
        {"EST5EDT", 1710054000, "2024-03-10 03:00:00 Sun yday 070", 1, -14400, "EDT"},
        /* The southern hemisphere: daylight time across the new year. */
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", 1705276800, "2024-01-15 11:00:00 Mon yday 015", 1, 39600, "AEDT"},
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", 1719792000, "2024-07-01 10:00:00 Mon yday 183", 0, 36000, "AEST"},
        /* Jn never counts February 29: J60 is March 1. n counts it. */
        {"ABC0DEF,J60/0,J300/0", 1709251199, "2024-02-29 23:59:59 Thu yday 060", 0, 0, "ABC"},
        {"ABC0DEF,J60/0,J300/0", 1709251200, "2024-03-01 01:00:00 Fri yday 061", 1, 3600, "DEF"},
        {"ABC0DEF,59/0,300/0", 1709164800, "2024-02-29 01:00:00 Thu yday 060", 1, 3600, "DEF"},
        /* Quoted names, offsets with minutes, east of Greenwich. */
        {"<+0530>-5:30", 0, "1970-01-01 05:30:00 Thu yday 001", 0, 19800, "+0530"},
        {"XYZ+3", 0, "1969-12-31 21:00:00 Wed yday 365", 0, -10800, "XYZ"},
        /* What is neither a rule nor a readable zoneinfo file is UTC
           (tests/time/zoneinfo.c reads real ones). */
        {":No_Such/Zone", 0, "1970-01-01 00:00:00 Thu yday 001", 0, 0, "UTC"},
        {"AB-1", 0, "1970-01-01 00:00:00 Thu yday 001", 0, 0, "UTC"},
        {"CET-1CEST,M13.5.0,M10.5.0", 0, "1970-01-01 00:00:00 Thu yday 001", 0, 0, "UTC"},
        {"CET-1CEST,M3.5.0", 0, "1970-01-01 00:00:00 Thu yday 001", 0, 0, "UTC"},
    };
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        check_case(rows[i].tz);
        /* A new TZ is set before each conversion, and the checks expect localtime_r to pick it up
           without an explicit tzset. */
        setenv("TZ", rows[i].tz, 1);
        time_t t = rows[i].t;
        struct tm tm;
        CHECK_PTR(localtime_r(&t, &tm), &tm);
        CHECK_STR(show(&tm), rows[i].local);
        CHECK_INT(tm.tm_isdst, rows[i].isdst);
        CHECK_INT(tm.tm_gmtoff, rows[i].gmtoff);
        /* tm_zone may be null, so it is mapped to an empty string before the comparison. */
        CHECK_STR(tm.tm_zone ? tm.tm_zone : "", rows[i].zone);
        /* mktime finds the same instant, asked with the zone's own flag
           and when left to decide. */
        CHECK_INT(mktime(&tm), rows[i].t);
        /* With -1 mktime must find the offset itself; the autumn rows are skipped because their
           local time matches both the CEST instant and the CET one an hour later. */
        tm.tm_isdst = -1;
        if (rows[i].t != 1729990799 && rows[i].t != 1729990800) /* 02:xx happens twice */
            CHECK_INT(mktime(&tm), rows[i].t);
    }

    check_case("mktime in summer and winter, zone decided");
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    /* The braces fill struct tm in member order: second, minute, hour 12, day 1, month 6 (July),
       year 124 (2024), weekday, year day, then -1 for tm_isdst. 12:00 CEST is 10:00 UTC,
       1719828000, a Monday. */
    struct tm summer = {0, 0, 12, 1, 6, 124, 0, 0, -1, 0, 0};
    CHECK_INT(mktime(&summer), 1719828000);
    CHECK_INT(summer.tm_isdst, 1);
    CHECK_INT(summer.tm_wday, 1);
    /* 12:00 CET on 2024-01-01 is 11:00 UTC, 1704106800, and winter leaves tm_isdst at 0. */
    struct tm winter = {0, 0, 12, 1, 0, 124, 0, 0, -1, 0, 0};
    CHECK_INT(mktime(&winter), 1704106800);
    CHECK_INT(winter.tm_isdst, 0);
    setenv("TZ", "", 1);
}

static void formatting(void) {
    time_t t = 1234567890; /* Friday 2009-02-13 23:31:30 UTC */
    struct tm tm;
    /* gmtime_r does not read TZ, so this breakdown is UTC whatever TZ holds; for it the rows
       expect %Z as GMT and %z as +0000. */
    gmtime_r(&t, &tm);
    setenv("TZ", "", 1);
    static const struct {
        /* In the last rows an unknown conversion and a lone trailing % are copied unchanged, and
           an empty format gives an empty string. */
        const char *format, *text;
    } rows[] = {
        {"%Y-%m-%d %H:%M:%S", "2009-02-13 23:31:30"},
        {"%a %A %b %B %h", "Fri Friday Feb February Feb"},
        {"%c", "Fri Feb 13 23:31:30 2009"},
        {"%D|%F|%T|%R|%r|%x|%X", "02/13/09|2009-02-13|23:31:30|23:31|11:31:30 PM|02/13/09|23:31:30"},
        {"%j %U %W %u %w %V %G %g", "044 06 06 5 5 07 2009 09"},
        {"%C %y %I %l %k %p %P", "20 09 11 11 23 PM pm"},
        {"%z %Z %s", "+0000 GMT 1234567890"},
        {"%Ey %Od %n%t%%", "09 13 \n\t%"},
        {"%Q and %", "%Q and %"},
        {"", ""},
    };
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        check_case(rows[i].format);
        char buf[128];
        /* The count excludes the terminator; for the empty format 0 is both the success count and
           the failure value, so the check on buf decides. */
        CHECK_UINT(strftime(buf, sizeof buf, rows[i].format, &tm), strlen(rows[i].text));
        CHECK_STR(buf, rows[i].text);
    }

    static const struct {
        long t;
        /* %G-W%V-%u is the ISO year, week and weekday, week 1 being the one holding the year's
           first Thursday; %U counts weeks from the first Sunday, %W from the first Monday, with
           earlier days in week 00. Sunday 2010-01-03 is thus 2009-W53-7, U01, W00. */
        const char *text;
    } weeks[] = {
        {1230508800, "2008-12-29 Mon: 2009-W01-1 U52 W52"}, /* ISO week 1 starts in December */
        {1262476800, "2010-01-03 Sun: 2009-W53-7 U01 W00"},
        {1609459200, "2021-01-01 Fri: 2020-W53-5 U00 W00"},
        {1230681600, "2008-12-31 Wed: 2009-W01-3 U52 W52"},
        {1104537600, "2005-01-01 Sat: 2004-W53-6 U00 W00"},
    };
    for (unsigned i = 0; i < sizeof weeks / sizeof weeks[0]; i++) {
        check_case(weeks[i].text);
        char buf[64];
        time_t w = weeks[i].t;
        gmtime_r(&w, &tm);
        strftime(buf, sizeof buf, "%F %a: %G-W%V-%u U%U W%W", &tm);
        CHECK_STR(buf, weeks[i].text);
    }

    check_case("strftime needs room for the terminator");
    gmtime_r(&t, &tm);
    char small[8];
    memset(small, '#', sizeof small);
    /* "2009-02" is seven characters, so size 7 leaves no room for the terminator and the count is
       0; size 8 fits exactly. */
    CHECK_UINT(strftime(small, 7, "%Y-%m", &tm), 0);
    CHECK_UINT(strftime(small, 8, "%Y-%m", &tm), 7);
    CHECK_STR(small, "2009-02");
    const char *nothing = "";
    /* Size 0 cannot hold even the terminator, so the count is 0. */
    CHECK_UINT(strftime(small, 0, nothing, &tm), 0);
    check_case("single-digit fields");
    t = 1233619200 + 3600 * 5 + 7; /* 2009-02-03 05:00:07 */
    gmtime_r(&t, &tm);
    char buf[32];
    strftime(buf, sizeof buf, "%e|%k|%l|%d|%H|%I", &tm);
    CHECK_STR(buf, " 3| 5| 5|03|05|05");

    check_case("asctime and ctime");
    /* asctime prints the breakdown from the gmtime_r call above in the fixed C layout, the day
       right-aligned in two places and a newline at the end. */
    CHECK_STR(asctime(&tm), "Tue Feb  3 05:00:07 2009\n");
    t = 1234567890;
    /* ctime goes through local time, which is UTC while TZ is empty. */
    CHECK_STR(ctime(&t), "Fri Feb 13 23:31:30 2009\n");
    char own[32];
    CHECK_PTR(ctime_r(&t, own), own);
    CHECK_STR(own, "Fri Feb 13 23:31:30 2009\n");
    /* gmtime and localtime hand back the same static struct, so each call overwrites what the
       other returned. */
    CHECK_PTR(gmtime(&t), localtime(&t)); /* one shared record */

    check_case("difftime");
    CHECK(difftime(10, -5) == 15.0);
    /* With a 32-bit long, the difference 2^32-1 does not fit in long but is exact in a double, in
       both directions. */
    CHECK(difftime(LONG_MIN, LONG_MAX) == -4294967295.0);
    CHECK(difftime(LONG_MAX, LONG_MIN) == 4294967295.0);
}

/* 64-bit seconds: before 1901, the 2038 boundary, 2106 (2^32), the
   year 10000 and far beyond, each a round trip through timegm. */
static void wide_dates(void) {
    /* The last two rows are the last and first seconds whose year fits tm_year: INT_MAX + 1900 is
       2147485547 and INT_MIN + 1900 is -2147481748. Year 0 prints with %Y unpadded. */
    static const struct {
        long long t;
        const char *date;
    } rows[] = {
        {-2147483649LL, "1901-12-13 20:45:51 Fri yday 347"},
        {-62135596800LL, "1-01-01 00:00:00 Mon yday 001"},
        {-62167219200LL, "0-01-01 00:00:00 Sat yday 001"},
        {2147483648LL, "2038-01-19 03:14:08 Tue yday 019"},
        {4102444800LL, "2100-01-01 00:00:00 Fri yday 001"},
        {4294967296LL, "2106-02-07 06:28:16 Sun yday 038"},
        {253402300799LL, "9999-12-31 23:59:59 Fri yday 365"},
        {253402300800LL, "10000-01-01 00:00:00 Sat yday 001"},
        {67768036191676799LL, "2147485547-12-31 23:59:59 Wed yday 365"},
        {-67768040609740800LL, "-2147481748-01-01 00:00:00 Thu yday 001"},
    };
    setenv("TZ", "", 1);
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        check_case(rows[i].date);
        time_t t = rows[i].t;
        struct tm tm;
        CHECK_PTR(gmtime_r(&t, &tm), &tm);
        CHECK_STR(show(&tm), rows[i].date);
        /* timegm inverts gmtime without reading TZ; mktime, given the breakdown timegm just
           normalised, must agree under UTC. */
        CHECK_INT(timegm(&tm), rows[i].t);
        CHECK_INT(mktime(&tm), rows[i].t);
        CHECK_STR(show(localtime(&t)), rows[i].date);
    }

    check_case("years beyond tm_year");
    /* One second past each end of the tm_year range, then the extremes of the 64-bit type. */
    static const long long beyond[] = {67768036191676800LL, -67768040609740801LL, LLONG_MAX, LLONG_MIN};
    for (unsigned i = 0; i < sizeof beyond / sizeof beyond[0]; i++) {
        time_t t = beyond[i];
        struct tm tm;
        /* The fill gives tm_year the value 0x55555555 that the check below expects after the
           failure. */
        memset(&tm, 0x55, sizeof tm);
        errno = 0;
        CHECK_PTR(gmtime_r(&t, &tm), 0);
        CHECK_INT(errno, EOVERFLOW);
        CHECK_INT(tm.tm_year, 0x55555555); /* untouched */
        errno = 0;
        CHECK_PTR(localtime(&t), 0);
        CHECK_INT(errno, EOVERFLOW);
        char text[26];
        /* ctime_r goes through local time, which fails the same way, so it returns null too. */
        CHECK_PTR(ctime_r(&t, text), 0);
    }

    check_case("a zone's rule past 2038");
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    struct tm summer = {0};
    summer.tm_year = 2100 - 1900;
    summer.tm_mon = 6;
    summer.tm_mday = 1;
    summer.tm_isdst = -1;
    /* 2100-07-01 00:00 CEST is two hours ahead of UTC, so the March and October rule must be
       worked out for a year beyond 2038. */
    CHECK_INT(mktime(&summer), 4118076000LL); /* 2100-06-30T22:00:00Z */
    CHECK_INT(summer.tm_isdst, 1);
    CHECK_INT(summer.tm_gmtoff, 7200);
    setenv("TZ", "", 1);

    check_case("difftime across the whole range");
    CHECK(difftime(4294967296LL, 0) == 4294967296.0);
    CHECK(difftime(0, 253402300800LL) == -253402300800.0);
    /* LLONG_MAX - LLONG_MIN is 2^64-1, beyond long long; as a double the literal rounds to 2^64,
       which difftime must return. */
    CHECK(difftime(LLONG_MAX, LLONG_MIN) == 18446744073709551615.0);
    CHECK(difftime(LLONG_MIN, LLONG_MAX) == -18446744073709551615.0);
}

/* POSIX.1-2008's flags and widths, years past 9999, %s and the ISO week
   past 2038; names out of range; asctime refusing what does not fit 26
   bytes. */
static void wide_formatting(void) {
    /* Each row is midnight on January 3rd of a year. "%05Y" of 2024 zero-pads to 02024; with + the
       sign counts toward the width, so "%+5Y" gives +2024. */
    static const struct {
        int year; /* the calendar year, with January 3rd */
        const char *format, *expected;
    } rows[] = {
        {2024, "%+5Y|%05Y|%+4C|%+Y|%Y|%+4Y", "+2024|02024|+020|2024|2024|2024"},
        {12345, "%+5Y|%05Y|%+4Y|%Y|%C|%+3C", "+12345|12345|+12345|12345|123|+123"},
        {5, "%Y|%05Y|%+6Y|%F|%010F", "5|00005|+00005|0005-01-03|0005-01-03"},
        {12019, "%+13F|%F|%12F", "+012019-01-03|+12019-01-03|012019-01-03"},
        {-5, "%Y|%05Y|%+5Y|%C", "-5|-0005|-0005|-01"},
        {2024, "%-d|%_5m|%5a|%_3j|%-j|%8R", "3|    1|  Wed|  3|3|   00:00"},
        {2024, "%G %g %V|%10s", "2024 24 01|1704240000"},
        {2100, "%s %G-W%V-%u", "4102617600 2099-W53-7"},
        {10000, "%c", "Mon Jan  3 00:00:00 10000"},
    };
    setenv("TZ", "", 1);
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        check_case(rows[i].format);
        struct tm tm = {0};
        tm.tm_year = rows[i].year - 1900;
        tm.tm_mday = 3;
        tm.tm_isdst = -1;
        /* timegm fills tm_wday and tm_yday for %a, %j, %G and %V; a -1 result is tolerated only
           for the negative year. */
        CHECK(timegm(&tm) != -1 || rows[i].year < 0);
        char text[96];
        CHECK_INT(strftime(text, sizeof text, rows[i].format, &tm), strlen(rows[i].expected));
        CHECK_STR(text, rows[i].expected);
    }

    check_case("a width never writes past the buffer");
    struct tm tm = {0};
    char small[8];
    memset(small, 'x', sizeof small);
    CHECK_INT(strftime(small, 6, "%999999999999Y", &tm), 0);
    const char *plus_year = "%+5Y"; /* hidden from -Wformat, which predates the flag */
    /* tm is all zero, so the year is 1900; "+1900" and its terminator fill the six bytes, and
       small[6] keeps its 'x'. */
    CHECK_INT(strftime(small, 6, plus_year, &tm), 5);
    CHECK_STR(small, "+1900");
    CHECK_INT(small[6], 'x');

    check_case("names out of range are ?, with nothing read past them");
    /* Values just outside the weekday and month ranges and the int extremes, used for tm_wday and
       tm_mon alike. */
    static const int wrong[] = {-1, 12, INT_MIN, INT_MAX};
    for (unsigned i = 0; i < sizeof wrong / sizeof wrong[0]; i++) {
        struct tm odd = {0};
        odd.tm_wday = wrong[i];
        odd.tm_mon = wrong[i];
        char text[64];
        memset(text, 'x', sizeof text);
        /* Five names become ?, joined by four separators: nine characters. */
        CHECK_INT(strftime(text, sizeof text, "%a|%A|%b|%B|%h", &odd), 9);
        CHECK_STR(text, "?|?|?|?|?");
        /* %c starts with the weekday abbreviation, so it too begins with ? and a space. */
        CHECK_INT(strftime(text, sizeof text, "%c", &odd) > 0, 1);
        CHECK_INT(text[0], '?');
        CHECK_INT(text[1], ' ');
    }

    check_case("hostile fields do not overflow");
    struct tm hostile;
    memset(&hostile, 0, sizeof hostile);
    hostile.tm_year = INT_MAX;
    hostile.tm_yday = INT_MAX;
    hostile.tm_mon = INT_MAX;
    hostile.tm_wday = INT_MIN;
    hostile.tm_gmtoff = LONG_MIN;
    char text[200];
    CHECK(strftime(text, sizeof text, "%C %y %Y %G %g %V %U %W %j %m %u %z", &hostile) > 0);
    /* With a 32-bit long, LONG_MIN is -2147483648 seconds: 596523 hours and 848 seconds, so 14
       whole minutes, which ends the text as -59652314. */
    CHECK_STR(text + strlen(text) - 9, "-59652314"); /* LONG_MIN seconds as hhmm */

    /* asctime's layout takes 25 characters and a terminator with a year of four characters and a
       day of two digits at most; years 10000 and -1000 and day 1000 each add one. tm_wday stays 0
       and is not recomputed, so every accepted row prints Sun. */
    check_case("asctime refuses what does not fit 26 bytes");
    char buf[40];
    static const struct {
        int year, mday;
        const char *expected;
    } dates[] = {
        {9999, 31, "Sun Jan 31 00:00:00 9999\n"},
        {10000, 1, 0},
        {1999, 1000, 0},
        {-999, 1, "Sun Jan  1 00:00:00 -999\n"},
        {-1000, 1, 0},
    };
    for (unsigned i = 0; i < sizeof dates / sizeof dates[0]; i++) {
        struct tm d = {0};
        d.tm_year = dates[i].year - 1900;
        d.tm_mday = dates[i].mday;
        memset(buf, 'x', sizeof buf);
        errno = 0;
        char *r = asctime_r(&d, buf);
        if (dates[i].expected != 0) {
            CHECK_PTR(r, buf);
            CHECK_STR(buf, dates[i].expected);
        } else {
            CHECK_PTR(r, 0);
            CHECK_INT(errno, EOVERFLOW);
            /* buf was filled with 'x', so a failed call must leave its first byte as it was;
               asctime's own buffer must fail the same way. */
            CHECK_INT(buf[0], 'x'); /* nothing written */
            CHECK_PTR(asctime(&d), 0);
        }
    }
}

/* Each group sets TZ itself before depending on it; check_done's result becomes the exit status. */
int main(void) {
    wide_dates();
    wide_formatting();
    utc_dates();
    normalising();
    zones();
    formatting();
    return check_done();
}
