/* Waiting for events on descriptors. */
#ifndef KEEL_POLL_H
#define KEEL_POLL_H

#include <keel/defs.h>
#include <time.h>

#define POLLIN 0x001
#define POLLPRI 0x002
#define POLLOUT 0x004
#define POLLERR 0x008
#define POLLHUP 0x010
#define POLLNVAL 0x020
#define POLLRDNORM 0x040
#define POLLRDBAND 0x080
#define POLLWRNORM 0x100
#define POLLWRBAND 0x200

typedef unsigned int nfds_t;

struct pollfd {
    int fd;
    short events;
    short revents;
};
KEEL_STATIC_ASSERT(sizeof(struct pollfd) == 8, "pollfd is the kernel's record");

KEEL_BEGIN_DECLS
int poll(struct pollfd *fds, nfds_t nfds, int timeout_ms);
/* sigmask points at a two-word signal set (sigset_t) or is null. */
int ppoll(struct pollfd *fds, nfds_t nfds, const struct timespec *timeout,
          const void *sigmask) KEEL_TIME64(ppoll);
KEEL_END_DECLS

#endif
