/* Group lookup. keel keeps no group database: it knows the one group
   "root" with id 0, and reports every other name or id as not found. */
#ifndef KEEL_GRP_H
#define KEEL_GRP_H

#include <keel/defs.h>
#include <sys/types.h>

struct group {
    char *gr_name;
    char *gr_passwd;
    gid_t gr_gid;
    char **gr_mem;
};

KEEL_STATIC_ASSERT(sizeof(struct group) == 16, "group is four words");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct group, gr_gid) == 8, "gr_gid");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct group, gr_mem) == 12, "gr_mem");

KEEL_BEGIN_DECLS
/* The record returned is read-only and the same on every call. */
struct group *getgrnam(const char *name);
struct group *getgrgid(gid_t gid);
KEEL_END_DECLS

#endif
