// The POSIX file-system status (statvfs) from the kernel's statfs64
// record, and the two posix_ space and access-pattern calls, which report
// failure by their result instead of errno.

#include <errno.h>
#include <fcntl.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "syscalls/wrappers.h"

namespace keel {

namespace {
// The kernel marks records of newer kernels with ST_VALID (0x20); it
// is no mount flag, so it does not reach f_flag.
constexpr unsigned long statfs_flag_valid = 0x20;

void statvfs_from_statfs(const struct statfs &from, struct statvfs *to) {
    *to = {};
    to->f_bsize = from.f_bsize;
    // Kernels before 2.6 leave f_frsize 0: the counts are then in f_bsize.
    to->f_frsize = from.f_frsize != 0 ? from.f_frsize : from.f_bsize;
    to->f_blocks = from.f_blocks;
    to->f_bfree = from.f_bfree;
    to->f_bavail = from.f_bavail;
    to->f_files = from.f_files;
    to->f_ffree = from.f_ffree;
    // The kernel keeps no separate count of inodes for unprivileged users.
    to->f_favail = from.f_ffree;
    to->f_fsid = static_cast<unsigned long>(from.f_fsid.val[0]);
    to->f_flag = from.f_flags & ~statfs_flag_valid;
    to->f_namemax = from.f_namelen;
}

// The kernel's error number of a call made under the error rule, with
// errno as it was before.
int error_number_of(int result, int saved_errno) {
    if (result == 0) return 0;
    int error = errno;
    errno = saved_errno;
    return error;
}
}  // namespace

int statvfs(const char *path, struct statvfs *buf) {
    struct statfs record;
    if (keel::statfs(path, &record) != 0) return -1;
    statvfs_from_statfs(record, buf);
    return 0;
}

int fstatvfs(int fd, struct statvfs *buf) {
    struct statfs record;
    if (keel::fstatfs(fd, &record) != 0) return -1;
    statvfs_from_statfs(record, buf);
    return 0;
}

int posix_fallocate(int fd, off_t offset, off_t len) {
    int saved = errno;
    // The kernel accepts len 0 and negative values with EINVAL already;
    // a signal that interrupts the allocation is not a failure to report.
    int result;
    do result = kernel::fallocate(fd, 0, offset, len);
    while (result != 0 && errno == EINTR);
    return error_number_of(result, saved);
}

// ARM's call takes the advice second, so that both 64-bit values sit in
// register pairs.
int posix_fadvise(int fd, off_t offset, off_t len, int advice) {
    int saved = errno;
    return error_number_of(kernel::arm_fadvise64_64(fd, advice, offset, len), saved);
}

}  // namespace keel

KEEL_EXPORT(statvfs)
KEEL_EXPORT(fstatvfs)
KEEL_EXPORT(posix_fallocate)
KEEL_EXPORT(posix_fadvise)
