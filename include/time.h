/* Time values. time_t and the fraction fields are 32-bit on this target. */
#ifndef KEEL_TIME_H
#define KEEL_TIME_H

#include <keel/defs.h>
#include <sys/types.h>

#ifndef KEEL_TIMESPEC_DEFINED
#define KEEL_TIMESPEC_DEFINED
struct timespec {
    time_t tv_sec;
    long tv_nsec;
};
KEEL_STATIC_ASSERT(sizeof(struct timespec) == 8, "timespec is two words");
#endif

/* A broken-down time. tm_year counts from 1900, tm_mon from 0 (January),
   tm_wday from 0 (Sunday), tm_yday from 0; tm_gmtoff is the zone's offset
   east of Greenwich in seconds and tm_zone its name. */
struct tm {
    int tm_sec;
    int tm_min;
    int tm_hour;
    int tm_mday;
    int tm_mon;
    int tm_year;
    int tm_wday;
    int tm_yday;
    int tm_isdst;
    long tm_gmtoff;
    const char *tm_zone;
};
KEEL_STATIC_ASSERT(sizeof(struct tm) == 44, "tm is eleven words");

/* clock counts processor time in microseconds. */
#define CLOCKS_PER_SEC 1000000L

#define CLOCK_REALTIME 0
#define CLOCK_MONOTONIC 1
#define CLOCK_PROCESS_CPUTIME_ID 2
#define CLOCK_THREAD_CPUTIME_ID 3
#define CLOCK_MONOTONIC_RAW 4
#define CLOCK_REALTIME_COARSE 5
#define CLOCK_MONOTONIC_COARSE 6
#define CLOCK_BOOTTIME 7

KEEL_BEGIN_DECLS
time_t time(time_t *seconds);
/* The processor time of the process, or -1 when it cannot be had. It
   wraps after about 71 minutes (clock_t is 32 bits). */
clock_t clock(void);
int clock_gettime(clockid_t clock, struct timespec *now);
int clock_getres(clockid_t clock, struct timespec *resolution);

/* Broken-down times: gmtime in UTC, localtime in the local zone: the
   POSIX rule or zoneinfo file TZ names, /etc/localtime when TZ is unset,
   UTC when TZ is empty or the zone cannot be read. The forms without _r
   share one static record, and asctime and ctime one static buffer. */
struct tm *gmtime(const time_t *t);
struct tm *gmtime_r(const time_t *t, struct tm *result);
struct tm *localtime(const time_t *t);
struct tm *localtime_r(const time_t *t, struct tm *result);
/* The time of a local broken-down time, whose fields may be out of range;
   tm is normalised. -1 with EOVERFLOW beyond time_t. */
time_t mktime(struct tm *tm);
double difftime(time_t end, time_t start);
/* The number of bytes written without the terminator; 0 when the result
   does not fit in size bytes. */
size_t strftime(char *buf, size_t size, const char *format, const struct tm *tm);
/* "Sun Sep 16 01:03:52 1973\n" */
char *asctime(const struct tm *tm);
char *asctime_r(const struct tm *tm, char *buf);
char *ctime(const time_t *t);
char *ctime_r(const time_t *t, char *buf);
int nanosleep(const struct timespec *request, struct timespec *remaining);

/* Reads the local zone again when TZ changed, and sets tzname (the
   standard and daylight-saving names), timezone (the standard offset in
   seconds west of Greenwich) and daylight (whether the zone has
   daylight-saving time). localtime and mktime do the same first. */
void tzset(void);
extern char *tzname[2];
extern long timezone;
extern int daylight;
KEEL_END_DECLS

#endif
