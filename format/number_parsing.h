// Text to integer and text to time value, as seen from keel's own code.
// Every conversion goes through bounded_strtoumax; the formatted-input
// engine calls it with the field width as the length bound.
#pragma once

#include <stdint.h>
#include <sys/time.h>
#include <time.h>

namespace keel {
// Length bound meaning "no limit".
inline constexpr uint32_t PARSE_UNBOUNDED = 0xFFFFFFFFu;

// Skips white space, takes a sign and a base prefix, then digits, consuming
// at most `bound` characters in all. Values wrap modulo 2^64; nothing is
// clamped and errno is never touched. The strto* entries below follow ISO
// C instead: clamped with ERANGE, EINVAL for a bad base.
uintmax_t bounded_strtoumax(const char *s, char **end, int base, uint32_t bound);
intmax_t bounded_strtoimax(const char *s, char **end, int base, uint32_t bound);

uintmax_t strtoumax(const char *s, char **end, int base);
unsigned long long strtoull(const char *s, char **end, int base);
intmax_t strtoimax(const char *s, char **end, int base);
long long strtoll(const char *s, char **end, int base);
unsigned long strtoul(const char *s, char **end, int base);
long strtol(const char *s, char **end, int base);
int atoi(const char *s);
long atol(const char *s);
long long atoll(const char *s);

// Seconds with an optional decimal fraction ("1.5"); the fraction is
// truncated to nanoseconds / microseconds. Returns where parsing stopped.
const char *parse_timespec(const char *s, struct timespec *ts);
const char *parse_timeval(const char *s, struct timeval *tv);
}  // namespace keel
