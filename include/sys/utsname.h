/* System identification: the kernel's six 65-byte fields. */
#ifndef KEEL_SYS_UTSNAME_H
#define KEEL_SYS_UTSNAME_H

#include <keel/defs.h>

struct utsname {
    char sysname[65];
    char nodename[65];
    char release[65];
    char version[65];
    char machine[65];
    char domainname[65];
};
/* Char arrays need no alignment, so six 65-byte fields pack to exactly 390 bytes with no padding. */
KEEL_STATIC_ASSERT(sizeof(struct utsname) == 390, "utsname is 6 x 65 bytes");

KEEL_BEGIN_DECLS
int uname(struct utsname *name);
KEEL_END_DECLS

#endif
