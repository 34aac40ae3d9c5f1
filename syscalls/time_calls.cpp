// The calls whose records hold times, with 64-bit seconds. Each asks the
// kernel's *_time64 call (Linux 5.1) or statx (4.11) first; on a kernel
// that answers ENOSYS it falls back to the 32-bit call when the value
// fits: a time that does not fails with EOVERFLOW, while a timeout too
// long for 32 bits is cut to 68 years (no caller can tell the difference).
// The kernel's interval timers and resource records only ever had 32-bit
// forms and are converted.

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <stdint.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/sem.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/timerfd.h>
#include <time.h>
#include <utime.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "syscalls/time_calls.h"

namespace keel {

namespace {
// True when the seconds fit the old 32-bit field. For example, INT32_MAX (2147483647) fits, but
// 2147483648 and anything below INT32_MIN fail.
bool fits_32(int64_t seconds) { return seconds >= INT32_MIN && seconds <= INT32_MAX; }

// Copies seconds and nanoseconds as they are. Nothing is range-checked here, so an out-of-range
// tv_nsec goes to the kernel unchanged.
kernel::timespec64 to_kernel(const struct timespec &t) { return {t.tv_sec, t.tv_nsec}; }

// The record is zeroed first, so any bytes beyond the two fields hold zero rather than stack
// contents.
struct timespec from_kernel(const kernel::timespec64 &t) {
    struct timespec r = {};
    r.tv_sec = t.tv_sec;
    r.tv_nsec = static_cast<long>(t.tv_nsec);
    return r;
}

// For the 32-bit fallback: false (and EOVERFLOW) when the seconds do not
// fit, unless clamp is set, which cuts a timeout to the longest one.
bool narrow(const kernel::timespec64 &t, kernel::timespec32 *out, bool clamp) {
    // With t.tv_sec = 3000000000: without clamp the result is false with EOVERFLOW; with clamp the
    // seconds become INT32_MAX and the nanoseconds are kept. With -3000000000 it always fails.
    int64_t seconds = t.tv_sec;
    if (!fits_32(seconds)) {
        if (!clamp || seconds < 0) {
            // A negative timeout beyond 32 bits is reported as EINVAL, the same as any negative
            // timeout. A non-timeout time that does not fit gets EOVERFLOW.
            errno = seconds < 0 && clamp ? EINVAL : EOVERFLOW;
            return false;
        }
        seconds = INT32_MAX;
    }
    *out = {static_cast<int32_t>(seconds), static_cast<int32_t>(t.tv_nsec)};
    return true;
}

// Only ENOSYS leads to the 32-bit fallback. Any other failure of the time64 call is returned to
// the caller as it is, with its errno.
bool lacks_call(int result) { return result == -1 && errno == ENOSYS; }

// A timeval as a timespec, EINVAL for microseconds out of range.
bool timespec_from_timeval(const struct timeval &tv, kernel::timespec64 *ts) {
    // tv_usec must be 0..999999: 1500000 gives EINVAL, while 250 becomes 250000 nanoseconds. The
    // seconds are copied without a range check.
    if (tv.tv_usec < 0 || tv.tv_usec >= 1000000) {
        errno = EINVAL;
        return false;
    }
    *ts = {tv.tv_sec, static_cast<int64_t>(tv.tv_usec) * 1000};
    return true;
}
}  // namespace

// ---- clocks and sleeping ------------------------------------------------

namespace {
// A call that reads one time: the time64 form, else the old one, whose
// 32-bit result always fits. out may be null.
template <typename Subject>
int read_time(int (*wide_call)(Subject, kernel::timespec64 *),
              int (*old_call)(Subject, kernel::timespec32 *), Subject subject,
              struct timespec *out) {
    // The time64 call is tried first. If it answers ENOSYS, the old call's result replaces result,
    // so its own failure and errno reach the caller. A success is widened into t.
    kernel::timespec64 t;
    int result = wide_call(subject, &t);
    if (lacks_call(result)) {
        kernel::timespec32 old;
        if ((result = old_call(subject, &old)) == 0) t = {old.tv_sec, old.tv_nsec};
    }
    // out is written only on success, so a failed call leaves the caller's record untouched.
    if (result == 0 && out != nullptr) *out = from_kernel(t);
    return result;
}
}  // namespace

// Subject is clockid_t here. A clock the kernel rejects fails in the time64 call with its own
// errno and is not retried.
int clock_gettime(clockid_t clock, struct timespec *now) {
    return read_time(kernel::clock_gettime64, kernel::clock_gettime, clock, now);
}

// This follows the same path as clock_gettime, reading the clock's resolution instead of its time.
int clock_getres(clockid_t clock, struct timespec *resolution) {
    return read_time(kernel::clock_getres_time64, kernel::clock_getres, clock, resolution);
}

// The fallback narrows without clamping. A time beyond 32 bits therefore fails with EOVERFLOW
// instead of setting the clock to a different time. A negative time also fails with EOVERFLOW.
int clock_settime(clockid_t clock, const struct timespec *time) {
    kernel::timespec64 t = to_kernel(*time);
    int result = kernel::clock_settime64(clock, &t);
    if (!lacks_call(result)) return result;
    kernel::timespec32 old;
    return narrow(t, &old, false) ? kernel::clock_settime(clock, &old) : -1;
}

int clock_nanosleep(clockid_t clock, int flags, const struct timespec *request,
                    struct timespec *remaining) {
    // Errors are returned as a number, not through errno, so the caller's errno is saved here and
    // put back before returning.
    int saved = errno;
    kernel::timespec64 t = to_kernel(*request), left = {0, 0};
    int result = kernel::clock_nanosleep_time64(clock, flags, &t, &left);
    if (lacks_call(result)) {
        // A relative sleep too long for 32 bits is cut; an absolute time
        // past 2038 cannot be reached by the old call.
        kernel::timespec32 old, old_left = {0, 0};
        // If narrow fails, the old call is never made and result is -1 with narrow's errno.
        // old_left then stays zero.
        result = narrow(t, &old, (flags & TIMER_ABSTIME) == 0)
                     ? kernel::clock_nanosleep(clock, flags, &old, &old_left)
                     : -1;
        left = {old_left.tv_sec, old_left.tv_nsec};
    }
    // On success, remaining is never written.
    if (result == 0) return 0;
    int error = errno;
    errno = saved;
    // The time left is reported only for a relative sleep that a signal cut short. For an absolute
    // sleep the caller simply repeats the same deadline.
    if (error == EINTR && remaining != nullptr && (flags & TIMER_ABSTIME) == 0)
        *remaining = from_kernel(left);
    return error;
}

// Turns clock_nanosleep's returned error number back into the usual -1 with errno set.
int nanosleep(const struct timespec *request, struct timespec *remaining) {
    // The kernel's nanosleep measures on the monotonic clock.
    int error = keel::clock_nanosleep(CLOCK_MONOTONIC, 0, request, remaining);
    if (error == 0) return 0;
    errno = error;
    return -1;
}

// Success returns the base, which can only be TIME_UTC. Any other base, or a failing clock,
// returns 0, and ts is left unwritten in that case.
int timespec_get(struct timespec *ts, int base) {
    if (base != TIME_UTC || keel::clock_gettime(CLOCK_REALTIME, ts) != 0) return 0;
    return base;
}

// Reads the realtime clock through clock_gettime, so the seconds come from the 64-bit path when
// the kernel has it.
time_t time(time_t *seconds) {
    struct timespec now;
    keel::clock_gettime(CLOCK_REALTIME, &now);
    if (seconds != nullptr) *seconds = now.tv_sec;
    return now.tv_sec;
}

// The time zone comes from the kernel's gettimeofday with a null time, and the time itself from
// clock_gettime. The microseconds are truncated: 123456789 ns becomes 123456 us.
int gettimeofday(struct timeval *tv, struct timezone *tz) {
    if (tz != nullptr && kernel::gettimeofday(nullptr, tz) != 0) return -1;
    if (tv == nullptr) return 0;
    struct timespec now;
    if (keel::clock_gettime(CLOCK_REALTIME, &now) != 0) return -1;
    tv->tv_sec = now.tv_sec;
    tv->tv_usec = now.tv_nsec / 1000;
    return 0;
}

// The time is validated and set before the time zone. A bad tv_usec or a failed clock_settime
// returns -1 with the time zone left unset.
int settimeofday(const struct timeval *tv, const struct timezone *tz) {
    if (tv != nullptr) {
        kernel::timespec64 t;
        if (!timespec_from_timeval(*tv, &t)) return -1;
        struct timespec ts = from_kernel(t);
        if (keel::clock_settime(CLOCK_REALTIME, &ts) != 0) return -1;
    }
    return tz != nullptr ? kernel::settimeofday(nullptr, tz) : 0;
}

// ---- interval timers ----------------------------------------------------

namespace {
// Widening from 32 to 64 bits is exact, so no check is needed.
void widen(const kernel::itimerval32 &from, struct itimerval *to) {
    to->it_interval.tv_sec = from.it_interval.tv_sec;
    to->it_interval.tv_usec = from.it_interval.tv_usec;
    to->it_value.tv_sec = from.it_value.tv_sec;
    to->it_value.tv_usec = from.it_value.tv_usec;
}
}  // namespace

// The kernel call fills a 32-bit record, which is then widened into the caller's.
int getitimer(int which, struct itimerval *value) {
    kernel::itimerval32 old;
    if (kernel::getitimer(which, &old) != 0) return -1;
    widen(old, value);
    return 0;
}

// Both parts are checked before the kernel is called, so a rejected request leaves the timer as it
// was. For each part, overflow is checked before the microsecond range. Seconds beyond 32 bits are
// never clamped.
int setitimer(int which, const struct itimerval *value, struct itimerval *old) {
    const struct timeval *parts[2] = {&value->it_interval, &value->it_value};
    kernel::timeval32 narrowed[2];
    for (int i = 0; i < 2; ++i) {
        if (!fits_32(parts[i]->tv_sec)) {
            errno = EOVERFLOW;
            return -1;
        }
        if (parts[i]->tv_usec < 0 || parts[i]->tv_usec >= 1000000) {
            errno = EINVAL;
            return -1;
        }
        narrowed[i] = {static_cast<int32_t>(parts[i]->tv_sec), static_cast<int32_t>(parts[i]->tv_usec)};
    }
    kernel::itimerval32 request = {narrowed[0], narrowed[1]}, previous;
    if (kernel::setitimer(which, &request, &previous) != 0) return -1;
    if (old != nullptr) widen(previous, old);
    return 0;
}

// ---- per-process and descriptor timers -----------------------------------

namespace {
// Converts both parts with the timespec to_kernel above, with no range check.
kernel::itimerspec64 to_kernel(const struct itimerspec &v) {
    return {to_kernel(v.it_interval), to_kernel(v.it_value)};
}

// A null out is skipped, so callers may pass a null old-value pointer.
void from_kernel(const kernel::itimerspec64 &v, struct itimerspec *out) {
    if (out == nullptr) return;
    out->it_interval = from_kernel(v.it_interval);
    out->it_value = from_kernel(v.it_value);
}

// Widens both 32-bit parts exactly into the 64-bit record.
void widen(const kernel::itimerspec32 &v, kernel::itimerspec64 *out) {
    *out = {{v.it_interval.tv_sec, v.it_interval.tv_nsec}, {v.it_value.tv_sec, v.it_value.tv_nsec}};
}

using settime64 = int (*)(int, int, const kernel::itimerspec64 *, kernel::itimerspec64 *);
using settime32 = int (*)(int, int, const kernel::itimerspec32 *, kernel::itimerspec32 *);
using gettime64 = int (*)(int, kernel::itimerspec64 *);
using gettime32 = int (*)(int, kernel::itimerspec32 *);

// timer_settime and timerfd_settime share the rule: the time64 call, else
// the old one when both parts fit. An interval or a relative value past
// 2038 is not cut, since a timer would then fire at another time than
// asked.
int set_timer(settime64 wide_call, settime32 old_call, int id, int flags,
              const struct itimerspec *value, struct itimerspec *old) {
    // previous starts zeroed, so a caller asking for the old setting gets zeros if the kernel
    // leaves it unwritten.
    kernel::itimerspec64 request = to_kernel(*value), previous = {};
    int result = wide_call(id, flags, &request, &previous);
    if (lacks_call(result)) {
        kernel::itimerspec32 narrowed, before = {};
        // Both parts are narrowed before the old call is made. A part that does not fit fails with
        // EOVERFLOW (negative seconds too, since clamp is off) and the timer is not touched.
        if (!narrow(request.it_interval, &narrowed.it_interval, false) ||
            !narrow(request.it_value, &narrowed.it_value, false))
            return -1;
        result = old_call(id, flags, &narrowed, &before);
        widen(before, &previous);
    }
    if (result == 0) from_kernel(previous, old);
    return result;
}

// This is the reading counterpart of set_timer. value is written only on success, and a null value
// is skipped by from_kernel.
int get_timer(gettime64 wide_call, gettime32 old_call, int id, struct itimerspec *value) {
    kernel::itimerspec64 now;
    int result = wide_call(id, &now);
    if (lacks_call(result)) {
        kernel::itimerspec32 old;
        if ((result = old_call(id, &old)) == 0) widen(old, &now);
    }
    if (result == 0) from_kernel(now, value);
    return result;
}

// A timer_t carries the kernel's integer timer id in its pointer bits. timer_create stores it the
// same way, so the two conversions must match.
int timer_number(timer_t timer) { return static_cast<int>(reinterpret_cast<intptr_t>(timer)); }
}  // namespace

// A null event is passed through to the kernel as null. Only SIGEV_SIGNAL, SIGEV_NONE and
// SIGEV_THREAD_ID are accepted; any other notify kind gets EINVAL before the kernel is called.
int timer_create(clockid_t clock, struct sigevent *event, timer_t *timer) {
    // SIGEV_THREAD would need a thread to run the function in.
    if (event != nullptr && event->sigev_notify != SIGEV_SIGNAL &&
        event->sigev_notify != SIGEV_NONE && event->sigev_notify != SIGEV_THREAD_ID) {
        errno = EINVAL;
        return -1;
    }
    int id;
    // *timer is written only after the kernel has created the timer.
    if (kernel::timer_create(clock, event, &id) != 0) return -1;
    *timer = reinterpret_cast<timer_t>(static_cast<intptr_t>(id));
    return 0;
}

// The timer_t handle is turned back into the kernel id before the shared set_timer path runs.
int timer_settime(timer_t timer, int flags, const struct itimerspec *value, struct itimerspec *old) {
    return set_timer(kernel::timer_settime64, kernel::timer_settime, timer_number(timer), flags,
                     value, old);
}

// The timer_t handle is turned back into the kernel id before the shared get_timer path runs.
int timer_gettime(timer_t timer, struct itimerspec *value) {
    return get_timer(kernel::timer_gettime64, kernel::timer_gettime, timer_number(timer), value);
}

// The descriptor is already an int and is passed to set_timer as the id.
int timerfd_settime(int fd, int flags, const struct itimerspec *value, struct itimerspec *old) {
    return set_timer(kernel::timerfd_settime64, kernel::timerfd_settime, fd, flags, value, old);
}

// The descriptor is passed to get_timer as the id.
int timerfd_gettime(int fd, struct itimerspec *value) {
    return get_timer(kernel::timerfd_gettime64, kernel::timerfd_gettime, fd, value);
}

// Subject is pid_t here. The interval is read like a clock time, and the 32-bit result always
// widens exactly.
int sched_rr_get_interval(pid_t pid, struct timespec *interval) {
    return read_time(kernel::sched_rr_get_interval_time64, kernel::sched_rr_get_interval, pid,
                     interval);
}

// ---- file status and times ------------------------------------------------

namespace {
// statx_basic_stats is the statx mask for the basic fields. at_empty_path lets an empty path name
// the descriptor itself.
constexpr unsigned statx_basic_stats = 0x7ff;
constexpr int at_empty_path = 0x1000;

// Builds Linux's 64-bit device number: minor bits 0-7, major bits 8-19, the rest of minor from bit
// 20, and the rest of major from bit 44. For example, major 259 and minor 3 give 0x10303. The
// shift by 32 needs dev_t wider than 32 bits.
dev_t device(uint32_t major, uint32_t minor) {
    return (static_cast<dev_t>(major & 0xfffu) << 8) | (static_cast<dev_t>(major & 0xfffff000u) << 32) |
           (minor & 0xffu) | (static_cast<dev_t>(minor & 0xffffff00u) << 12);
}

// The 32-bit fields of the old record are kept filled too (cut to 32
// bits), as a program reading the kernel's stat64 layout expects.
void set_time(struct timespec *wide, long *seconds32, long *nanoseconds32, int64_t seconds,
              long nanoseconds) {
    // The 32-bit copies keep only the low 32 bits of the seconds.
    wide->tv_sec = seconds;
    wide->tv_nsec = nanoseconds;
    *seconds32 = static_cast<long>(seconds);
    *nanoseconds32 = nanoseconds;
}

// statx gives 64-bit times. fstatat64 is used only when statx answers ENOSYS, and then its 32-bit
// times are widened.
int status(int dirfd, const char *path, struct stat *st, int flags) {
    kernel::statx_record x;
    int result = kernel::statx(dirfd, path, flags, statx_basic_stats, &x);
    if (lacks_call(result)) {
        // The first 104 bytes of struct stat are the kernel's stat64.
        if (kernel::fstatat64(dirfd, path, st, flags) != 0) return -1;
        // The old record has 32-bit seconds, so copying them into the wide fields is exact.
        st->st_atim = {st->keel_atim32.tv_sec, st->keel_atim32.tv_nsec};
        st->st_mtim = {st->keel_mtim32.tv_sec, st->keel_mtim32.tv_nsec};
        st->st_ctim = {st->keel_ctim32.tv_sec, st->keel_ctim32.tv_nsec};
        return 0;
    }
    // Any statx failure other than ENOSYS is returned with statx's errno, and st is left
    // unwritten.
    if (result != 0) return -1;
    *st = {};
    // The record was zeroed above, so fields statx does not map stay zero.
    st->st_dev = device(x.stx_dev_major, x.stx_dev_minor);
    st->st_ino = x.stx_ino;
    // The full inode number goes to st_ino, and a copy cut to unsigned long goes to the old-layout
    // field.
    st->keel_short_ino = static_cast<unsigned long>(x.stx_ino);
    st->st_mode = x.stx_mode;
    st->st_nlink = x.stx_nlink;
    st->st_uid = x.stx_uid;
    st->st_gid = x.stx_gid;
    st->st_rdev = device(x.stx_rdev_major, x.stx_rdev_minor);
    st->st_size = static_cast<off_t>(x.stx_size);
    st->st_blksize = static_cast<blksize_t>(x.stx_blksize);
    st->st_blocks = static_cast<blkcnt_t>(x.stx_blocks);
    // Each time fills both the 64-bit field and its 32-bit copy.
    set_time(&st->st_atim, &st->keel_atim32.tv_sec, &st->keel_atim32.tv_nsec, x.stx_atime.tv_sec,
             static_cast<long>(x.stx_atime.tv_nsec));
    set_time(&st->st_mtim, &st->keel_mtim32.tv_sec, &st->keel_mtim32.tv_nsec, x.stx_mtime.tv_sec,
             static_cast<long>(x.stx_mtime.tv_nsec));
    set_time(&st->st_ctim, &st->keel_ctim32.tv_sec, &st->keel_ctim32.tv_nsec, x.stx_ctime.tv_sec,
             static_cast<long>(x.stx_ctime.tv_nsec));
    return 0;
}
}  // namespace

int fstatat(int dirfd, const char *path, struct stat *st, int flags) {
    return status(dirfd, path, st, flags);
}
// Uses the working directory and follows symbolic links.
int stat(const char *path, struct stat *st) { return status(AT_FDCWD, path, st, 0); }
int lstat(const char *path, struct stat *st) {
    // AT_SYMLINK_NOFOLLOW makes the call describe the link itself.
    return status(AT_FDCWD, path, st, AT_SYMLINK_NOFOLLOW);
}
// The empty path with at_empty_path makes both statx and fstatat64 describe fd itself.
int fstat(int fd, struct stat *st) { return status(fd, "", st, at_empty_path); }

// A null times is passed on as null to both calls, which sets both times to now.
int utimensat(int dirfd, const char *path, const struct timespec times[2], int flags) {
    kernel::timespec64 t[2];
    if (times != nullptr) t[0] = to_kernel(times[0]), t[1] = to_kernel(times[1]);
    const kernel::timespec64 *wide = times != nullptr ? t : nullptr;
    int result = kernel::utimensat_time64(dirfd, path, wide, flags);
    if (!lacks_call(result)) return result;
    kernel::timespec32 old[2];
    // The loop runs only when times were given. Seconds beyond 32 bits are not clamped, so they
    // fail with EOVERFLOW.
    for (int i = 0; wide != nullptr && i < 2; ++i) {
        // "Now" and "leave as is" ignore the seconds.
        bool special = t[i].tv_nsec == UTIME_NOW || t[i].tv_nsec == UTIME_OMIT;
        // Without this, a large seconds value next to UTIME_NOW or UTIME_OMIT would fail narrowing
        // even though it is ignored.
        if (special) t[i].tv_sec = 0;
        if (!narrow(t[i], &old[i], false)) return -1;
    }
    return kernel::utimensat(dirfd, path, wide != nullptr ? old : nullptr, flags);
}

// A null path makes utimensat act on fd itself.
int futimens(int fd, const struct timespec times[2]) {
    return keel::utimensat(fd, nullptr, times, 0);
}

// Each timeval is checked and converted: {5, 250} becomes {5, 250000}. An out-of-range tv_usec in
// either entry fails with EINVAL before any times are set.
int futimesat(int dirfd, const char *path, const struct timeval times[2]) {
    if (times == nullptr) return keel::utimensat(dirfd, path, nullptr, 0);
    struct timespec both[2];
    for (int i = 0; i < 2; ++i) {
        kernel::timespec64 t;
        if (!timespec_from_timeval(times[i], &t)) return -1;
        both[i] = from_kernel(t);
    }
    return keel::utimensat(dirfd, path, both, 0);
}

// The path is taken relative to the working directory.
int utimes(const char *path, const struct timeval times[2]) {
    return keel::futimesat(AT_FDCWD, path, times);
}

// utimbuf holds whole seconds, so both nanoseconds stay zero.
int utime(const char *path, const struct utimbuf *times) {
    if (times == nullptr) return keel::utimensat(AT_FDCWD, path, nullptr, 0);
    struct timespec both[2] = {};
    both[0].tv_sec = times->actime;
    both[1].tv_sec = times->modtime;
    return keel::utimensat(AT_FDCWD, path, both, 0);
}

// ---- waiting on descriptors ---------------------------------------------

namespace {
// Both pselect6 and ppoll take an 8-byte signal set (two words).
constexpr size_t kernel_sigset_size = 8;

// The kernel writes the time left back into the timeout it was given.
int select_call(int nfds, fd_set *r, fd_set *w, fd_set *e, kernel::timespec64 *t, void *mask) {
    // The fallback clamps the timeout. old is read back into *t whatever the result, so the caller
    // sees the time left.
    int result = kernel::pselect6_time64(nfds, r, w, e, t, mask);
    if (!lacks_call(result)) return result;
    kernel::timespec32 old;
    if (t != nullptr && !narrow(*t, &old, true)) return -1;
    result = kernel::pselect6(nfds, r, w, e, t != nullptr ? &old : nullptr, mask);
    if (t != nullptr) *t = {old.tv_sec, old.tv_nsec};
    return result;
}
}  // namespace

// A null signal mask leaves the mask unchanged. A bad tv_usec fails with EINVAL before any wait.
int select(int nfds, fd_set *readfds, fd_set *writefds, fd_set *errorfds,
           struct timeval *timeout) {
    kernel::timespec64 t;
    if (timeout != nullptr && !timespec_from_timeval(*timeout, &t)) return -1;
    int result = select_call(nfds, readfds, writefds, errorfds, timeout != nullptr ? &t : nullptr,
                             nullptr);
    // As Linux's select does, the timeout is left holding the time not
    // slept, also when a signal cut the wait short.
    if (timeout != nullptr && (result >= 0 || errno == EINTR)) {
        // The time left is truncated to whole microseconds.
        timeout->tv_sec = t.tv_sec;
        timeout->tv_usec = t.tv_nsec / 1000;
    }
    return result;
}

int pselect(int nfds, fd_set *readfds, fd_set *writefds, fd_set *errorfds,
            const struct timespec *timeout, const void *sigmask) {
    // pselect6's sixth argument is a (set pointer, set size) pair; the
    // caller's timeout is const, so the kernel gets a copy.
    struct {
        const void *set;
        size_t size;
    } mask = {sigmask, kernel_sigset_size};
    // The time left that the kernel writes into t is discarded, since the caller's timeout is
    // const.
    kernel::timespec64 t;
    if (timeout != nullptr) t = to_kernel(*timeout);
    return select_call(nfds, readfds, writefds, errorfds, timeout != nullptr ? &t : nullptr, &mask);
}

int ppoll(struct pollfd *fds, nfds_t nfds, const struct timespec *timeout,
          const void *sigmask) {
    // t is a local copy, so the kernel's write-back of the time left never reaches the caller's
    // const timeout.
    kernel::timespec64 t;
    if (timeout != nullptr) t = to_kernel(*timeout);
    kernel::timespec64 *wide = timeout != nullptr ? &t : nullptr;
    int result = kernel::ppoll_time64(fds, nfds, wide, sigmask, kernel_sigset_size);
    if (!lacks_call(result)) return result;
    kernel::timespec32 old;
    // A timeout beyond 32 bits is clamped. A negative one fails with EINVAL before the old call.
    if (wide != nullptr && !narrow(t, &old, true)) return -1;
    return kernel::ppoll(fds, nfds, wide != nullptr ? &old : nullptr, sigmask, kernel_sigset_size);
}

// ---- waits with a timeout --------------------------------------------------

// The kernel reads the whole 64-signal set.
int sigtimedwait(const sigset_t *set, siginfo_t *info, const struct timespec *timeout) {
    // The size passed to the kernel is sizeof(sigset_t), so it must equal the kernel's 8-byte set.
    static_assert(sizeof(sigset_t) == 8);
    kernel::timespec64 t;
    if (timeout != nullptr) t = to_kernel(*timeout);
    const kernel::timespec64 *wide = timeout != nullptr ? &t : nullptr;
    int result = kernel::rt_sigtimedwait_time64(set, info, wide, sizeof(sigset_t));
    if (!lacks_call(result)) return result;
    kernel::timespec32 old;
    // As with ppoll, a timeout is clamped for the old call and a negative one beyond 32 bits is
    // EINVAL.
    if (wide != nullptr && !narrow(t, &old, true)) return -1;
    return kernel::rt_sigtimedwait(set, info, wide != nullptr ? &old : nullptr, sizeof(sigset_t));
}

// Takes the same path as sigtimedwait: time64 first, then the old call with a clamped copy of the
// timeout.
int semtimedop(int id, struct sembuf *operations, size_t count, const struct timespec *timeout) {
    kernel::timespec64 t;
    if (timeout != nullptr) t = to_kernel(*timeout);
    const kernel::timespec64 *wide = timeout != nullptr ? &t : nullptr;
    int result = kernel::semtimedop_time64(id, operations, count, wide);
    if (!lacks_call(result)) return result;
    kernel::timespec32 old;
    if (wide != nullptr && !narrow(t, &old, true)) return -1;
    return kernel::semtimedop(id, operations, count, wide != nullptr ? &old : nullptr);
}

// ---- resource usage -------------------------------------------------------

void widen_rusage(const kernel::rusage32 &from, struct rusage *to) {
    *to = {};
    to->ru_utime.tv_sec = from.ru_utime.tv_sec;
    to->ru_utime.tv_usec = from.ru_utime.tv_usec;
    to->ru_stime.tv_sec = from.ru_stime.tv_sec;
    to->ru_stime.tv_usec = from.ru_stime.tv_usec;
    // The 14 long counters from ru_maxrss onward are filled as one array, which relies on them
    // lying in order with no gaps.
    long *counters = &to->ru_maxrss;
    for (int i = 0; i < 14; ++i) counters[i] = from.counters[i];
}

// The kernel's record has 32-bit times, which widen exactly.
int getrusage(int who, struct rusage *usage) {
    kernel::rusage32 old;
    if (kernel::getrusage(who, &old) != 0) return -1;
    widen_rusage(old, usage);
    return 0;
}

pid_t wait4(pid_t pid, int *status, int options, struct rusage *usage) {
    kernel::rusage32 old;
    // usage is written only when a child was reaped. A result of 0 under WNOHANG, or an error,
    // leaves it untouched.
    pid_t result = kernel::wait4(pid, status, options, usage != nullptr ? &old : nullptr);
    if (result > 0 && usage != nullptr) widen_rusage(old, usage);
    return result;
}

// A pid of -1 waits for any child.
pid_t wait3(int *status, int options, struct rusage *usage) {
    return keel::wait4(-1, status, options, usage);
}

}  // namespace keel

