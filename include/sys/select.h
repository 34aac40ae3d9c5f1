/* select and pselect over 1024-descriptor sets. */
#ifndef KEEL_SYS_SELECT_H
#define KEEL_SYS_SELECT_H

#include <keel/defs.h>
#include <sys/types.h>
#include <time.h>

#define FD_SETSIZE 1024

typedef struct {
    unsigned long fds_bits[FD_SETSIZE / 32];
} fd_set;

#define FD_ZERO(set) __builtin_memset((set), 0, sizeof(fd_set))
#define FD_SET(fd, set) ((set)->fds_bits[(fd) / 32] |= (1UL << ((fd) % 32)))
#define FD_CLR(fd, set) ((set)->fds_bits[(fd) / 32] &= ~(1UL << ((fd) % 32)))
#define FD_ISSET(fd, set) (((set)->fds_bits[(fd) / 32] & (1UL << ((fd) % 32))) != 0)

/* select's timeout; programs that include only this header (or
   <sys/types.h>, which includes it as on glibc and musl) declare it. */
#ifndef KEEL_TIMEVAL_DEFINED
#define KEEL_TIMEVAL_DEFINED
struct timeval {
    time_t tv_sec;
    suseconds_t tv_usec;
};
KEEL_STATIC_ASSERT(sizeof(struct timeval) == 16, "timeval is two 64-bit words");
#endif

KEEL_BEGIN_DECLS
int select(int nfds, fd_set *readfds, fd_set *writefds, fd_set *errorfds,
           struct timeval *timeout) KEEL_TIME64(select);
int pselect(int nfds, fd_set *readfds, fd_set *writefds, fd_set *errorfds,
            const struct timespec *timeout, const void *sigmask) KEEL_TIME64(pselect);
KEEL_END_DECLS

#endif
