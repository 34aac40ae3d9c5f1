// Resource limits, the processor-time clock and the system's configuration
// values (sysconf).

#include <errno.h>
#include <keel/extras.h>
#include <signal.h>
#include <limits.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <time.h>
#include <unistd.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "syscalls/wrappers.h"

namespace keel {

// prlimit64 reads and writes the same 64-bit record as struct rlimit, so
// the 32-bit getrlimit/setrlimit calls, whose "infinity" differs, are not
// needed.
int getrlimit(int resource, struct rlimit *limit) {
    return kernel::prlimit64(0, resource, nullptr, limit);
}

int setrlimit(int resource, const struct rlimit *limit) {
    return kernel::prlimit64(0, resource, limit, nullptr);
}

clock_t clock() {
    struct timespec used;
    if (keel::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used) != 0) return -1;
    // Microseconds, kept to clock_t's 32 bits: it wraps, as it does
    // elsewhere on 32-bit Linux.
    unsigned long long micro = static_cast<unsigned long long>(used.tv_sec) * 1000000u +
                               static_cast<unsigned long>(used.tv_nsec) / 1000u;
    return static_cast<clock_t>(static_cast<unsigned long>(micro));
}

int getpagesize() { return static_cast<int>(page_size); }

// The descriptor limit as an int: an unlimited one reads as INT_MAX.
int getdtablesize() {
    struct rlimit limit;
    if (keel::getrlimit(RLIMIT_NOFILE, &limit) != 0) return INT_MAX;
    return limit.rlim_cur < static_cast<rlim_t>(INT_MAX) ? static_cast<int>(limit.rlim_cur) : INT_MAX;
}

namespace {
constexpr long no_limit = -1;  // POSIX: -1 with errno untouched

// A soft limit as a long; no limit, or one beyond long, reads as -1.
long soft_limit(int resource) {
    struct rlimit limit;
    if (keel::getrlimit(resource, &limit) != 0 || limit.rlim_cur > static_cast<rlim_t>(LONG_MAX))
        return no_limit;
    return static_cast<long>(limit.rlim_cur);
}

// The processors this process may run on, counted in the kernel's
// affinity mask (1024 processors fit).
long processors() {
    unsigned long mask[32] = {};
    int bytes = kernel::sched_getaffinity(0, sizeof mask, mask);
    if (bytes <= 0) return 1;
    long count = 0;
    for (int i = 0; i < bytes / 4; ++i)
        for (unsigned long bits = mask[i]; bits != 0; bits &= bits - 1) ++count;
    return count > 0 ? count : 1;
}

long memory_pages(bool available) {
    struct sysinfo info;
    if (kernel::sysinfo(&info) != 0) return -1;
    unsigned long long bytes = available ? info.freeram : info.totalram;
    bytes *= info.mem_unit != 0 ? info.mem_unit : 1;
    return static_cast<long>(bytes / page_size);
}
}  // namespace

long sysconf(int name) {
    switch (name) {
    case _SC_ARG_MAX: {
        // The kernel takes arguments and environment up to a quarter of
        // the stack limit, never less than 32 pages (128 KiB).
        constexpr long least = 131072;
        long stack = soft_limit(RLIMIT_STACK);
        if (stack == no_limit) return LONG_MAX;
        return stack / 4 > least ? stack / 4 : least;
    }
    case _SC_CHILD_MAX: return soft_limit(RLIMIT_NPROC);
    case _SC_CLK_TCK: return 100;  // USER_HZ, fixed on ARM Linux
    case _SC_NGROUPS_MAX: return NGROUPS_MAX;
    case _SC_OPEN_MAX: return soft_limit(RLIMIT_NOFILE);
    case _SC_STREAM_MAX: return no_limit;  // streams live on the heap
    case _SC_TZNAME_MAX: return no_limit;
    case _SC_JOB_CONTROL:
    case _SC_SAVED_IDS: return 1;
    case _SC_VERSION: return _POSIX_VERSION;
    case _SC_PAGESIZE: return static_cast<long>(page_size);
    case _SC_RTSIG_MAX: return SIGRTMAX - SIGRTMIN + 1;
    case _SC_LINE_MAX: return 2048;
    case _SC_RE_DUP_MAX: return 255;
    case _SC_IOV_MAX: return IOV_MAX;
    case _SC_GETGR_R_SIZE_MAX:
    case _SC_GETPW_R_SIZE_MAX: return no_limit;
    case _SC_LOGIN_NAME_MAX: return 256;
    case _SC_TTY_NAME_MAX: return 32;
    case _SC_NPROCESSORS_CONF:
    case _SC_NPROCESSORS_ONLN: return processors();
    case _SC_PHYS_PAGES: return memory_pages(false);
    case _SC_AVPHYS_PAGES: return memory_pages(true);
    case _SC_MONOTONIC_CLOCK: return _POSIX_VERSION;
    case _SC_SYMLOOP_MAX: return 40;
    case _SC_HOST_NAME_MAX: return HOST_NAME_MAX;
    }
    errno = EINVAL;
    return -1;
}

}  // namespace keel

KEEL_EXPORT(getrlimit)
KEEL_EXPORT(setrlimit)
KEEL_EXPORT(clock)
KEEL_EXPORT(getpagesize)
KEEL_EXPORT(getdtablesize)
KEEL_EXPORT(sysconf)
