/* Microsecond time values, interval timers and select. */
#ifndef KEEL_SYS_TIME_H
#define KEEL_SYS_TIME_H

#include <keel/defs.h>
#include <sys/types.h>
/* struct timeval comes from here: select's timeout needs it too. */
#include <sys/select.h>

struct timezone {
    int tz_minuteswest;
    int tz_dsttime;
};

#define ITIMER_REAL 0
#define ITIMER_VIRTUAL 1
#define ITIMER_PROF 2

struct itimerval {
    struct timeval it_interval;
    struct timeval it_value;
};

KEEL_BEGIN_DECLS
int gettimeofday(struct timeval *tv, struct timezone *tz) KEEL_TIME64(gettimeofday);
int settimeofday(const struct timeval *tv, const struct timezone *tz) KEEL_TIME64(settimeofday);
/* The kernel's interval timers count in 32-bit seconds: a value past
   them fails with EOVERFLOW. */
int getitimer(int which, struct itimerval *value) KEEL_TIME64(getitimer);
int setitimer(int which, const struct itimerval *value, struct itimerval *old) KEEL_TIME64(setitimer);
int utimes(const char *path, const struct timeval times[2]) KEEL_TIME64(utimes);
int futimesat(int dirfd, const char *path, const struct timeval times[2]) KEEL_TIME64(futimesat);
KEEL_END_DECLS

#endif
