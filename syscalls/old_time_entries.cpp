// The entries that programs built before time_t grew to 64 bits still
// call by their standard names: their records hold 32-bit seconds, so
// their times end in January 2038, exactly as before. Calls that were the
// kernel's own stubs (clock_gettime, stat, select, ...) still are (see
// syscalls/stub_table.S); the ones below were functions of the image and
// now convert to and from the 64-bit ones. Programs built with the
// current headers never reach them.

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdint.h>
#include <sys/select.h>
#include <time.h>

#include "format/calendar.h"
#include "internal/export.h"
#include "internal/kernel_calls.h"

namespace keel {
namespace {
using time32 = int32_t;

bool fits_32(long long t) { return t >= INT32_MIN && t <= INT32_MAX; }

// The kernel may write the time left back: it gets a copy of the
// caller's const timeout.
kernel::timespec32 *copy_of(const kernel::timespec32 *timeout, kernel::timespec32 *copy) {
    if (timeout == nullptr) return nullptr;
    *copy = *timeout;
    return copy;
}
}  // namespace

time32 time32_time(time32 *seconds) {
    kernel::timeval32 now;
    kernel::gettimeofday(&now, nullptr);
    if (seconds != nullptr) *seconds = now.tv_sec;
    return now.tv_sec;
}

int time32_utime(const char *path, const time32 *times) {
    // struct utimbuf was two 32-bit times.
    if (times == nullptr) return kernel::utimensat(AT_FDCWD, path, nullptr, 0);
    kernel::timespec32 both[2] = {{times[0], 0}, {times[1], 0}};
    return kernel::utimensat(AT_FDCWD, path, both, 0);
}

int time32_futimens(int fd, const kernel::timespec32 times[2]) {
    return kernel::utimensat(fd, nullptr, times, 0);
}

int time32_pselect(int nfds, fd_set *readfds, fd_set *writefds, fd_set *errorfds,
                   const kernel::timespec32 *timeout, const void *sigmask) {
    struct {
        const void *set;
        size_t size;
    } mask = {sigmask, 8};
    kernel::timespec32 copy;
    return kernel::pselect6(nfds, readfds, writefds, errorfds, copy_of(timeout, &copy), &mask);
}

int time32_ppoll(struct pollfd *fds, nfds_t nfds, const kernel::timespec32 *timeout,
                 const void *sigmask) {
    kernel::timespec32 copy;
    return kernel::ppoll(fds, nfds, copy_of(timeout, &copy), sigmask, 8);
}

pid_t time32_wait3(int *status, int options, kernel::rusage32 *usage) {
    return kernel::wait4(-1, status, options, usage);
}

struct tm *time32_gmtime_r(const time32 *t, struct tm *tm) {
    time_t wide = *t;
    return keel::gmtime_r(&wide, tm);
}

struct tm *time32_gmtime(const time32 *t) {
    time_t wide = *t;
    return keel::gmtime(&wide);
}

struct tm *time32_localtime_r(const time32 *t, struct tm *tm) {
    time_t wide = *t;
    return keel::localtime_r(&wide, tm);
}

struct tm *time32_localtime(const time32 *t) {
    time_t wide = *t;
    return keel::localtime(&wide);
}

time32 time32_mktime(struct tm *tm) {
    // Beyond 32 bits: -1 with EOVERFLOW and tm left as it was.
    struct tm copy = *tm;
    time_t t = keel::mktime(&copy);
    if (t == -1 && errno == EOVERFLOW) return -1;
    if (!fits_32(t)) {
        errno = EOVERFLOW;
        return -1;
    }
    *tm = copy;
    return static_cast<time32>(t);
}

double time32_difftime(time32 end, time32 start) { return keel::difftime(end, start); }

char *time32_ctime_r(const time32 *t, char *buf) {
    time_t wide = *t;
    return keel::ctime_r(&wide, buf);
}

char *time32_ctime(const time32 *t) {
    time_t wide = *t;
    return keel::ctime(&wide);
}

}  // namespace keel

KEEL_EXPORT_AS(time, time32_time)
KEEL_EXPORT_AS(utime, time32_utime)
KEEL_EXPORT_AS(futimens, time32_futimens)
KEEL_EXPORT_AS(pselect, time32_pselect)
KEEL_EXPORT_AS(ppoll, time32_ppoll)
KEEL_EXPORT_AS(wait3, time32_wait3)
KEEL_EXPORT_AS(gmtime_r, time32_gmtime_r)
KEEL_EXPORT_AS(gmtime, time32_gmtime)
KEEL_EXPORT_AS(localtime_r, time32_localtime_r)
KEEL_EXPORT_AS(localtime, time32_localtime)
KEEL_EXPORT_AS(mktime, time32_mktime)
KEEL_EXPORT_AS(difftime, time32_difftime)
KEEL_EXPORT_AS(ctime_r, time32_ctime_r)
KEEL_EXPORT_AS(ctime, time32_ctime)
