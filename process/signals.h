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
sighandler_t set_signal_handler(int signal, sighandler_t handler, unsigned flags);
sighandler_t signal(int signal, sighandler_t handler);
sighandler_t sysv_signal(int signal, sighandler_t handler);

// kill(getpid(), signal): what the division routines use for SIGFPE.
int raise(int signal);
[[noreturn]] void abort();
[[noreturn]] void assertion_failed(const char *expression, const char *file,
                                   unsigned line);

unsigned alarm(unsigned seconds);
unsigned sleep(unsigned seconds);
int usleep(useconds_t microseconds);
}  // namespace keel
