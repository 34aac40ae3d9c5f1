/*
 * Declares the calls that set the file-system user and group IDs.
 */
#ifndef KEEL_SYS_FSUID_H
#define KEEL_SYS_FSUID_H
#include <keel/defs.h>
#include <sys/types.h>
KEEL_BEGIN_DECLS
int setfsuid(uid_t uid);
int setfsgid(gid_t gid);
KEEL_END_DECLS
#endif
