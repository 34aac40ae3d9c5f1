/* Copying between descriptors inside the kernel. */
#ifndef KEEL_SYS_SENDFILE_H
#define KEEL_SYS_SENDFILE_H

#include <keel/defs.h>
#include <sys/types.h>

KEEL_BEGIN_DECLS
ssize_t sendfile(int out_fd, int in_fd, off_t *offset, size_t count);
ssize_t splice(int in_fd, loff_t *in_off, int out_fd, loff_t *out_off,
               size_t len, unsigned int flags);
ssize_t tee(int in_fd, int out_fd, size_t len, unsigned int flags);
KEEL_END_DECLS

#endif
