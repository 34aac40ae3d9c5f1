/* Advisory whole-file locks. */
#ifndef KEEL_SYS_FILE_H
#define KEEL_SYS_FILE_H

#include <keel/defs.h>

/* Pick one of LOCK_SH, LOCK_EX or LOCK_UN; OR in LOCK_NB to not wait. */
#define LOCK_SH 1
#define LOCK_EX 2
#define LOCK_NB 4
#define LOCK_UN 8

KEEL_BEGIN_DECLS
int flock(int fd, int operation);
KEEL_END_DECLS

#endif
