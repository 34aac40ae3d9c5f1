/* Setting a file's access and modification times. */
#ifndef KEEL_UTIME_H
#define KEEL_UTIME_H

#include <keel/defs.h>
#include <sys/types.h>

struct utimbuf {
    time_t actime;
    time_t modtime;
};
KEEL_STATIC_ASSERT(sizeof(struct utimbuf) == 16, "utimbuf is two 64-bit times");

KEEL_BEGIN_DECLS
/* times == NULL sets both to the current time. */
int utime(const char *path, const struct utimbuf *times) KEEL_TIME64(utime);
KEEL_END_DECLS

#endif
