// Calendar time: breaking seconds since 1970 into dates (gmtime,
// localtime), putting them back together (mktime) and formatting them
// (strftime, asctime, ctime). Dates come from a day count by the
// proleptic Gregorian rules in whole 400-year eras, so every year is
// exact without tables or loops.
//
// Local time follows TZ when it holds a POSIX rule such as
// "CET-1CEST,M3.5.0,M10.5.0/3": standard name and offset (hours west of
// Greenwich), optional daylight-saving name, offset and the two changes
// of the year. TZ unset, empty, or naming a zoneinfo file (keel reads no
// time-zone database) means UTC.

#include <errno.h>
#include <limits.h>
#include <stdint.h>
#include <time.h>

#include "format/format_output.h"
#include "internal/export.h"
#include "locale/time_texts.h"
#include "process/environment.h"
#include "string/string_routines.h"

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

// ---- time-zone rules ----------------------------------------------------

// One change of the year: Jn (day 1-365, February 29 never counted), n
// (day 0-365) or Mm.w.d (day d of week w of month m, week 5 the last),
// at a time of day in seconds.
struct zone_change {
    char kind;  // 'J', 'D' or 'M'
    int day, week, month;
    long time;
};

struct zone_rule {
    long standard_west, daylight_west;  // seconds west of Greenwich
    bool has_daylight;
    zone_change start, end;
    char standard_name[16], daylight_name[16];
};

// A zone name: three or more letters, or anything but '>' within <...>.
const char *parse_zone_name(const char *s, char *name) {
    size_t n = 0;
    if (*s == '<') {
        ++s;
        while (*s != 0 && *s != '>') {
            if (n < 15) name[n++] = *s;
            ++s;
        }
        if (*s != '>') return nullptr;
        ++s;
    } else {
        while ((*s >= 'A' && *s <= 'Z') || (*s >= 'a' && *s <= 'z')) {
            if (n < 15) name[n++] = *s;
            ++s;
        }
    }
    name[n] = 0;
    return n >= 3 ? s : nullptr;
}

// [+-]hh[:mm[:ss]] in seconds; hours up to 167 (a change may fall on a
// day next to the one named).
const char *parse_clock(const char *s, long *seconds) {
    int sign = 1;
    if (*s == '+' || *s == '-') sign = *s++ == '-' ? -1 : 1;
    long parts[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        if (*s < '0' || *s > '9') return i == 0 ? nullptr : s - 1;
        long value = 0;
        while (*s >= '0' && *s <= '9' && value < 1000) value = value * 10 + (*s++ - '0');
        parts[i] = value;
        if (*s != ':' || i == 2) {
            *seconds = sign * (parts[0] * 3600 + parts[1] * 60 + parts[2]);
            return parts[0] > 167 || parts[1] > 59 || parts[2] > 59 ? nullptr : s;
        }
        ++s;
    }
    return nullptr;
}

const char *parse_number(const char *s, int *value, int low, int high) {
    if (*s < '0' || *s > '9') return nullptr;
    int v = 0;
    while (*s >= '0' && *s <= '9' && v <= high) v = v * 10 + (*s++ - '0');
    *value = v;
    return v >= low && v <= high ? s : nullptr;
}

const char *parse_change(const char *s, zone_change *change) {
    change->time = 2 * 3600;
    if (*s == 'J') {
        change->kind = 'J';
        s = parse_number(s + 1, &change->day, 1, 365);
    } else if (*s == 'M') {
        change->kind = 'M';
        s = parse_number(s + 1, &change->month, 1, 12);
        if (s == nullptr || *s++ != '.') return nullptr;
        s = parse_number(s, &change->week, 1, 5);
        if (s == nullptr || *s++ != '.') return nullptr;
        s = parse_number(s, &change->day, 0, 6);
    } else {
        change->kind = 'D';
        s = parse_number(s, &change->day, 0, 365);
    }
    if (s != nullptr && *s == '/') s = parse_clock(s + 1, &change->time);
    return s;
}

