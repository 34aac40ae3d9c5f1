// Calendar time: breaking seconds since 1970 into dates (gmtime,
// localtime), putting them back together (mktime) and formatting them
// (strftime, asctime, ctime). Dates come from a day count by the
// proleptic Gregorian rules in whole 400-year eras, so every year is
// exact without tables or loops. Seconds are 64-bit throughout: a date is
// refused (EOVERFLOW) only when its year does not fit tm_year.
//
// Local time follows the zone TZ names (a POSIX rule or a zoneinfo
// file), found by time/local_zone.cpp.

#include <errno.h>
#include <limits.h>
#include <stdint.h>
#include <time.h>

#include "format/calendar.h"
#include "format/format_output.h"
#include "internal/export.h"
#include "locale/time_texts.h"
#include "string/string_routines.h"
#include "time/civil_days.h"
#include "time/zone.h"

namespace keel {
namespace {
constexpr long long seconds_per_day = 86400;

// Years as long as tm_year (an int) can count them; their day counts
// and seconds fit 64 bits with room to spare.
constexpr long long first_year = INT_MIN + 1900LL, last_year = INT_MAX + 1900LL;

using civil::date;
using civil::date_from_days;
using civil::days_from_date;
using civil::floor_divide;
using civil::leap_year;

// Fills tm from seconds since 1970 already moved to the wanted zone;
// false (EOVERFLOW, tm untouched) when the year does not fit tm_year.
bool break_down(long long seconds, struct tm *tm) {
    long long days = floor_divide(seconds, seconds_per_day);
    int rest = static_cast<int>(seconds - days * seconds_per_day);
    date d = date_from_days(days);
    if (d.year < first_year || d.year > last_year) {
        errno = EOVERFLOW;
        return false;
    }
    tm->tm_sec = rest % 60;
    tm->tm_min = rest / 60 % 60;
    tm->tm_hour = rest / 3600;
    tm->tm_mday = static_cast<int>(d.day);
    tm->tm_mon = static_cast<int>(d.month) - 1;
    tm->tm_year = static_cast<int>(d.year - 1900);
    tm->tm_wday = civil::weekday_of_days(days);
    tm->tm_yday = static_cast<int>(days - days_from_date(d.year, 1, 1));
    return true;
}

// ---- local time: the zone comes from time/local_zone.cpp ----------------

// tm for the instant t in the local zone; null (EOVERFLOW) when its year
// does not fit tm_year.
struct tm *local_time(long long t, struct tm *tm) {
    zone_local zone = local_zone_at(t);
    if (!break_down(t - zone.leap_seconds + zone.offset_east, tm)) return nullptr;
    tm->tm_sec += zone.inserted_second;  // 23:59:60 in the zones that count leap seconds
    tm->tm_isdst = zone.daylight;
    tm->tm_gmtoff = zone.offset_east;
    tm->tm_zone = zone.name;
    return tm;
}

constinit struct tm shared_tm = {};
}  // namespace

struct tm *gmtime_r(const time_t *t, struct tm *tm) {
    if (!break_down(*t, tm)) return nullptr;
    tm->tm_isdst = 0;
    tm->tm_gmtoff = 0;
    tm->tm_zone = "GMT";
    return tm;
}

struct tm *gmtime(const time_t *t) { return keel::gmtime_r(t, &shared_tm); }

struct tm *localtime_r(const time_t *t, struct tm *tm) { return local_time(*t, tm); }

struct tm *localtime(const time_t *t) { return keel::localtime_r(t, &shared_tm); }

namespace {
// The seconds of a broken-down time whose fields may be out of range,
// counted as if the zone were UTC (fields carry into the larger ones).
long long seconds_of(const struct tm *tm) {
    long long month = tm->tm_mon;
    long long year = tm->tm_year + 1900LL + floor_divide(month, 12LL);
    month -= floor_divide(month, 12LL) * 12;
    return (days_from_date(year, static_cast<unsigned>(month) + 1, 1) + tm->tm_mday - 1LL) *
               seconds_per_day +
           tm->tm_hour * 3600LL + tm->tm_min * 60LL + tm->tm_sec;
}
}  // namespace

time_t mktime(struct tm *tm) {
    long long t = local_zone_instant(seconds_of(tm), tm->tm_isdst);
    struct tm result;
    if (local_time(t, &result) == nullptr) return -1;
    *tm = result;
    return t;
}

time_t timegm(struct tm *tm) {
    time_t t = seconds_of(tm);
    struct tm result;
    if (keel::gmtime_r(&t, &result) == nullptr) return -1;
    *tm = result;
    return t;
}

namespace {
// A 64-bit integer as a double through the floating-point unit's 32-bit
// conversions (no library call): the high half scaled, plus the low half.
double to_double(long long v) {
    return static_cast<double>(static_cast<int32_t>(v >> 32)) * 4294967296.0 +
           static_cast<double>(static_cast<uint32_t>(v));
}
}  // namespace

double difftime(time_t end, time_t start) {
    long long d;
    // Exact when the difference fits 64 bits, else each rounded first.
    if (!__builtin_sub_overflow(end, start, &d)) return to_double(d);
    return to_double(end) - to_double(start);
}

// ---- formatting ----------------------------------------------------------
//
// strftime writes each conversion straight into the caller's buffer and
// stops at its end. A conversion may carry POSIX.1-2008's flag (0 or +)
// or GNU's (- no padding, _ spaces) and a field width; numbers are
// computed in 64 bits so that no field of a hostile struct tm overflows.

namespace {
constexpr const char *const *day_names = c_time_texts + TIME_DAY_FIRST;
constexpr const char *const *month_names = c_time_texts + TIME_MONTH_FIRST;

const char *name_of(const char *const *names, int count, int i) {
    return i >= 0 && i < count ? names[i] : "?";
}

// ISO 8601 week-based year and week (weeks start on Monday; week 1 holds
// the year's first Thursday). Fields out of range give some answer, never
// an overflow.
void iso_week(const struct tm *tm, long long *year, long long *week) {
    long long monday_based = (tm->tm_wday + 6LL) % 7;
    long long y = tm->tm_year + 1900LL;
    long long w = (tm->tm_yday - monday_based + 10) / 7;
    if (w < 1) {
        --y;
        w = (tm->tm_yday + 365 + leap_year(y) - monday_based + 10) / 7;
    } else if (tm->tm_yday - monday_based + 3 >= 365 + leap_year(y)) {
        ++y;  // belongs to next year's week 1
        w = 1;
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

void put_repeated(output &o, char c, long long n) {
    for (; n > 0 && !o.full; --n) put_text(o, &c, 1);
}

// A conversion's flag (0 when none) and field width (-1 when none).
struct spec {
    char flag;
    long long width;
};

// Text padded on the left to the field width: spaces unless 0 or + asks
// for zeros.
void put_field(output &o, const char *s, size_t n, spec sp) {
    if (sp.flag != '-') {
        char pad = sp.flag == '0' || sp.flag == '+' ? '0' : ' ';
        put_repeated(o, pad, sp.width - static_cast<long long>(n));
    }
    put_text(o, s, n);
}

// A number in a field of at least `digits` characters padded with `pad`
// unless the flag says otherwise. A year (or century) under the + flag
// gets its sign when it has more digits than `year_digits` or the field
// is wider than that.
void put_number(output &o, long long value, int digits, char pad, spec sp, int year_digits = 0) {
    char text[24];
    int n = 0;
    unsigned long long magnitude = value < 0 ? 0 - static_cast<unsigned long long>(value)
                                             : static_cast<unsigned long long>(value);
    do {
        text[sizeof text - 1 - n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    char sign = value < 0 ? '-' : 0;
    if (sp.flag == '+' && year_digits != 0 && sign == 0 && (n > year_digits || sp.width > year_digits))
        sign = '+';
    // A width given counts the sign; the default one only the digits.
    long long width = sp.width >= 0 ? sp.width : digits + (sign != 0);
    if (sp.flag == '-') width = 0;
    if (sp.flag == '0' || sp.flag == '+') pad = '0';
    if (sp.flag == '_') pad = ' ';
    long long padding = width - n - (sign != 0);
    if (pad == ' ') put_repeated(o, ' ', padding);
    if (sign != 0) put_text(o, &sign, 1);
    if (pad == '0') put_repeated(o, '0', padding);
    put_text(o, text + sizeof text - n, static_cast<size_t>(n));
}

void put(output &o, const char *format, const struct tm *tm);

// A conversion made of others (%c, %D, %T, ...): padded as a whole when
// a width is given, written straight through otherwise.
void put_composite(output &o, const char *format, const struct tm *tm, spec sp) {
    if (sp.width < 0) {
        put(o, format, tm);
        return;
    }
    char text[128];
    output inner = {text, sizeof text, 0, false};
    put(inner, format, tm);
    put_field(o, text, inner.length, sp);
}

void put_conversion(output &o, char c, const struct tm *tm, spec sp) {
    long long year = tm->tm_year + 1900LL;
    long long hour12 = tm->tm_hour % 12 == 0 ? 12 : tm->tm_hour % 12;
    const char *name;
    switch (c) {
    case 'a':
    case 'A': name = name_of(day_names, 7, tm->tm_wday); break;
    case 'b':
    case 'h':
    case 'B': name = name_of(month_names, 12, tm->tm_mon); break;
    case 'p': name = tm->tm_hour < 12 ? "AM" : "PM"; break;
    case 'P': name = tm->tm_hour < 12 ? "am" : "pm"; break;
    case 'n': name = "\n"; break;
    case 't': name = "\t"; break;
    case '%': name = "%"; break;
    case 'Z': name = tm->tm_zone != nullptr ? tm->tm_zone : ""; break;
    case 'c': put_composite(o, "%a %b %e %H:%M:%S %Y", tm, sp); return;
    case 'D':
    case 'x': put_composite(o, "%m/%d/%y", tm, sp); return;
    case 'r': put_composite(o, "%I:%M:%S %p", tm, sp); return;
    case 'R': put_composite(o, "%H:%M", tm, sp); return;
    case 'T':
    case 'X': put_composite(o, "%H:%M:%S", tm, sp); return;
    case 'F': {
        // The year takes what the width leaves after "-mm-dd"; by default
        // it is %+4Y.
        spec year_spec = {'+', 4};
        if (sp.flag != 0 || sp.width >= 0) {
            year_spec.flag = sp.flag != 0 ? sp.flag : '0';
            year_spec.width = sp.width >= 0 ? (sp.width < 6 ? 0 : sp.width - 6) : -1;
        }
        put_number(o, year, 4, '0', year_spec, 4);
        put(o, "-%m-%d", tm);
        return;
    }
    case 'C': put_number(o, floor_divide(year, 100LL), 2, '0', sp, 2); return;
    case 'd': put_number(o, tm->tm_mday, 2, '0', sp); return;
    case 'e': put_number(o, tm->tm_mday, 2, ' ', sp); return;
    case 'g':
    case 'G':
    case 'V': {
        long long iso_year, week;
        iso_week(tm, &iso_year, &week);
        if (c == 'V') put_number(o, week, 2, '0', sp);
        else if (c == 'G') put_number(o, iso_year, 1, '0', sp, 4);
        else put_number(o, (iso_year % 100 + 100) % 100, 2, '0', sp);
        return;
    }
    case 'H': put_number(o, tm->tm_hour, 2, '0', sp); return;
    case 'I': put_number(o, hour12, 2, '0', sp); return;
    case 'j': put_number(o, tm->tm_yday + 1LL, 3, '0', sp); return;
    case 'k': put_number(o, tm->tm_hour, 2, ' ', sp); return;
    case 'l': put_number(o, hour12, 2, ' ', sp); return;
    case 'm': put_number(o, tm->tm_mon + 1LL, 2, '0', sp); return;
    case 'M': put_number(o, tm->tm_min, 2, '0', sp); return;
    case 's': {
        struct tm copy = *tm;
        put_number(o, keel::mktime(&copy), 1, '0', sp);
        return;
    }
    case 'S': put_number(o, tm->tm_sec, 2, '0', sp); return;
    case 'u': put_number(o, tm->tm_wday == 0 ? 7 : tm->tm_wday, 1, '0', sp); return;
    case 'U': put_number(o, (tm->tm_yday + 7LL - tm->tm_wday) / 7, 2, '0', sp); return;
    case 'w': put_number(o, tm->tm_wday, 1, '0', sp); return;
    case 'W':
        put_number(o, (tm->tm_yday + 7LL - (tm->tm_wday + 6LL) % 7) / 7, 2, '0', sp);
        return;
    case 'y': put_number(o, (year % 100 + 100) % 100, 2, '0', sp); return;
    case 'Y': put_number(o, year, 1, '0', sp, 4); return;
    case 'z': {
        long long west = tm->tm_gmtoff;
        put_text(o, west < 0 ? "-" : "+", 1);
        unsigned long long offset = west < 0 ? 0 - static_cast<unsigned long long>(west)
                                             : static_cast<unsigned long long>(west);
        spec digits = {sp.flag == '+' ? '0' : sp.flag, sp.width >= 1 ? sp.width - 1 : -1};
        put_number(o, static_cast<long long>(offset / 3600 * 100 + offset / 60 % 60), 4, '0', digits);
        return;
    }
    default: return;  // handled by put
    }
    // Names, single characters and the zone: three letters for the short
    // forms (or the whole "?" of a name out of range).
    size_t n = strlen(name);
    if ((c == 'a' || c == 'b' || c == 'h') && n > 3) n = 3;
    put_field(o, name, n, sp);
}

bool is_conversion(char c) {
    return c != 0 && strchr("aAbBcCdDeFgGhHIjklmMnpPrRsStTuUVwWxXyYzZ%", c) != nullptr;
}

void put(output &o, const char *format, const struct tm *tm) {
    for (const char *f = format; *f != 0 && !o.full; ++f) {
        if (*f != '%') {
            put_text(o, f, 1);
            continue;
        }
        const char *start = f++;
        spec sp = {0, -1};
        if (*f == '0' || *f == '+' || *f == '-' || *f == '_') sp.flag = *f++;
        if (*f >= '0' && *f <= '9') {
            sp.width = 0;
            // Widths past what any buffer holds are cut, not overflowed.
            for (; *f >= '0' && *f <= '9'; ++f)
                if (sp.width < 100000000) sp.width = sp.width * 10 + (*f - '0');
        }
        while (*f == 'E' || *f == 'O') ++f;  // the C locale has no alternatives
        if (!is_conversion(*f)) {
            // Not a conversion: kept as written (a lone % at the end too).
            size_t n = static_cast<size_t>(f - start) + (*f != 0);
            put_text(o, start, n);
            if (*f == 0) return;
            continue;
        }
        put_conversion(o, *f, tm, sp);
    }
}

constinit char time_text[26] = {};
}  // namespace

size_t strftime(char *buf, size_t size, const char *format, const struct tm *tm) {
    output o = {buf, size, 0, false};
    put(o, format, tm);
    if (o.full || size == 0) return 0;
    buf[o.length] = 0;
    return o.length;
}

char *asctime_r(const struct tm *tm, char *buf) {
    // The fixed form "Sun Sep 16 01:03:52 1973\n" in the caller's 26
    // bytes; a field out of range that would make it longer is refused
    // rather than written past them.
    char text[96];
    int n = keel::snprintf(text, sizeof text, "%.3s %.3s%3d %.2d:%.2d:%.2d %lld\n",
                           name_of(day_names, 7, tm->tm_wday), name_of(month_names, 12, tm->tm_mon),
                           tm->tm_mday, tm->tm_hour, tm->tm_min, tm->tm_sec, tm->tm_year + 1900LL);
    if (n < 0 || n >= 26) {
        errno = EOVERFLOW;
        return nullptr;
    }
    memcpy(buf, text, static_cast<size_t>(n) + 1);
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

KEEL_EXPORT_AS(__gmtime_r_time64, gmtime_r)
KEEL_EXPORT_AS(__gmtime_time64, gmtime)
KEEL_EXPORT_AS(__localtime_r_time64, localtime_r)
KEEL_EXPORT_AS(__localtime_time64, localtime)
KEEL_EXPORT_AS(__mktime_time64, mktime)
KEEL_EXPORT(timegm)
KEEL_EXPORT_AS(__difftime_time64, difftime)
KEEL_EXPORT(strftime)
KEEL_EXPORT(asctime_r)
KEEL_EXPORT(asctime)
KEEL_EXPORT_AS(__ctime_r_time64, ctime_r)
KEEL_EXPORT_AS(__ctime_time64, ctime)
// Every keel locale keeps the C locale's time texts; strftime never reads
// the locale argument (passed on the stack) of its _l form.
KEEL_EXPORT_AS(strftime_l, strftime)