KEEL_EXPORT_AS(__clock_gettime_time64, clock_gettime)
KEEL_EXPORT_AS(__clock_getres_time64, clock_getres)
KEEL_EXPORT(clock_settime)
KEEL_EXPORT(clock_nanosleep)
KEEL_EXPORT(timer_create)
KEEL_EXPORT(timer_settime)
KEEL_EXPORT(timer_gettime)
KEEL_EXPORT(timerfd_settime)
KEEL_EXPORT(timerfd_gettime)
KEEL_EXPORT(sched_rr_get_interval)
KEEL_EXPORT_AS(__nanosleep_time64, nanosleep)
KEEL_EXPORT(timespec_get)
KEEL_EXPORT_AS(__time_time64, time)
KEEL_EXPORT_AS(__gettimeofday_time64, gettimeofday)
KEEL_EXPORT_AS(__settimeofday_time64, settimeofday)
KEEL_EXPORT_AS(__getitimer_time64, getitimer)
KEEL_EXPORT_AS(__setitimer_time64, setitimer)
KEEL_EXPORT_AS(__fstatat_time64, fstatat)
KEEL_EXPORT_AS(__stat_time64, stat)
KEEL_EXPORT_AS(__lstat_time64, lstat)
KEEL_EXPORT_AS(__fstat_time64, fstat)
KEEL_EXPORT_AS(__utimensat_time64, utimensat)
KEEL_EXPORT_AS(__futimens_time64, futimens)
KEEL_EXPORT_AS(__futimesat_time64, futimesat)
KEEL_EXPORT_AS(__utimes_time64, utimes)
KEEL_EXPORT_AS(__utime_time64, utime)
KEEL_EXPORT_AS(__select_time64, select)
KEEL_EXPORT_AS(__pselect_time64, pselect)
KEEL_EXPORT_AS(__ppoll_time64, ppoll)
KEEL_EXPORT_AS(__getrusage_time64, getrusage)
KEEL_EXPORT_AS(__wait4_time64, wait4)
KEEL_EXPORT_AS(__wait3_time64, wait3)
KEEL_EXPORT(sigtimedwait)
KEEL_EXPORT(semtimedop)
