/* Groups, from /etc/group. Without that file, the one group known is
   "root" with id 0 and no members. */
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
/* The record is static storage overwritten by the next lookup (read-only
   for the built-in root). Not found: a null pointer with ENOENT. */
struct group *getgrnam(const char *name);
struct group *getgrgid(gid_t gid);
/* The member list and strings go into buf. 0 and *result set, 0 and
   *result null when not found, or an error number (ERANGE: buf too
   small). */
int getgrnam_r(const char *name, struct group *gr, char *buf, size_t size,
               struct group **result);
int getgrgid_r(gid_t gid, struct group *gr, char *buf, size_t size, struct group **result);
/* Every entry in turn; setgrent starts again, endgrent closes the file. */
struct group *getgrent(void);
void setgrent(void);
void endgrent(void);
KEEL_END_DECLS

#endif
