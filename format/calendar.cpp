// Calendar time: breaking seconds since 1970 into dates (gmtime,
// localtime), putting them back together (mktime) and formatting them
// (strftime, asctime, ctime). Dates come from a day count by the
// proleptic Gregorian rules in whole 400-year eras, so every year is
// exact without tables or loops.
//
// Local time follows the zone TZ names (a POSIX rule or a zoneinfo
// file), found by time/local_zone.cpp.

#include <errno.h>
#include <limits.h>
#include <stdint.h>
#include <time.h>

#include "format/format_output.h"
#include "internal/export.h"
#include "string/string_routines.h"
#include "time/zone.h"

namespace keel {
namespace {
constexpr long long seconds_per_day = 86400;

// time_t is 32 bits, so years and day counts fit an int: the arithmetic
// stays in 32 bits except for the seconds themselves.
constexpr int farthest_year = 1 << 20;

// Days from 1970-01-01 to year-month-day (month 1-12, |year| up to
// farthest_year).
int days_from_date(int year, unsigned month, unsigned day) {
    year -= month <= 2;  // years start in March: February's leap day comes last
    int era = (year >= 0 ? year : year - 399) / 400;
    unsigned year_of_era = static_cast<unsigned>(year - era * 400);
    unsigned day_of_year = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    unsigned day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097 + day_of_era - 719468;
}

struct date {
    int year;
    unsigned month, day;  // 1-12, 1-31
};

date date_from_days(int days) {
    days += 719468;
    int era = (days >= 0 ? days : days - 146096) / 146097;
    unsigned day_of_era = static_cast<unsigned>(days - era * 146097);
    unsigned year_of_era =
        (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    unsigned day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    unsigned shifted_month = (5 * day_of_year + 2) / 153;
    unsigned day = day_of_year - (153 * shifted_month + 2) / 5 + 1;
    unsigned month = shifted_month < 10 ? shifted_month + 3 : shifted_month - 9;
    return {static_cast<int>(year_of_era) + era * 400 + (month <= 2), month, day};
}

bool leap_year(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

template <class T> T floor_divide(T a, T b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// Fills tm from seconds since 1970 already moved to the wanted zone.
void break_down(long long seconds, struct tm *tm) {
    int days = static_cast<int>(floor_divide(seconds, seconds_per_day));
    int rest = static_cast<int>(seconds - days * seconds_per_day);
    date d = date_from_days(days);
    tm->tm_sec = rest % 60;
    tm->tm_min = rest / 60 % 60;
    tm->tm_hour = rest / 3600;
    tm->tm_mday = static_cast<int>(d.day);
    tm->tm_mon = static_cast<int>(d.month) - 1;
    tm->tm_year = d.year - 1900;
    tm->tm_wday = days + 4 - floor_divide(days + 4, 7) * 7;  // 1970-01-01 was a Thursday
    tm->tm_yday = days - days_from_date(d.year, 1, 1);
}

// ---- local time: the zone comes from time/local_zone.cpp ----------------

// tm for the instant t in the local zone.
struct tm *local_time(long long t, struct tm *tm) {
    zone_local zone = local_zone_at(t);
    break_down(t - zone.leap_seconds + zone.offset_east, tm);
    tm->tm_sec += zone.inserted_second;  // 23:59:60 in the zones that count leap seconds
    tm->tm_isdst = zone.daylight;
    tm->tm_gmtoff = zone.offset_east;
    tm->tm_zone = zone.name;
    return tm;
}

constinit struct tm shared_tm = {};
}  // namespace

struct tm *gmtime_r(const time_t *t, struct tm *tm) {
    break_down(*t, tm);
    tm->tm_isdst = 0;
    tm->tm_gmtoff = 0;
    tm->tm_zone = "GMT";
    return tm;
}

struct tm *gmtime(const time_t *t) { return keel::gmtime_r(t, &shared_tm); }

struct tm *localtime_r(const time_t *t, struct tm *tm) { return local_time(*t, tm); }

struct tm *localtime(const time_t *t) { return keel::localtime_r(t, &shared_tm); }

time_t mktime(struct tm *tm) {
    // Fields out of their ranges carry into the next larger ones.
    int month = tm->tm_mon;
    long long year = tm->tm_year + 1900LL + floor_divide(month, 12);
    month -= floor_divide(month, 12) * 12;
    if (year < -farthest_year || year > farthest_year) {
        errno = EOVERFLOW;
        return -1;
    }
    long long local =
        (days_from_date(static_cast<int>(year), static_cast<unsigned>(month) + 1, 1) +
         static_cast<long long>(tm->tm_mday) - 1) * seconds_per_day +
        tm->tm_hour * 3600LL + tm->tm_min * 60LL + tm->tm_sec;
    long long t = local_zone_instant(local, tm->tm_isdst);
    if (t < LONG_MIN || t > LONG_MAX) {
        errno = EOVERFLOW;
        return -1;
    }
    local_time(t, tm);
    return static_cast<time_t>(t);
}

double difftime(time_t end, time_t start) {
    // The difference needs 33 bits; the two halves convert with the
    // floating-point unit's own 32-bit conversions (no library call).
    long long d = static_cast<long long>(end) - start;
    return static_cast<double>(static_cast<int32_t>(d >> 32)) * 4294967296.0 +
           static_cast<double>(static_cast<uint32_t>(d));
}

// ---- formatting ----------------------------------------------------------

namespace {
constexpr const char *day_names[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};
constexpr const char *month_names[12] = {"January", "February", "March",     "April",
                                         "May",     "June",     "July",      "August",
                                         "September", "October", "November", "December"};

const char *name_of(const char *const *names, int count, int i) {
    return i >= 0 && i < count ? names[i] : "?";
}

// ISO 8601 week-based year and week (weeks start on Monday; week 1 holds
// the year's first Thursday).
void iso_week(const struct tm *tm, int *year, int *week) {
    int monday_based = (tm->tm_wday + 6) % 7;
    int y = tm->tm_year + 1900;
    int w = (tm->tm_yday - monday_based + 10) / 7;
    if (w < 1) {
        --y;
        int days = 365 + leap_year(y);
        w = (tm->tm_yday + days - monday_based + 10) / 7;
    } else {
        int days = 365 + leap_year(y);
        if (tm->tm_yday - monday_based + 3 >= days) {  // belongs to next year's week 1
            ++y;
            w = 1;
        }
    }
    *year = y;
    *week = w;
}

struct output {
    char *buf;
    size_t size, length;
    bool full;
};

void put_text(output &o, const char *s, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        if (o.length + 1 >= o.size) {
            o.full = true;
            return;
        }
        o.buf[o.length++] = s[i];
    }
}

void put_format(output &o, const char *format, long long value, int width) {
    char digits[32];
    int n = keel::snprintf(digits, sizeof digits, format, width, value);
    put_text(o, digits, static_cast<size_t>(n));
}

void put(output &o, const char *format, const struct tm *tm);

void put_conversion(output &o, char c, const struct tm *tm) {
    long long year = tm->tm_year + 1900LL;
    int hour12 = tm->tm_hour % 12 == 0 ? 12 : tm->tm_hour % 12;
    switch (c) {
    case 'a': put_text(o, name_of(day_names, 7, tm->tm_wday), 3); return;
    case 'A': {
        const char *s = name_of(day_names, 7, tm->tm_wday);
        put_text(o, s, strlen(s));
        return;
    }
    case 'b':
    case 'h': put_text(o, name_of(month_names, 12, tm->tm_mon), 3); return;
    case 'B': {
        const char *s = name_of(month_names, 12, tm->tm_mon);
        put_text(o, s, strlen(s));
        return;
    }
    case 'c': put(o, "%a %b %e %H:%M:%S %Y", tm); return;
    case 'C': put_format(o, "%0*lld", floor_divide(year, 100LL), 2); return;
    case 'd': put_format(o, "%0*lld", tm->tm_mday, 2); return;
    case 'D':
    case 'x': put(o, "%m/%d/%y", tm); return;
    case 'e': put_format(o, "%*lld", tm->tm_mday, 2); return;
    case 'F': put(o, "%Y-%m-%d", tm); return;
    case 'g':
    case 'G':
    case 'V': {
        int iso_year, week;
        iso_week(tm, &iso_year, &week);
        if (c == 'V') put_format(o, "%0*lld", week, 2);
        else if (c == 'G') put_format(o, "%0*lld", iso_year, 1);
        else put_format(o, "%0*lld", (iso_year % 100 + 100) % 100, 2);
        return;
    }
    case 'H': put_format(o, "%0*lld", tm->tm_hour, 2); return;
    case 'I': put_format(o, "%0*lld", hour12, 2); return;
    case 'j': put_format(o, "%0*lld", tm->tm_yday + 1, 3); return;
    case 'k': put_format(o, "%*lld", tm->tm_hour, 2); return;
    case 'l': put_format(o, "%*lld", hour12, 2); return;
    case 'm': put_format(o, "%0*lld", tm->tm_mon + 1, 2); return;
    case 'M': put_format(o, "%0*lld", tm->tm_min, 2); return;
    case 'n': put_text(o, "\n", 1); return;
    case 'p': put_text(o, tm->tm_hour < 12 ? "AM" : "PM", 2); return;
    case 'P': put_text(o, tm->tm_hour < 12 ? "am" : "pm", 2); return;
    case 'r': put(o, "%I:%M:%S %p", tm); return;
    case 'R': put(o, "%H:%M", tm); return;
    case 's': {
        struct tm copy = *tm;
        put_format(o, "%0*lld", keel::mktime(&copy), 1);
        return;
    }
    case 'S': put_format(o, "%0*lld", tm->tm_sec, 2); return;
    case 't': put_text(o, "\t", 1); return;
    case 'T':
    case 'X': put(o, "%H:%M:%S", tm); return;
    case 'u': put_format(o, "%0*lld", tm->tm_wday == 0 ? 7 : tm->tm_wday, 1); return;
    case 'U': put_format(o, "%0*lld", (tm->tm_yday + 7 - tm->tm_wday) / 7, 2); return;
    case 'w': put_format(o, "%0*lld", tm->tm_wday, 1); return;
    case 'W': put_format(o, "%0*lld", (tm->tm_yday + 7 - (tm->tm_wday + 6) % 7) / 7, 2); return;
    case 'y': put_format(o, "%0*lld", (year % 100 + 100) % 100, 2); return;
    case 'Y': put_format(o, "%0*lld", year, 1); return;
    case 'z': {
        long offset = tm->tm_gmtoff;
        put_text(o, offset < 0 ? "-" : "+", 1);
        if (offset < 0) offset = -offset;
        put_format(o, "%0*lld", offset / 3600 * 100 + offset / 60 % 60, 4);
        return;
    }
    case 'Z': {
        const char *zone = tm->tm_zone != nullptr ? tm->tm_zone : "";
        put_text(o, zone, strlen(zone));
        return;
    }
    case '%': put_text(o, "%", 1); return;
    default: {  // not a conversion: kept as written
        char both[2] = {'%', c};
        put_text(o, both, 2);
    }
    }
}

void put(output &o, const char *format, const struct tm *tm) {
    for (const char *f = format; *f != 0 && !o.full; ++f) {
        if (*f != '%') {
            put_text(o, f, 1);
            continue;
        }
        ++f;
        while (*f == 'E' || *f == 'O') ++f;  // the C locale has no alternatives
        if (*f == 0) {
            put_text(o, "%", 1);
            return;
        }
        put_conversion(o, *f, tm);
    }
}

constinit char time_text[64] = {};
}  // namespace

size_t strftime(char *buf, size_t size, const char *format, const struct tm *tm) {
    output o = {buf, size, 0, false};
    put(o, format, tm);
    if (o.full || size == 0) return 0;
    buf[o.length] = 0;
    return o.length;
}

char *asctime_r(const struct tm *tm, char *buf) {
    // The fixed form "Sun Sep 16 01:03:52 1973\n"; buf holds at least 26
    // bytes, more when the year has more than four digits.
    keel::snprintf(buf, 64, "%.3s %.3s%3d %.2d:%.2d:%.2d %lld\n", name_of(day_names, 7, tm->tm_wday),
                   name_of(month_names, 12, tm->tm_mon), tm->tm_mday, tm->tm_hour, tm->tm_min,
                   tm->tm_sec, tm->tm_year + 1900LL);
    return buf;
}

char *asctime(const struct tm *tm) { return keel::asctime_r(tm, time_text); }

char *ctime_r(const time_t *t, char *buf) {
    struct tm tm;
    if (keel::localtime_r(t, &tm) == nullptr) return nullptr;
    return keel::asctime_r(&tm, buf);
}

char *ctime(const time_t *t) { return keel::ctime_r(t, time_text); }

}  // namespace keel

KEEL_EXPORT(gmtime_r)
KEEL_EXPORT(gmtime)
KEEL_EXPORT(localtime_r)
KEEL_EXPORT(localtime)
KEEL_EXPORT(mktime)
KEEL_EXPORT(difftime)
KEEL_EXPORT(strftime)
KEEL_EXPORT(asctime_r)
KEEL_EXPORT(asctime)
KEEL_EXPORT(ctime_r)
KEEL_EXPORT(ctime)
