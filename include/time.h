/* Time values. time_t is 64 bits; struct timespec is laid out as musl and
   glibc's 64-bit-time ABI lay it out on 32-bit ARM: the seconds, the
   nanoseconds in a long, then a padding word. */
#ifndef KEEL_TIME_H
#define KEEL_TIME_H

#include <keel/defs.h>
#include <keel/locale_t.h>
#include <sys/types.h>

#ifndef KEEL_TIMESPEC_DEFINED
#define KEEL_TIMESPEC_DEFINED
struct timespec {
    time_t tv_sec;
    long tv_nsec;
    int : 32;
};
KEEL_STATIC_ASSERT(sizeof(struct timespec) == 16, "timespec is 64-bit seconds, nanoseconds, padding");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct timespec, tv_nsec) == 8, "timespec tv_nsec");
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
#define CLOCK_REALTIME_ALARM 8
#define CLOCK_BOOTTIME_ALARM 9
#define CLOCK_TAI 11

/* clock_nanosleep's flag: the request is an absolute time of the clock. */
#define TIMER_ABSTIME 1
/* timespec_get's base: the realtime clock. */
#define TIME_UTC 1

struct itimerspec {
    struct timespec it_interval;
    struct timespec it_value;
};
KEEL_STATIC_ASSERT(sizeof(struct itimerspec) == 32, "itimerspec is two timespecs");

KEEL_BEGIN_DECLS
time_t time(time_t *seconds) KEEL_TIME64(time);
/* The processor time of the process, or -1 when it cannot be had. It
   wraps after about 71 minutes (clock_t is 32 bits). */
clock_t clock(void);
int clock_gettime(clockid_t clock, struct timespec *now) KEEL_TIME64(clock_gettime);
int clock_getres(clockid_t clock, struct timespec *resolution) KEEL_TIME64(clock_getres);
int clock_settime(clockid_t clock, const struct timespec *time);
/* Returns the error number (not -1 and errno); flags 0 or TIMER_ABSTIME. */
int clock_nanosleep(clockid_t clock, int flags, const struct timespec *request,
                    struct timespec *remaining);
/* Per-process timers. timer_create takes SIGEV_SIGNAL, SIGEV_NONE and
   SIGEV_THREAD_ID (NULL: SIGALRM carrying the timer's number); it refuses
   SIGEV_THREAD with EINVAL, as keel has no threads to run a function in.
   Settings past 2038 need Linux 5.1; on older kernels they fail with
   EOVERFLOW. */
struct sigevent;
int timer_create(clockid_t clock, struct sigevent *event, timer_t *timer);
int timer_delete(timer_t timer);
int timer_settime(timer_t timer, int flags, const struct itimerspec *value,
                  struct itimerspec *old);
int timer_gettime(timer_t timer, struct itimerspec *value);
int timer_getoverrun(timer_t timer);
/* C11: the time of base TIME_UTC into ts; returns base, or 0 on failure. */
int timespec_get(struct timespec *ts, int base);

/* Broken-down times: gmtime in UTC, localtime in the local zone: the
   POSIX rule or zoneinfo file TZ names, /etc/localtime when TZ is unset,
   UTC when TZ is empty or the zone cannot be read. The forms without _r
   share one static record, and asctime and ctime one static buffer. NULL
   with EOVERFLOW when the year does not fit tm_year. */
struct tm *gmtime(const time_t *t) KEEL_TIME64(gmtime);
struct tm *gmtime_r(const time_t *t, struct tm *result) KEEL_TIME64(gmtime_r);
struct tm *localtime(const time_t *t) KEEL_TIME64(localtime);
struct tm *localtime_r(const time_t *t, struct tm *result) KEEL_TIME64(localtime_r);
/* The time of a local broken-down time, whose fields may be out of range;
   tm is normalised. -1 with EOVERFLOW beyond time_t. */
time_t mktime(struct tm *tm) KEEL_TIME64(mktime);
/* mktime for a broken-down time in UTC. */
time_t timegm(struct tm *tm);
double difftime(time_t end, time_t start) KEEL_TIME64(difftime);
/* The number of bytes written without the terminator; 0 when the result
   does not fit in size bytes. */
size_t strftime(char *buf, size_t size, const char *format, const struct tm *tm);
/* Every keel locale keeps the C locale's time texts. */
size_t strftime_l(char *buf, size_t size, const char *format, const struct tm *tm,
                  locale_t locale);
/* "Sun Sep 16 01:03:52 1973\n"; NULL with EOVERFLOW when the result
   would not fit 26 bytes. */
char *asctime(const struct tm *tm);
char *asctime_r(const struct tm *tm, char *buf);
char *ctime(const time_t *t) KEEL_TIME64(ctime);
char *ctime_r(const time_t *t, char *buf) KEEL_TIME64(ctime_r);
int nanosleep(const struct timespec *request, struct timespec *remaining) KEEL_TIME64(nanosleep);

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

/* Declarations of the standard functions of this header that keel does
   not offer, generated from abi/not-offered.list. */
#define KEEL_TIME_H_COMPLETE
#include <keel/not_offered.h>
