// Signal sets, installing actions, raise and abort.
//
// The library's action record (handler, flags, restorer, two-word mask)
// is not the record the kernel's old-style signal-action call reads and
// writes (handler, one mask word, flags, restorer). sigaction converts in
// both directions, so the caller's handler, flags and mask are what the
// kernel installs, and a record read back through sigaction can be handed
// in again to put the same action back.

#include <errno.h>
#include <signal.h>
#include <stddef.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "process/signals.h"

namespace keel {

namespace {

// The kernel's record for call 67. Only signals 1-32 fit in its mask.
struct kernel_signal_action {
    sighandler_t handler;
    unsigned long mask;
    unsigned long flags;
    void (*restorer)();
};
static_assert(sizeof(kernel_signal_action) == 16);
static_assert(offsetof(struct sigaction, sa_handler) == 0);
static_assert(offsetof(struct sigaction, sa_flags) == 4);
static_assert(offsetof(struct sigaction, sa_restorer) == 8);
static_assert(offsetof(struct sigaction, sa_mask) == 12);

constexpr int highest_signal = 64;

bool signal_number_valid(int signal) { return signal >= 1 && signal <= highest_signal; }

// Signal n is bit (n - 1) mod 32 of word (n - 1) / 32.
unsigned signal_word(int signal) { return static_cast<unsigned>(signal - 1) >> 5; }
unsigned long signal_bit(int signal) { return 1UL << (static_cast<unsigned>(signal - 1) & 31); }

}  // namespace

int sigemptyset(sigset_t *set) {
    set->sig[0] = 0;
    set->sig[1] = 0;
    return 0;
}

int sigfillset(sigset_t *set) {
    set->sig[0] = ~0UL;
    set->sig[1] = ~0UL;
    return 0;
}

int sigaddset(sigset_t *set, int signal) {
    if (!signal_number_valid(signal)) {
        errno = EINVAL;
        return -1;
    }
    set->sig[signal_word(signal)] |= signal_bit(signal);
    return 0;
}

int sigdelset(sigset_t *set, int signal) {
    if (!signal_number_valid(signal)) {
        errno = EINVAL;
        return -1;
    }
    set->sig[signal_word(signal)] &= ~signal_bit(signal);
    return 0;
}

int sigismember(const sigset_t *set, int signal) {
    if (!signal_number_valid(signal)) {
        errno = EINVAL;
        return -1;
    }
    return (set->sig[signal_word(signal)] & signal_bit(signal)) != 0 ? 1 : 0;
}

int sigisemptyset(const sigset_t *set) { return (set->sig[0] | set->sig[1]) == 0 ? 1 : 0; }

int sigorset(sigset_t *dest, const sigset_t *left, const sigset_t *right) {
    dest->sig[0] = left->sig[0] | right->sig[0];
    dest->sig[1] = left->sig[1] | right->sig[1];
    return 0;
}

int sigandset(sigset_t *dest, const sigset_t *left, const sigset_t *right) {
    dest->sig[0] = left->sig[0] & right->sig[0];
    dest->sig[1] = left->sig[1] & right->sig[1];
    return 0;
}

int sigaction(int signal, const struct sigaction *act, struct sigaction *old) {
    // act and old may be the same record: take everything from act before
    // the kernel call, write old only after it.
    kernel_signal_action request;
    kernel_signal_action previous;
    const kernel_signal_action *request_pointer = nullptr;
    if (act != nullptr) {
        request.handler = act->sa_handler;
        request.mask = act->sa_mask.sig[0];
        request.flags = act->sa_flags;
        request.restorer = act->sa_restorer;
        request_pointer = &request;
    }
    int result = kernel::sigaction(signal, request_pointer,
                                   old != nullptr ? &previous : nullptr);
    if (result == 0 && old != nullptr) {
        old->sa_handler = previous.handler;
        old->sa_flags = previous.flags;
        old->sa_restorer = previous.restorer;
        old->sa_mask.sig[0] = previous.mask;
        old->sa_mask.sig[1] = 0;
    }
    return result;
}

sighandler_t set_signal_handler(int signal, sighandler_t handler, unsigned flags) {
    // No restorer: without SA_RESTORER the kernel returns from the handler
    // through its own trampoline.
    struct sigaction record;
    record.sa_handler = handler;
    record.sa_flags = flags;
    record.sa_restorer = nullptr;
    keel::sigemptyset(&record.sa_mask);
    if (keel::sigaction(signal, &record, &record) != 0) return SIG_ERR;
    return record.sa_handler;
}

sighandler_t signal(int signal, sighandler_t handler) {
    return set_signal_handler(signal, handler, SA_RESTART);
}

sighandler_t sysv_signal(int signal, sighandler_t handler) {
    return set_signal_handler(signal, handler, SA_RESETHAND);
}

int raise(int signal) { return kernel::kill(kernel::getpid(), signal); }

int killpg(pid_t group, int signal) {
    // A negative group would turn into a single process below.
    if (group < 0) {
        errno = EINVAL;
        return -1;
    }
    return kernel::kill(-group, signal);
}

int sigsetmask(int mask) {
    sigset_t set = {{static_cast<unsigned long>(mask), 0}};
    sigset_t old;
    if (kernel::sigprocmask(SIG_SETMASK, &set, &old) != 0) return -1;
    return static_cast<int>(old.sig[0]);
}

void abort() {
    // A blocked SIGABRT would wait forever: unblock it first. If it is
    // ignored or its handler returns, leave with status 255 all the same,
    // without handlers or flushing.
    sigset_t abort_only;
    keel::sigemptyset(&abort_only);
    keel::sigaddset(&abort_only, SIGABRT);
    kernel::sigprocmask(SIG_UNBLOCK, &abort_only, nullptr);
    raise(SIGABRT);
    kernel::exit(255);
}

}  // namespace keel

KEEL_EXPORT(sigemptyset)
KEEL_EXPORT(sigisemptyset)
KEEL_EXPORT(sigorset)
KEEL_EXPORT(sigandset)
KEEL_EXPORT(sigfillset)
KEEL_EXPORT(sigaddset)
KEEL_EXPORT(sigdelset)
KEEL_EXPORT(sigismember)
KEEL_EXPORT(sigaction)
KEEL_EXPORT(set_signal_handler)
KEEL_EXPORT(signal)
KEEL_EXPORT_AS(bsd_signal, signal)
KEEL_EXPORT(sysv_signal)
KEEL_EXPORT(raise)
KEEL_EXPORT(killpg)
KEEL_EXPORT(sigsetmask)
KEEL_EXPORT(abort)
