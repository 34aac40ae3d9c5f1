// Waiting for a signal synchronously, and sending one with a value: the
// kernel's real-time signal calls, which take the whole 64-signal set.

#include <errno.h>
#include <signal.h>
#include <time.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "syscalls/time_calls.h"

namespace keel {

int sigwaitinfo(const sigset_t *set, siginfo_t *info) {
    return keel::sigtimedwait(set, info, nullptr);
}

// POSIX has it return the error number; interruptions wait on.
int sigwait(const sigset_t *set, int *signal) {
    int saved = errno;
    int taken;
    do taken = keel::sigtimedwait(set, nullptr, nullptr);
    while (taken < 0 && errno == EINTR);
    if (taken < 0) {
        int error = errno;
        errno = saved;
        return error;
    }
    *signal = taken;
    return 0;
}

int sigqueue(pid_t pid, int signal, const union sigval value) {
    siginfo_t info = {};
    info.si_signo = signal;
    info.si_code = SI_QUEUE;
    info.si_pid = kernel::getpid();
    info.si_uid = kernel::getuid32();
    info.si_value = value;
    return kernel::rt_sigqueueinfo(pid, signal, &info);
}

}  // namespace keel

KEEL_EXPORT(sigwaitinfo)
KEEL_EXPORT(sigwait)
KEEL_EXPORT(sigqueue)
