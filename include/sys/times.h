/* Process times. */
#ifndef KEEL_SYS_TIMES_H
#define KEEL_SYS_TIMES_H

#include <keel/defs.h>
#include <sys/types.h>

/* Each count is a clock_t, a 32-bit long here: the process's user and system time, then its
   children's. */
struct tms {
    clock_t tms_utime;
    clock_t tms_stime;
    clock_t tms_cutime;
    clock_t tms_cstime;
};

KEEL_BEGIN_DECLS
clock_t times(struct tms *buf);
KEEL_END_DECLS

#endif
