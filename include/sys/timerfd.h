/* Timers read through a file descriptor: a read returns the expirations
   since the last read as an 8-byte count. */
#ifndef KEEL_SYS_TIMERFD_H
#define KEEL_SYS_TIMERFD_H

#include <keel/defs.h>
#include <time.h>

#define TFD_NONBLOCK 04000
#define TFD_CLOEXEC 02000000
#define TFD_TIMER_ABSTIME 1
#define TFD_TIMER_CANCEL_ON_SET 2

KEEL_BEGIN_DECLS
int timerfd_create(clockid_t clock, int flags);
/* Settings past 2038 need Linux 5.1; on older kernels EOVERFLOW. */
int timerfd_settime(int fd, int flags, const struct itimerspec *value, struct itimerspec *old);
int timerfd_gettime(int fd, struct itimerspec *value);
KEEL_END_DECLS

#endif
