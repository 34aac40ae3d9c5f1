// Signals, timers and sleeping as seen from the rest of the image.
#pragma once

#include <signal.h>
#include <sys/types.h>

namespace keel {
int sigemptyset(sigset_t *set);
int sigfillset(sigset_t *set);
int sigaddset(sigset_t *set, int signal);
int sigdelset(sigset_t *set, int signal);
int sigismember(const sigset_t *set, int signal);

int sigaction(int signal, const struct sigaction *act, struct sigaction *old);
int sigprocmask(int how, const sigset_t *set, sigset_t *old);
int sigpending(sigset_t *set);
int sigsuspend(const sigset_t *mask);
sighandler_t set_signal_handler(int signal, sighandler_t handler, unsigned flags);
sighandler_t signal(int signal, sighandler_t handler);
sighandler_t sysv_signal(int signal, sighandler_t handler);

// kill(getpid(), signal): what the division routines use for SIGFPE.
int raise(int signal);
[[noreturn]] void abort();
// Ends the process by SIGABRT with its default action, whatever handler or
// mask the program set; for faults found in the library's own state.
[[noreturn]] void abort_by_signal();
[[noreturn]] void assertion_failed(const char *expression, const char *file,
                                   unsigned line);

unsigned alarm(unsigned seconds);
unsigned sleep(unsigned seconds);
int usleep(useconds_t microseconds);
}  // namespace keel
