/* Extended attributes: the kernel's calls. The l forms act on a symbolic
   link itself, the f forms on an open descriptor. A size of 0 asks for
   the length a value or list needs. */
#ifndef KEEL_SYS_XATTR_H
#define KEEL_SYS_XATTR_H

#include <keel/defs.h>
#include <sys/types.h>

#define XATTR_CREATE 1  /* fail with EEXIST when the attribute exists */
#define XATTR_REPLACE 2 /* fail with ENODATA when it does not */

KEEL_BEGIN_DECLS
int setxattr(const char *path, const char *name, const void *value, size_t size, int flags);
int lsetxattr(const char *path, const char *name, const void *value, size_t size, int flags);
int fsetxattr(int fd, const char *name, const void *value, size_t size, int flags);
ssize_t getxattr(const char *path, const char *name, void *value, size_t size);
ssize_t lgetxattr(const char *path, const char *name, void *value, size_t size);
ssize_t fgetxattr(int fd, const char *name, void *value, size_t size);
/* The names, each with its terminator, back to back. */
ssize_t listxattr(const char *path, char *list, size_t size);
ssize_t llistxattr(const char *path, char *list, size_t size);
ssize_t flistxattr(int fd, char *list, size_t size);
int removexattr(const char *path, const char *name);
int lremovexattr(const char *path, const char *name);
int fremovexattr(int fd, const char *name);
KEEL_END_DECLS

#endif
