// Directory streams over getdents64. A stream keeps one batch of the
// kernel's records and hands them out in place; scandir copies them into a
// heap list the caller owns.

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "memory/heap.h"
#include "string/sorting.h"
#include "string/string_routines.h"
#include "syscalls/wrappers.h"

namespace keel {

// The longest record the kernel writes: 19 fixed bytes and a 256-byte name
// field, rounded up to the record alignment of 8.
constexpr unsigned DIRECTORY_RECORD_MAX = 280;
static_assert(sizeof(dirent) == DIRECTORY_RECORD_MAX);
static_assert(O_DIRECTORY == 0x4000);
static_assert(alignof(DIR) == 8, "getdents64 records hold 64-bit fields");

DIR *opendir(const char *path) {
    auto *dir = static_cast<DIR *>(keel::malloc(sizeof(DIR)));
    if (dir == nullptr) return nullptr;
    int fd = keel::open(path, O_RDONLY | O_DIRECTORY);
    if (fd < 0) {
        keel::free(dir);
        return nullptr;
    }
    dir->dir_fd = fd;
    dir->bytes_left = 0;
    dir->next_entry = nullptr;
    return dir;
}

// A stream over a directory the caller opened; the stream owns fd from
// now on. Anything but a directory is refused before a stream is made.
DIR *fdopendir(int fd) {
    struct stat st;
    if (kernel::fstat64(fd, &st) != 0) return nullptr;
    if (!S_ISDIR(st.st_mode)) {
        errno = ENOTDIR;
        return nullptr;
    }
    auto *dir = static_cast<DIR *>(keel::malloc(sizeof(DIR)));
    if (dir == nullptr) return nullptr;
    dir->dir_fd = fd;
    dir->bytes_left = 0;
    dir->next_entry = nullptr;
    return dir;
}

int dirfd(DIR *dir) { return dir->dir_fd; }

namespace {
// The next record of the stream, or null at the end (*failed false) or
// after a failed getdents64 (*failed true, errno set). An empty buffer is
// refilled on every call, so a stream that reached its end asks the kernel
// again next time.
dirent *directory_next(DIR *dir, bool *failed) {
    *failed = false;
    if (dir->bytes_left <= 0) {
        int got = kernel::getdents64(dir->dir_fd, dir->entry_buffer, DIR_BUFFER_SIZE);
        if (got <= 0) {
            dir->bytes_left = 0;
            *failed = got < 0;
            return nullptr;
        }
        dir->bytes_left = got;
        dir->next_entry = reinterpret_cast<dirent *>(dir->entry_buffer);
    }
    dirent *entry = dir->next_entry;
    dir->next_entry = reinterpret_cast<dirent *>(reinterpret_cast<char *>(entry) + entry->d_reclen);
    dir->bytes_left -= entry->d_reclen;
    return entry;
}
}  // namespace

dirent *readdir(DIR *dir) {
    bool failed;
    return directory_next(dir, &failed);
}

int closedir(DIR *dir) {
    int result = kernel::close(dir->dir_fd);
    keel::free(dir);
    return result;
}

int alphasort(const dirent **a, const dirent **b) {
    return keel::strcmp((*a)->d_name, (*b)->d_name);
}

namespace {
using scandir_filter = int (*)(const dirent *);
using scandir_compare = int (*)(const dirent **, const dirent **);

// Releases a partly built list, newest block first.
void scandir_release(dirent **list, int count) {
    while (count > 0) keel::free(list[--count]);
    keel::free(list);
}
}  // namespace

int scandir(const char *path, dirent ***namelist, scandir_filter filter,
            scandir_compare compar) {
    DIR *dir = keel::opendir(path);
    if (dir == nullptr) return -1;

    dirent **list = nullptr;
    int count = 0;
    int capacity = 0;
    int error = 0;
    for (;;) {
        bool failed;
        dirent *entry = directory_next(dir, &failed);
        if (entry == nullptr) {
            // A failed read must not pass for the end of the directory:
            // the caller would take a partial list for the whole one.
            if (failed) error = errno;
            break;
        }
        if (filter != nullptr && filter(entry) == 0) continue;

        auto *copy = static_cast<dirent *>(keel::malloc(DIRECTORY_RECORD_MAX));
        if (copy == nullptr) {
            error = ENOMEM;
            break;
        }
        unsigned length = entry->d_reclen;
        if (length > DIRECTORY_RECORD_MAX) {
            // Cannot come from the kernel; if it ever did, the copy keeps
            // its name terminated.
            reinterpret_cast<char *>(copy)[DIRECTORY_RECORD_MAX - 1] = 0;
            length = DIRECTORY_RECORD_MAX - 1;
        }
        keel::memcpy(copy, entry, length);

        if (count == capacity) {
            int grown = count == 0 ? 15 : count * 2;
            auto *bigger = static_cast<dirent **>(
                keel::realloc(list, static_cast<size_t>(grown) * sizeof(dirent *)));
            if (bigger == nullptr) {
                keel::free(copy);
                error = ENOMEM;
                break;
            }
            list = bigger;
            capacity = grown;
        }
        list[count++] = copy;
    }

    if (error != 0) {
        scandir_release(list, count);
        keel::closedir(dir);
        errno = error;
        return -1;
    }
    if (compar != nullptr && count > 1)
        keel::qsort(list, static_cast<size_t>(count), sizeof(dirent *),
                    reinterpret_cast<sort_compare_function>(compar));
    keel::closedir(dir);
    *namelist = list;
    return count;
}

}  // namespace keel
KEEL_EXPORT(opendir)
KEEL_EXPORT(fdopendir)
KEEL_EXPORT(dirfd)
KEEL_EXPORT(readdir)
KEEL_EXPORT(closedir)
KEEL_EXPORT(scandir)
KEEL_EXPORT(alphasort)
