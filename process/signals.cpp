// Signal sets, the signal mask, installing actions, raise and abort.
//
// Every call that takes a set uses the kernel's real-time form, which
// passes all 64 signals (two words, 8 bytes); the library's action record
// (handler, flags, restorer, two-word mask) is the very record the
// kernel's rt_sigaction reads and writes on ARM. Without SA_RESTORER the
// kernel (or qemu) supplies the return path from a handler itself.

#include <errno.h>
#include <signal.h>
#include <stddef.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "process/signals.h"

namespace keel {

namespace {

static_assert(offsetof(struct sigaction, sa_handler) == 0);
static_assert(offsetof(struct sigaction, sa_flags) == 4);
static_assert(offsetof(struct sigaction, sa_restorer) == 8);
static_assert(offsetof(struct sigaction, sa_mask) == 12);
static_assert(sizeof(sigset_t) == 8, "the kernel's set size for signals 1-64");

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
    // act and old may be the same record. Linux reads act before it
    // writes old, but qemu-user writes old first: hand over a copy.
    struct sigaction request;
    if (act != nullptr) {
        request = *act;
        act = &request;
    }
    return kernel::rt_sigaction(signal, act, old, sizeof(sigset_t));
}

int sigprocmask(int how, const sigset_t *set, sigset_t *old) {
    return kernel::rt_sigprocmask(how, set, old, sizeof(sigset_t));
}

int sigpending(sigset_t *set) { return kernel::rt_sigpending(set, sizeof(sigset_t)); }

int sigsuspend(const sigset_t *mask) { return kernel::rt_sigsuspend(mask, sizeof(sigset_t)); }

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
    // Signals 33-64 stay as they are: read them first.
    sigset_t old;
    if (keel::sigprocmask(SIG_BLOCK, nullptr, &old) != 0) return -1;
    sigset_t set = {{static_cast<unsigned long>(mask), old.sig[1]}};
    if (keel::sigprocmask(SIG_SETMASK, &set, nullptr) != 0) return -1;
    return static_cast<int>(old.sig[0]);
}

namespace {
void raise_unblocked_abort_signal() {
    // A blocked SIGABRT would wait forever: unblock it first.
    sigset_t abort_only;
    keel::sigemptyset(&abort_only);
    keel::sigaddset(&abort_only, SIGABRT);
    keel::sigprocmask(SIG_UNBLOCK, &abort_only, nullptr);
    raise(SIGABRT);
}
}  // namespace

void abort() {
    // If SIGABRT is ignored or its handler returns, leave with status 255
    // all the same, without handlers or flushing.
    raise_unblocked_abort_signal();
    kernel::exit(255);
}

void abort_by_signal() {
    // The default action: no handler of the program's runs on state the
    // caller found broken.
    struct sigaction default_action = {};
    keel::sigaction(SIGABRT, &default_action, nullptr);
    raise_unblocked_abort_signal();
    // Not reached: the default action of SIGABRT ends the process.
    kernel::exit(127);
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
KEEL_EXPORT(sigprocmask)
KEEL_EXPORT(sigpending)
KEEL_EXPORT(sigsuspend)
KEEL_EXPORT(set_signal_handler)
KEEL_EXPORT(signal)
KEEL_EXPORT_AS(bsd_signal, signal)
KEEL_EXPORT(sysv_signal)
KEEL_EXPORT(raise)
KEEL_EXPORT(killpg)
KEEL_EXPORT(sigsetmask)
KEEL_EXPORT(abort)
