// POSIX shared-memory objects as plain files in /dev/shm; the client maps
// the descriptor with mmap.
//
// An object is named, not located: the name is one file name, with an
// optional leading '/'. A name that could reach elsewhere (a further '/',
// "." or "..") or that no directory entry can hold is refused before any
// path is built, so the path buffer on the stack has a fixed size.
#include <errno.h>
#include <limits.h>
#include <sys/mman.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "string/string_routines.h"
#include "syscalls/wrappers.h"

namespace keel {
namespace {
constexpr char SHM_DIRECTORY[] = "/dev/shm/";
constexpr size_t SHM_DIRECTORY_LENGTH = sizeof SHM_DIRECTORY - 1;
static_assert(SHM_DIRECTORY_LENGTH == 9);
// The longest file name a directory entry holds.
constexpr size_t SHM_NAME_MAX = 255;

struct shm_path {
    char text[SHM_DIRECTORY_LENGTH + SHM_NAME_MAX + 1];
};

// Builds "/dev/shm/" + name in path; 0, or -1 with errno when the name is
// not a single file name.
int shm_build_path(const char *name, shm_path &path) {
    if (name == nullptr) {
        errno = EINVAL;
        return -1;
    }
    if (*name == '/') ++name;
    // Measure without reading further than one byte past the limit.
    size_t length = strnlen(name, SHM_NAME_MAX + 1);
    if (length > SHM_NAME_MAX) {
        errno = ENAMETOOLONG;
        return -1;
    }
    bool dots = (length == 1 && name[0] == '.') ||
                (length == 2 && name[0] == '.' && name[1] == '.');
    if (length == 0 || dots || memchr(name, '/', length) != nullptr) {
        errno = EINVAL;
        return -1;
    }
    memcpy(path.text, SHM_DIRECTORY, SHM_DIRECTORY_LENGTH);
    memcpy(path.text + SHM_DIRECTORY_LENGTH, name, length);
    path.text[SHM_DIRECTORY_LENGTH + length] = 0;
    return 0;
}
}  // namespace

int shm_open(const char *name, int flags, mode_t mode) {
    shm_path path;
    if (shm_build_path(name, path) != 0) return -1;
    return open_close_on_exec(path.text, flags, mode);
}

int shm_unlink(const char *name) {
    shm_path path;
    if (shm_build_path(name, path) != 0) return -1;
    return kernel::unlink(path.text);
}

}  // namespace keel

KEEL_EXPORT(shm_open)
KEEL_EXPORT(shm_unlink)
