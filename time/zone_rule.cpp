// POSIX time-zone rules, as TZ holds them and as TZif files end with:
// "CET-1CEST,M3.5.0,M10.5.0/3" is the standard name and its offset (hours
// west of Greenwich), an optional daylight-saving name, its offset (one
// hour less by default) and the two changes of the year.
//
// Bounds: names of 3 or more characters (cut to 15 when kept), offsets
// within +-24:59:59, change times within +-167:59:59 (TZif version 3), day
// numbers and months in their ranges; anything else, trailing text
// included, makes the whole rule invalid. Evaluating a rule at an instant
// costs two day counts of one year: constant time, no loops over years;
// instants beyond 2^55 seconds (a billion years) either way are taken as
// that bound.
#include <stdint.h>

#include "time/civil_days.h"
#include "time/zone.h"

namespace keel {
namespace {
using civil::days_from_date;
using civil::leap_year;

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

// [+-]hh[:mm[:ss]] in seconds, hours up to max_hours.
const char *parse_clock(const char *s, int32_t *seconds, int32_t max_hours) {
    int32_t sign = 1;
    if (*s == '+' || *s == '-') sign = *s++ == '-' ? -1 : 1;
    int32_t parts[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        if (*s < '0' || *s > '9') return i == 0 ? nullptr : s - 1;
        int32_t value = 0;
        while (*s >= '0' && *s <= '9' && value < 1000) value = value * 10 + (*s++ - '0');
        parts[i] = value;
        if (*s != ':' || i == 2) {
            *seconds = sign * (parts[0] * 3600 + parts[1] * 60 + parts[2]);
            return parts[0] > max_hours || parts[1] > 59 || parts[2] > 59 ? nullptr : s;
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
    change->week = change->month = 0;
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
    if (s != nullptr && *s == '/') s = parse_clock(s + 1, &change->time, 167);
    return s;
}

// Seconds from the year's start (local time) to the change.
int64_t change_offset(int64_t year, const zone_change &c) {
    int64_t day;
    if (c.kind == 'J') {
        day = c.day - 1 + (leap_year(year) && c.day >= 60);
    } else if (c.kind == 'D') {
        day = c.day;
    } else {
        int64_t first = days_from_date(year, static_cast<unsigned>(c.month), 1);
        int mday = 1 + (c.day - civil::weekday_of_days(first) + 7) % 7 + 7 * (c.week - 1);
        static constexpr unsigned char month_days[12] = {31, 28, 31, 30, 31, 30,
                                                         31, 31, 30, 31, 30, 31};
        int length = month_days[c.month - 1] + (c.month == 2 && leap_year(year));
        while (mday > length) mday -= 7;  // week 5: the last such day
        day = first + mday - 1 - days_from_date(year, 1, 1);
    }
    return day * 86400 + c.time;
}

// Whether daylight-saving time is in force at the instant t.
bool daylight_at(const zone_rule &rule, int64_t t) {
    int64_t year = civil::date_from_days(civil::floor_divide(t - rule.standard_west, 86400)).year;
    int64_t year_start = days_from_date(year, 1, 1) * 86400;
    // The start is given in standard time, the end in daylight time.
    int64_t start = year_start + change_offset(year, rule.start) + rule.standard_west;
    int64_t end = year_start + change_offset(year, rule.end) + rule.daylight_west;
    return start < end ? t >= start && t < end : t >= start || t < end;
}
}  // namespace

bool zone_rule_parse(const char *s, zone_rule *rule) {
    s = parse_zone_name(s, rule->standard_name);
    if (s == nullptr || (s = parse_clock(s, &rule->standard_west, 24)) == nullptr) return false;
    rule->has_daylight = *s != 0;
    rule->daylight_west = rule->standard_west;
    rule->daylight_name[0] = 0;
    if (!rule->has_daylight) return true;
    s = parse_zone_name(s, rule->daylight_name);
    if (s == nullptr) return false;
    rule->daylight_west = rule->standard_west - 3600;
    if (*s != ',' && *s != 0 && (s = parse_clock(s, &rule->daylight_west, 24)) == nullptr)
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

zone_local zone_rule_at(const zone_rule &rule, int64_t t) {
    // Past a billion years either way the year's changes are those of
    // the billionth year: the arithmetic below then stays far from
    // overflow.
    constexpr int64_t far = int64_t(1) << 55;
    t = t < -far ? -far : t > far ? far : t;
    if (rule.has_daylight && daylight_at(rule, t))
        return {-rule.daylight_west, true, rule.daylight_name, 0, false};
    return {-rule.standard_west, false, rule.standard_name, 0, false};
}

}  // namespace keel
