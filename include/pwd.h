/* User accounts, from /etc/passwd. Without that file, the one user known
   is "root" with id 0, home "/" and shell "/bin/sh". */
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
/* The record is static storage overwritten by the next lookup (read-only
   for the built-in root). Not found: a null pointer with ENOENT. */
struct passwd *getpwnam(const char *name);
struct passwd *getpwuid(uid_t uid);
/* The strings go into buf. 0 and *result set, 0 and *result null when
   not found, or an error number (ERANGE: buf too small). */
int getpwnam_r(const char *name, struct passwd *pw, char *buf, size_t size,
               struct passwd **result);
int getpwuid_r(uid_t uid, struct passwd *pw, char *buf, size_t size, struct passwd **result);
/* Every entry in turn; setpwent starts again, endpwent closes the file. */
struct passwd *getpwent(void);
void setpwent(void);
void endpwent(void);
KEEL_END_DECLS

#endif
