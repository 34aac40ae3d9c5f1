// The calendar functions (format/calendar.cpp) as seen from keel's own
// code.
#pragma once

#include <time.h>

namespace keel {
struct tm *gmtime_r(const time_t *t, struct tm *result);
struct tm *gmtime(const time_t *t);
struct tm *localtime_r(const time_t *t, struct tm *result);
struct tm *localtime(const time_t *t);
time_t mktime(struct tm *tm);
time_t timegm(struct tm *tm);
double difftime(time_t end, time_t start);
char *ctime_r(const time_t *t, char *buf);
char *ctime(const time_t *t);
size_t strftime(char *buf, size_t size, const char *format, const struct tm *tm);
char *asctime_r(const struct tm *tm, char *buf);
}  // namespace keel
