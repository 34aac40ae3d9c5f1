// Thin wrappers around the file and descriptor calls.

#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/time.h>
#include <unistd.h>
#include <utime.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "syscalls/wrappers.h"

namespace keel {

// Files may be larger than 2 GiB: every open asks for 64-bit offsets.
constexpr int open_large_file = 0x20000;
static_assert(open_large_file == O_LARGEFILE);

int open(const char *path, int flags, mode_t mode) {
    return kernel::open(path, flags | open_large_file, mode);
}

int creat(const char *path, mode_t mode) {
    return keel::open(path, O_WRONLY | O_CREAT | O_TRUNC, mode);
}

int open_close_on_exec(const char *path, int flags, mode_t mode) {
    int fd = keel::open(path, flags, mode);
    if (fd >= 0) kernel::fcntl64(fd, F_SETFD, FD_CLOEXEC);
    return fd;
}

off_t lseek(int fd, off_t offset, int whence) {
    int64_t position;
    auto bits = static_cast<uint64_t>(offset);
    if (kernel::_llseek(fd, static_cast<unsigned long>(bits >> 32),
                        static_cast<unsigned long>(bits), &position,
                        whence) != 0)
        return -1;
    return position;
}

char *getcwd(char *buf, size_t size) {
    return kernel::getcwd(buf, size) >= 0 ? buf : nullptr;
}

int remove(const char *path) {
    int result = kernel::unlink(path);
    if (result == -1 && errno == EISDIR) return kernel::rmdir(path);
    return result;
}

// The kernel's record is 84 bytes on ARM; it accepts the EABI size 88
// and writes the first 84.
constexpr size_t statfs_record_size = 88;
static_assert(sizeof(struct statfs) == statfs_record_size);

int statfs(const char *path, struct statfs *buf) {
    return kernel::statfs64(path, statfs_record_size, buf);
}

int fstatfs(int fd, struct statfs *buf) {
    return kernel::fstatfs64(fd, statfs_record_size, buf);
}

int umount(const char *target) { return kernel::umount2(target, 0); }

int faccessat(int dirfd, const char *path, int mode, int flags) {
    if ((flags & ~(AT_EACCESS | AT_SYMLINK_NOFOLLOW)) != 0) {
        errno = EINVAL;
        return -1;
    }
    // The first form of the call has no flags argument at all.
    if (flags == 0) return kernel::faccessat(dirfd, path, mode);
    int result = kernel::faccessat2(dirfd, path, mode, flags);
    // A kernel before 5.8 lacks the call; checking with the effective ids
    // is the plain check when they equal the real ones.
    if (result == -1 && errno == ENOSYS && flags == AT_EACCESS &&
        kernel::getuid32() == kernel::geteuid32() &&
        kernel::getgid32() == kernel::getegid32())
        return kernel::faccessat(dirfd, path, mode);
    return result;
}

}  // namespace keel

KEEL_EXPORT(open)
KEEL_EXPORT(creat)
KEEL_EXPORT(open_close_on_exec)
KEEL_EXPORT(lseek)
KEEL_EXPORT_AS(lseek64, lseek)
KEEL_EXPORT(getcwd)
KEEL_EXPORT(remove)
KEEL_EXPORT(statfs)
KEEL_EXPORT(fstatfs)
KEEL_EXPORT(umount)
KEEL_EXPORT(faccessat)
