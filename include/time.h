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

KEEL_BEGIN_DECLS
time_t time(time_t *seconds);
int nanosleep(const struct timespec *request, struct timespec *remaining);
KEEL_END_DECLS

#endif
