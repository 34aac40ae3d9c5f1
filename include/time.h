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
int nanosleep(const struct timespec *request, struct timespec *remaining);
KEEL_END_DECLS

#endif
