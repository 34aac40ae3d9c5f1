// ftw and nftw without recursion, for trees of any depth. The walk keeps
// a stack of levels on the heap, one per directory on the way down; a
// level holds the names of its directory (read in full when it is
// entered, so no directory stream stays open) and a descriptor that the
// *at calls use, so no path longer than PATH_MAX is ever handed to the
// kernel. At most nopenfd descriptors stay open, those of the deepest
// levels; a level whose descriptor was closed gets it back on the way up
// by opening ".." from its child, checked against the device and inode it
// had, or by its path when that check fails (a directory reached through
// a symbolic link). Memory: the path, and the names of the directories
// on the current path. Following links, a directory that is its own
// ancestor is not entered again.

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <ftw.h>
#include <limits.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "memory/heap.h"
#include "string/string_routines.h"
#include "syscalls/wrappers.h"

namespace keel {

namespace {
using nftw_function = int (*)(const char *, const struct stat *, int, struct FTW *);
using ftw_function = int (*)(const char *, const struct stat *, int);

struct walk_level {
    int fd;                 // -1 while closed to stay within the limit
    char *names;            // d_type byte, name, terminator; back to back
    size_t names_length;
    size_t next;            // offset of the next name to visit
    size_t path_length;     // the directory's path in walk::path
    struct stat st;         // the directory's own status
};

struct walk {
    nftw_function nftw_fn;
    ftw_function ftw_fn;
    int flags;
    int open_limit;
    int open_count;
    char *path;
    size_t path_capacity;
    walk_level *levels;
    int level_capacity;
    int depth;              // index of the deepest level, -1 when none
    int start_cwd;          // with FTW_CHDIR: where to come back to
    int root_parent;        // with FTW_CHDIR: the root's own directory
    int cwd_level;          // the level whose directory is the cwd, or -2
    dev_t root_device;
};

bool path_reserve(walk &w, size_t length) {
    if (length + 1 <= w.path_capacity) return true;
    size_t capacity = w.path_capacity * 2;
    while (capacity < length + 1) capacity *= 2;
    auto *grown = static_cast<char *>(keel::realloc(w.path, capacity));
    if (grown == nullptr) return false;
    w.path = grown;
    w.path_capacity = capacity;
    return true;
}

int report(walk &w, const struct stat *st, int type, size_t base, int level) {
    struct FTW where = {static_cast<int>(base), level};
    if (w.nftw_fn != nullptr) return w.nftw_fn(w.path, st, type, &where);
    return w.ftw_fn(w.path, st, type);
}

// The names of the directory open at fd, without "." and "..".
bool read_names(int fd, walk_level &level) {
    level.names = nullptr;
    level.names_length = level.next = 0;
    size_t capacity = 0;
    alignas(8) char buffer[2048];
    while (true) {
        int got = kernel::getdents64(fd, buffer, sizeof buffer);
        if (got < 0) return false;
        if (got == 0) return true;
        for (int at = 0; at < got;) {
            auto *entry = reinterpret_cast<struct dirent *>(buffer + at);
            at += entry->d_reclen;
            const char *name = entry->d_name;
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
                continue;
            size_t length = keel::strlen(name);
            if (level.names_length + length + 2 > capacity) {
                size_t grown = capacity != 0 ? capacity * 2 : 256;
                while (grown < level.names_length + length + 2) grown *= 2;
                auto *bigger = static_cast<char *>(keel::realloc(level.names, grown));
                if (bigger == nullptr) return false;
                level.names = bigger;
                capacity = grown;
            }
            level.names[level.names_length] = static_cast<char>(entry->d_type);
            keel::memcpy(level.names + level.names_length + 1, name, length + 1);
            level.names_length += length + 2;
        }
    }
}

// Makes the cwd the directory of level (FTW_CHDIR).
bool enter_directory_of(walk &w, int level) {
    if ((w.flags & FTW_CHDIR) == 0 || w.cwd_level == level) return true;
    if (kernel::fchdir(w.levels[level].fd) != 0) return false;
    w.cwd_level = level;
    return true;
}

bool same_file(const struct stat &a, const struct stat &b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Pushes a level for the directory just opened at fd, whose path is
// w.path; closes the shallowest open descriptor beyond the limit.
bool push_level(walk &w, int fd, const struct stat &st) {
    if (w.depth + 1 == w.level_capacity) {
        int capacity = w.level_capacity * 2;
        auto *grown = static_cast<walk_level *>(
            keel::realloc(w.levels, static_cast<size_t>(capacity) * sizeof(walk_level)));
        if (grown == nullptr) return false;
        w.levels = grown;
        w.level_capacity = capacity;
    }
    walk_level &level = w.levels[w.depth + 1];
    if (!read_names(fd, level)) {
        keel::free(level.names);
        return false;
    }
    level.fd = fd;
    level.path_length = keel::strlen(w.path);
    level.st = st;
    ++w.depth;
    if (++w.open_count > w.open_limit) {
        for (int i = 0; i < w.depth; ++i) {
            if (w.levels[i].fd < 0) continue;
            if (w.cwd_level == i) w.cwd_level = -2;
            kernel::close(w.levels[i].fd);
            w.levels[i].fd = -1;
            --w.open_count;
            break;
        }
    }
    return true;
}

// Gives the parent of the deepest level its descriptor back.
bool reopen_parent(walk &w) {
    walk_level &child = w.levels[w.depth], &parent = w.levels[w.depth - 1];
    struct stat st;
    int fd = kernel::openat(child.fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd >= 0 && (kernel::fstat64(fd, &st) != 0 || !same_file(st, parent.st))) {
        kernel::close(fd);
        fd = -1;
    }
    if (fd < 0) {
        // Reached through a link: by its path, which must be short enough.
        char saved = w.path[parent.path_length];
        w.path[parent.path_length] = '\0';
        int base = (w.flags & FTW_CHDIR) != 0 ? w.start_cwd : AT_FDCWD;
        fd = parent.path_length < PATH_MAX
                 ? kernel::openat(base, w.path, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0)
                 : -1;
        w.path[parent.path_length] = saved;
        if (fd >= 0 && (kernel::fstat64(fd, &st) != 0 || !same_file(st, parent.st))) {
            kernel::close(fd);
            fd = -1;
        }
        if (fd < 0) {
            if (parent.path_length >= PATH_MAX) errno = ENAMETOOLONG;
            return false;
        }
    }
    parent.fd = fd;
    ++w.open_count;
    return true;
}

// Where the last part of the path starts, trailing slashes aside.
size_t last_part(const char *path, size_t length) {
    while (length > 1 && path[length - 1] == '/') --length;
    size_t base = length;
    while (base > 0 && path[base - 1] != '/') --base;
    return base;
}

bool is_ancestor(const walk &w, const struct stat &st) {
    for (int i = 0; i <= w.depth; ++i)
        if (same_file(w.levels[i].st, st)) return true;
    return false;
}

// The walk below the root directory, whose level is pushed: returns the
// function's first nonzero result, or -1 when the walk fails.
int walk_levels(walk &w) {
    const bool physical = (w.flags & FTW_PHYS) != 0;
    while (w.depth >= 0) {
        walk_level &level = w.levels[w.depth];
        if (level.next >= level.names_length) {
            // The directory is done: FTW_DP from its parent, then up.
            int done = w.depth;
            if (done > 0 && w.levels[done - 1].fd < 0 && !reopen_parent(w)) return -1;
            w.path[level.path_length] = '\0';
            int result = 0;
            if ((w.flags & FTW_DEPTH) != 0 && done > 0) {
                if (!enter_directory_of(w, done - 1)) return -1;
                result = report(w, &level.st, FTW_DP, last_part(w.path, level.path_length), done);
            }
            if (w.cwd_level == done) w.cwd_level = -2;
            kernel::close(level.fd);
            --w.open_count;
            keel::free(level.names);
            --w.depth;
            if (result != 0) return result;
            continue;
        }
        const unsigned char d_type = static_cast<unsigned char>(level.names[level.next]);
        const char *name = level.names + level.next + 1;
        size_t name_length = keel::strlen(name);
        level.next += name_length + 2;

        size_t base = level.path_length;
        if (base == 0 || w.path[base - 1] != '/') ++base;
        if (!path_reserve(w, base + name_length)) return -1;
        w.path[base - 1] = '/';
        keel::memcpy(w.path + base, name, name_length + 1);

        struct stat st;
        int type;
        if (kernel::fstatat64(level.fd, name, &st, physical ? AT_SYMLINK_NOFOLLOW : 0) == 0) {
            type = S_ISDIR(st.st_mode) ? FTW_D : S_ISLNK(st.st_mode) ? FTW_SL : FTW_F;
        } else if (!physical && kernel::fstatat64(level.fd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                   S_ISLNK(st.st_mode)) {
            type = FTW_SLN;
        } else {
            st = {};
            type = FTW_NS;
        }
        if ((w.flags & FTW_MOUNT) != 0 && type != FTW_NS && st.st_dev != w.root_device) continue;
        const int depth = w.depth + 1;
        if (type != FTW_D) {
            if (!enter_directory_of(w, w.depth)) return -1;
            int result = report(w, &st, type, base, depth);
            if (result != 0) return result;
            continue;
        }
        // Only a followed link can lead back to an ancestor.
        if (!physical && (d_type == DT_LNK || d_type == DT_UNKNOWN) && is_ancestor(w, st)) continue;
        int fd = kernel::openat(level.fd, name,
                                O_RDONLY | O_DIRECTORY | O_CLOEXEC | (physical ? O_NOFOLLOW : 0), 0);
        if (!enter_directory_of(w, w.depth)) {
            if (fd >= 0) kernel::close(fd);
            return -1;
        }
        if (fd < 0) {
            int result = report(w, &st, FTW_DNR, base, depth);
            if (result != 0) return result;
            continue;
        }
        if ((w.flags & FTW_DEPTH) == 0) {
            int result = report(w, &st, FTW_D, base, depth);
            if (result != 0) {
                kernel::close(fd);
                return result;
            }
        }
        if (!push_level(w, fd, st)) {
            // Unreadable after all: report it as such and go on.
            kernel::close(fd);
            int result = report(w, &st, FTW_DNR, base, depth);
            if (result != 0) return result;
        }
    }
    return 0;
}

int walk_tree(const char *root, nftw_function nftw_fn, ftw_function ftw_fn, int nopenfd,
              int flags) {
    walk w = {};
    w.nftw_fn = nftw_fn;
    w.ftw_fn = ftw_fn;
    w.flags = flags;
    w.open_limit = nopenfd > 0 ? nopenfd : 1;
    w.depth = -1;
    w.start_cwd = -1;
    w.root_parent = -1;
    w.cwd_level = -2;
    size_t length = keel::strlen(root);
    if (length == 0) {
        errno = ENOENT;
        return -1;
    }
    w.path_capacity = 256;
    while (w.path_capacity < length + 1) w.path_capacity *= 2;
    w.path = static_cast<char *>(keel::malloc(w.path_capacity));
    w.level_capacity = 16;
    w.levels = static_cast<walk_level *>(keel::malloc(16 * sizeof(walk_level)));
    int result = -1;
    if (w.path == nullptr || w.levels == nullptr) goto done;
    keel::memcpy(w.path, root, length + 1);

    if ((flags & FTW_CHDIR) != 0) {
        w.start_cwd = kernel::openat(AT_FDCWD, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
        if (w.start_cwd < 0) goto done;
    }
    {
        const bool physical = (flags & FTW_PHYS) != 0;
        struct stat st;
        int type;
        if (kernel::fstatat64(AT_FDCWD, root, &st, physical ? AT_SYMLINK_NOFOLLOW : 0) == 0) {
            type = S_ISDIR(st.st_mode) ? FTW_D : S_ISLNK(st.st_mode) ? FTW_SL : FTW_F;
        } else if (errno == ENOENT && !physical &&
                   kernel::fstatat64(AT_FDCWD, root, &st, AT_SYMLINK_NOFOLLOW) == 0) {
            type = FTW_SLN;
        } else if (errno == EACCES) {
            st = {};
            type = FTW_NS;
        } else {
            goto done;
        }
        w.root_device = st.st_dev;
        size_t base = last_part(root, length);
        if ((flags & FTW_CHDIR) != 0) {
            // The root's own directory is the cwd for the root's calls.
            char saved = w.path[base];
            w.path[base] = '\0';
            w.root_parent = kernel::openat(AT_FDCWD, base > 0 ? w.path : ".",
                                           O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
            w.path[base] = saved;
            if (w.root_parent < 0 || kernel::fchdir(w.root_parent) != 0) goto done;
        }
        if (type != FTW_D) {
            result = report(w, &st, type, base, 0);
            goto done;
        }
        // The cwd may have moved to the root's directory: open by the
        // path as the caller meant it.
        int fd = kernel::openat(w.start_cwd >= 0 ? w.start_cwd : AT_FDCWD, root,
                                O_RDONLY | O_DIRECTORY | O_CLOEXEC | (physical ? O_NOFOLLOW : 0), 0);
        if (fd < 0) {
            result = report(w, &st, FTW_DNR, base, 0);
            goto done;
        }
        if ((flags & FTW_DEPTH) == 0 && (result = report(w, &st, FTW_D, base, 0)) != 0) {
            kernel::close(fd);
            goto done;
        }
        if (!push_level(w, fd, st)) {
            kernel::close(fd);
            result = report(w, &st, FTW_DNR, base, 0);
            goto done;
        }
        result = walk_levels(w);
        if (result == 0 && (flags & FTW_DEPTH) != 0 && w.depth < 0) {
            w.path[length] = '\0';
            if (w.root_parent >= 0 && kernel::fchdir(w.root_parent) != 0) {
                result = -1;
                goto done;
            }
            result = report(w, &st, FTW_DP, base, 0);
        }
    }
done:
    int saved = errno;
    // A walk that stopped early still holds its levels.
    for (; w.depth >= 0; --w.depth) {
        if (w.levels[w.depth].fd >= 0) kernel::close(w.levels[w.depth].fd);
        keel::free(w.levels[w.depth].names);
    }
    if (w.root_parent >= 0) kernel::close(w.root_parent);
    if (w.start_cwd >= 0) {
        kernel::fchdir(w.start_cwd);
        kernel::close(w.start_cwd);
    }
    keel::free(w.levels);
    keel::free(w.path);
    errno = saved;
    return result;
}
}  // namespace

int nftw(const char *path, nftw_function fn, int nopenfd, int flags) {
    return walk_tree(path, fn, nullptr, nopenfd, flags);
}

int ftw(const char *path, ftw_function fn, int nopenfd) {
    return walk_tree(path, nullptr, fn, nopenfd, FTW_PHYS);
}

}  // namespace keel

KEEL_EXPORT(nftw)
KEEL_EXPORT(ftw)
