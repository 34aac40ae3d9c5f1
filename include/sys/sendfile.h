/* Copying between descriptors inside the kernel. */
#ifndef KEEL_SYS_SENDFILE_H
#define KEEL_SYS_SENDFILE_H

#include <keel/defs.h>
#include <sys/types.h>

KEEL_BEGIN_DECLS
ssize_t sendfile(int out_fd, int in_fd, off_t *offset, size_t count);
KEEL_END_DECLS

#endif
