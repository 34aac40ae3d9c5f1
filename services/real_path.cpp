// realpath: resolves a path one component at a time, the way the kernel
// walks it, without /proc (a small system may not have it mounted). The
// result grows in `resolved`; what is still to walk sits in `pending`,
// and a symbolic link's target is put in front of the rest of it.

#include <errno.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "string/string_routines.h"
#include "syscalls/wrappers.h"

namespace keel {
namespace {
constexpr int most_links = 40;  // the kernel's own limit on one walk

// Drops the last component of the path in `path` ("/a/b" -> "/a", "/a" -> "/").
size_t parent_length(const char *path, size_t length) {
    while (length > 1 && path[length - 1] != '/') --length;
    return length > 1 ? length - 1 : 1;
}
}  // namespace

char *realpath(const char *path, char *result) {
    if (path == nullptr) {
        errno = EINVAL;
        return nullptr;
    }
    if (*path == 0) {
        errno = ENOENT;
        return nullptr;
    }
    char resolved[PATH_MAX];
    char pending[PATH_MAX];
    char target[PATH_MAX];
    size_t pending_length = strlen(path);
    if (pending_length >= sizeof pending) {
        errno = ENAMETOOLONG;
        return nullptr;
    }
    memcpy(pending, path, pending_length + 1);

    size_t length;
    if (pending[0] == '/') {
        resolved[0] = '/';
        length = 1;
    } else {
        if (keel::getcwd(resolved, sizeof resolved) == nullptr) return nullptr;
        length = strlen(resolved);
    }
    bool directory = true;  // what `resolved` names so far
    int links = 0;
    size_t at = 0;  // next unread byte of pending
    for (;;) {
        size_t slash = at;
        while (pending[at] == '/') ++at;
        if (pending[at] == 0) {
            // A trailing slash asks for a directory.
            if (at > slash && !directory) {
                errno = ENOTDIR;
                return nullptr;
            }
            break;
        }
        size_t end = at;
        while (pending[end] != '/' && pending[end] != 0) ++end;
        size_t size = end - at;
        // "x/." and "x/.." need x to be a directory, as for the kernel.
        if (!directory) {
            errno = ENOTDIR;
            return nullptr;
        }
        if (size == 1 && pending[at] == '.') {
            at = end;
            continue;
        }
        if (size == 2 && pending[at] == '.' && pending[at + 1] == '.') {
            length = parent_length(resolved, length);
            at = end;
            continue;
        }
        size_t joined = length + (length > 1 ? 1 : 0) + size;
        if (joined >= sizeof resolved) {
            errno = ENAMETOOLONG;
            return nullptr;
        }
        size_t parent = length;
        if (length > 1) resolved[length++] = '/';
        memcpy(resolved + length, pending + at, size);
        length += size;
        resolved[length] = 0;
        at = end;

        struct stat status;
        if (kernel::lstat64(resolved, &status) != 0) return nullptr;
        directory = S_ISDIR(status.st_mode);
        if (!S_ISLNK(status.st_mode)) continue;

        if (++links > most_links) {
            errno = ELOOP;
            return nullptr;
        }
        ssize_t target_length = kernel::readlink(resolved, target, sizeof target);
        if (target_length < 0) return nullptr;
        size_t rest = pending_length - at;
        if (static_cast<size_t>(target_length) + rest >= sizeof pending) {
            errno = ENAMETOOLONG;
            return nullptr;
        }
        // pending becomes the link's target followed by the unread rest.
        memmove(pending + target_length, pending + at, rest + 1);
        memcpy(pending, target, static_cast<size_t>(target_length));
        pending_length = static_cast<size_t>(target_length) + rest;
        at = 0;
        if (target[0] == '/') {
            length = 1;
        } else {
            length = parent;
        }
        resolved[length] = 0;
        directory = true;
    }
    resolved[length] = 0;
    if (result == nullptr) {
        result = keel::strdup(resolved);
        if (result == nullptr) errno = ENOMEM;
        return result;
    }
    memcpy(result, resolved, length + 1);
    return result;
}

}  // namespace keel

KEEL_EXPORT(realpath)
