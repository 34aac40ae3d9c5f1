// Account lookups without an account database: one user and one group,
// both "root" with id 0. No password or group file is read.
#include <errno.h>
#include <grp.h>
#include <pwd.h>

#include "internal/export.h"
#include "string/string_routines.h"

namespace keel {
namespace {
// The records live in read-only memory: a client that writes to one
// faults instead of changing what the next lookup returns. The password
// fields say "x", the usual mark for "kept elsewhere"; an empty field
// would read as "root has no password" to a program that checks it.
constexpr const char *ROOT_NAME = "root";

constexpr char *const root_group_members[1] = {nullptr};

constexpr struct passwd root_passwd = {
    const_cast<char *>(ROOT_NAME), const_cast<char *>("x"), 0, 0,
    const_cast<char *>("root"),    const_cast<char *>("/"),  const_cast<char *>("/bin/sh"),
};

constexpr struct group root_group = {
    const_cast<char *>(ROOT_NAME), const_cast<char *>("x"), 0,
    const_cast<char **>(root_group_members),
};

inline bool is_root_name(const char *name) {
    return name != nullptr && strcmp(name, ROOT_NAME) == 0;
}
}  // namespace

struct passwd *getpwnam(const char *name) {
    if (is_root_name(name)) return const_cast<struct passwd *>(&root_passwd);
    errno = ENOENT;
    return nullptr;
}

struct passwd *getpwuid(uid_t uid) {
    if (uid == 0) return const_cast<struct passwd *>(&root_passwd);
    errno = ENOENT;
    return nullptr;
}

struct group *getgrnam(const char *name) {
    if (is_root_name(name)) return const_cast<struct group *>(&root_group);
    errno = ENOENT;
    return nullptr;
}

struct group *getgrgid(gid_t gid) {
    if (gid == 0) return const_cast<struct group *>(&root_group);
    errno = ENOENT;
    return nullptr;
}

}  // namespace keel

KEEL_EXPORT(getpwnam)
KEEL_EXPORT(getpwuid)
KEEL_EXPORT(getgrnam)
KEEL_EXPORT(getgrgid)
