// Day counts of the proleptic Gregorian calendar in 64 bits, shared by the
// calendar functions (format/calendar.cpp) and the zone rules: whole
// 400-year eras, so every year is exact without tables or loops. Years
// up to 2^40 either side of 1970 stay well inside 64 bits.
#pragma once

#include <stdint.h>

namespace keel::civil {

constexpr int64_t floor_divide(int64_t a, int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

constexpr bool leap_year(int64_t year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// Days from 1970-01-01 to year-month-day (month 1-12).
constexpr int64_t days_from_date(int64_t year, unsigned month, unsigned day) {
    year -= month <= 2;  // years start in March: February's leap day comes last
    int64_t era = floor_divide(year, 400);
    unsigned year_of_era = static_cast<unsigned>(year - era * 400);
    unsigned day_of_year = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    unsigned day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097 + day_of_era - 719468;
}

struct date {
    int64_t year;
    unsigned month, day;  // 1-12, 1-31
};

// The date of the day (days since 1970-01-01).
constexpr date date_from_days(int64_t days) {
    days += 719468;
    int64_t era = floor_divide(days, 146097);
    unsigned day_of_era = static_cast<unsigned>(days - era * 146097);
    unsigned year_of_era =
        (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    unsigned day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    unsigned shifted_month = (5 * day_of_year + 2) / 153;  // 0 is March
    unsigned day = day_of_year - (153 * shifted_month + 2) / 5 + 1;
    unsigned month = shifted_month < 10 ? shifted_month + 3 : shifted_month - 9;
    return {year_of_era + era * 400 + (month <= 2), month, day};
}

// 0 Sunday .. 6 Saturday (1970-01-01 was a Thursday).
constexpr int weekday_of_days(int64_t days) {
    return static_cast<int>(days + 4 - floor_divide(days + 4, 7) * 7);
}

static_assert(days_from_date(2000, 3, 1) == 11017 && date_from_days(11016).year == 2000 &&
              date_from_days(11016).month == 2 && date_from_days(11016).day == 29 &&
              date_from_days(-1).year == 1969 && weekday_of_days(0) == 4);

}  // namespace keel::civil
