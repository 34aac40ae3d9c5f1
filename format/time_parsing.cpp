// Decimal seconds with a fraction ("2.5", "0.000001") into a timespec or
// a timeval. Both use the integer core; the fraction is truncated to the
// field's precision, never rounded.

#include "format/number_parsing.h"

#include "internal/export.h"

namespace keel {
namespace {

bool is_decimal_digit(char c) { return c >= '0' && c <= '9'; }

// Reads "seconds[.fraction]" from s; the fraction is scaled to `places`
// decimal places. Returns the position after the last character used.
const char *parse_seconds_and_fraction(const char *s, int64_t &seconds,
                                       int32_t &fraction, uint32_t places) {
    char *end;
    seconds = static_cast<int64_t>(bounded_strtoumax(s, &end, 10, PARSE_UNBOUNDED));
    if (*end != '.') {
        fraction = 0;
        return end;
    }

    // Only plain digits make a fraction. Handing "1.-5" or "1. 5" to the
    // core would let it take a sign or white space and produce a negative
    // or misscaled fraction field, which no caller can use as a time.
    const char *p = end + 1;
    if (!is_decimal_digit(*p)) {
        fraction = 0;
        return p;
    }

    uint32_t value = static_cast<uint32_t>(bounded_strtoumax(p, &end, 10, places));
    uint32_t count = static_cast<uint32_t>(end - p);
    // Digits beyond the field's precision are dropped.
    while (is_decimal_digit(*end)) ++end;
    for (; count < places; ++count) value *= 10;
    fraction = static_cast<int32_t>(value);
    return end;
}

}  // namespace

const char *parse_timespec(const char *s, struct timespec *ts) {
    int64_t seconds;
    int32_t nanoseconds;
    const char *end = parse_seconds_and_fraction(s, seconds, nanoseconds, 9);
    ts->tv_sec = seconds;
    ts->tv_nsec = nanoseconds;
    return end;
}

const char *parse_timeval(const char *s, struct timeval *tv) {
    int64_t seconds;
    int32_t microseconds;
    const char *end = parse_seconds_and_fraction(s, seconds, microseconds, 6);
    tv->tv_sec = seconds;
    tv->tv_usec = microseconds;
    return end;
}

// The entries of programs built when both records were two 32-bit words:
// the seconds kept to 32 bits, as they always were.
struct time_pair32 {
    int32_t seconds, fraction;
};

const char *parse_timespec32(const char *s, time_pair32 *ts) {
    int64_t seconds;
    const char *end = parse_seconds_and_fraction(s, seconds, ts->fraction, 9);
    ts->seconds = static_cast<int32_t>(seconds);
    return end;
}

const char *parse_timeval32(const char *s, time_pair32 *tv) {
    int64_t seconds;
    const char *end = parse_seconds_and_fraction(s, seconds, tv->fraction, 6);
    tv->seconds = static_cast<int32_t>(seconds);
    return end;
}

#ifndef KEEL_HOST  // facts of the ARM target, not of a host build
static_assert(sizeof(time_t) == 8 && sizeof(long) == 4 && sizeof(suseconds_t) == 8,
              "64-bit seconds and microseconds, 32-bit nanoseconds");
#endif

}  // namespace keel

KEEL_EXPORT_AS(parse_timespec, parse_timespec32)
KEEL_EXPORT_AS(parse_timeval, parse_timeval32)
KEEL_EXPORT_AS(__parse_timespec_time64, parse_timespec)
KEEL_EXPORT_AS(__parse_timeval_time64, parse_timeval)
