/* Account lookup. keel keeps no user database: it knows the one user
   "root" with id 0, and reports every other name or id as not found. */
#ifndef KEEL_PWD_H
#define KEEL_PWD_H

#include <keel/defs.h>
#include <sys/types.h>

struct passwd {
    char *pw_name;
    char *pw_passwd;
    uid_t pw_uid;
    gid_t pw_gid;
    char *pw_gecos;
    char *pw_dir;
    char *pw_shell;
};

KEEL_STATIC_ASSERT(sizeof(struct passwd) == 28, "passwd is seven words");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct passwd, pw_uid) == 8, "pw_uid");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct passwd, pw_shell) == 24, "pw_shell");

KEEL_BEGIN_DECLS
/* The record returned is read-only and the same on every call. */
struct passwd *getpwnam(const char *name);
struct passwd *getpwuid(uid_t uid);
KEEL_END_DECLS

#endif