// The rule in TZ; false means UTC.
bool read_zone(zone_rule *rule) {
    const char *s = keel::getenv("TZ");
    if (s == nullptr || *s == ':' || *s == 0) return false;
    s = parse_zone_name(s, rule->standard_name);
    if (s == nullptr || (s = parse_clock(s, &rule->standard_west)) == nullptr) return false;
    rule->has_daylight = *s != 0;
    if (!rule->has_daylight) return true;
    s = parse_zone_name(s, rule->daylight_name);
    if (s == nullptr) return false;
    rule->daylight_west = rule->standard_west - 3600;
    if (*s != ',' && *s != 0 && (s = parse_clock(s, &rule->daylight_west)) == nullptr)
        return false;
    if (*s == 0) {
        // No changes given: the United States' rule, as other C libraries
        // assume (second Sunday of March to first Sunday of November).
        rule->start = {'M', 0, 2, 3, 2 * 3600};
        rule->end = {'M', 0, 1, 11, 2 * 3600};
        return true;
    }
    if (*s++ != ',' || (s = parse_change(s, &rule->start)) == nullptr) return false;
    if (*s++ != ',' || (s = parse_change(s, &rule->end)) == nullptr) return false;
    return *s == 0;
}

// Seconds from the year's start (local time) to the change.
long change_offset(int year, const zone_change &c) {
    int day;
    if (c.kind == 'J') {
        day = c.day - 1 + (leap_year(year) && c.day >= 60);
    } else if (c.kind == 'D') {
        day = c.day;
    } else {
        int first = days_from_date(year, static_cast<unsigned>(c.month), 1);
        int first_weekday = first + 4 - floor_divide(first + 4, 7) * 7;
        int mday = 1 + (c.day - first_weekday + 7) % 7 + 7 * (c.week - 1);
        static constexpr unsigned char month_days[12] = {31, 28, 31, 30, 31, 30,
                                                         31, 31, 30, 31, 30, 31};
        int length = month_days[c.month - 1] + (c.month == 2 && leap_year(year));
        while (mday > length) mday -= 7;  // week 5: the last such day
        day = first + mday - 1 - days_from_date(year, 1, 1);
    }
    return day * 86400L + c.time;
}

// Whether daylight-saving time is in force at the instant t (UTC).
bool daylight_at(const zone_rule &rule, long long t) {
    struct tm local;
    break_down(t - rule.standard_west, &local);
    int year = local.tm_year + 1900;
    long long year_start = days_from_date(year, 1, 1) * seconds_per_day;
    // The start is given in standard time, the end in daylight time.
    long long start = year_start + change_offset(year, rule.start) + rule.standard_west;
    long long end = year_start + change_offset(year, rule.end) + rule.daylight_west;
    return start < end ? t >= start && t < end : t >= start || t < end;
}

constinit char zone_names[2][16] = {"UTC", "UTC"};

// tm for the instant t in the local zone.
struct tm *local_time(long long t, struct tm *tm) {
    zone_rule rule;
    long west = 0;
    bool daylight = false;
    const char *name = "UTC";
    if (read_zone(&rule)) {
        daylight = rule.has_daylight && daylight_at(rule, t);
        west = daylight ? rule.daylight_west : rule.standard_west;
        strcpy(zone_names[daylight], daylight ? rule.daylight_name : rule.standard_name);
        name = zone_names[daylight];
    }
    break_down(t - west, tm);
    tm->tm_isdst = daylight;
    tm->tm_gmtoff = -west;
    tm->tm_zone = name;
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
    zone_rule rule;
    long long t = local;
    if (read_zone(&rule)) {
        t = local + rule.standard_west;
        if (rule.has_daylight) {
            bool daylight = tm->tm_isdst > 0 || (tm->tm_isdst < 0 && daylight_at(rule, t));
            if (daylight) t = local + rule.daylight_west;
        }
    }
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
constexpr const char *const *day_names = c_time_texts + TIME_DAY_FIRST;
constexpr const char *const *month_names = c_time_texts + TIME_MONTH_FIRST;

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
// Every keel locale keeps the C locale's time texts; strftime never reads
// the locale argument (passed on the stack) of its _l form.
KEEL_EXPORT_AS(strftime_l, strftime)
