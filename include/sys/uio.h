/* Scatter/gather input and output. */
#ifndef KEEL_SYS_UIO_H
#define KEEL_SYS_UIO_H

#include <keel/defs.h>
#include <sys/types.h>

/* One element of the array that readv and writev take, count elements long and handled in array
   order. */
struct iovec {
    void *iov_base;
    size_t iov_len;
};

KEEL_BEGIN_DECLS
ssize_t readv(int fd, const struct iovec *iov, int count);
ssize_t writev(int fd, const struct iovec *iov, int count);
KEEL_END_DECLS

#endif
