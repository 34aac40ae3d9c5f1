/* Signals. */
#ifndef KEEL_SIGNAL_H
#define KEEL_SIGNAL_H

#include <keel/defs.h>
#include <sys/types.h>

#define SIGHUP 1
#define SIGINT 2
#define SIGQUIT 3
#define SIGILL 4
#define SIGTRAP 5
#define SIGABRT 6
#define SIGIOT 6
#define SIGBUS 7
#define SIGFPE 8
#define SIGKILL 9
#define SIGUSR1 10
#define SIGSEGV 11
#define SIGUSR2 12
#define SIGPIPE 13
#define SIGALRM 14
#define SIGTERM 15
#define SIGSTKFLT 16
#define SIGCHLD 17
#define SIGCONT 18
#define SIGSTOP 19
#define SIGTSTP 20
#define SIGTTIN 21
#define SIGTTOU 22
#define SIGURG 23
#define SIGXCPU 24
#define SIGXFSZ 25
#define SIGVTALRM 26
#define SIGPROF 27
#define SIGWINCH 28
#define SIGIO 29
#define SIGPOLL SIGIO
#define SIGPWR 30
#define SIGSYS 31
#define NSIG 65

#define SIG_BLOCK 0
#define SIG_UNBLOCK 1
#define SIG_SETMASK 2

/* Two 32-bit words: signals 1-32 in the first, 33-64 in the second. */
typedef struct {
    unsigned long sig[2];
} sigset_t;
KEEL_STATIC_ASSERT(sizeof(sigset_t) == 8, "sigset_t is two words");

typedef int sig_atomic_t;

KEEL_BEGIN_DECLS
int kill(pid_t pid, int signal);
/* The old-style calls: only the first word of the set is used. */
int sigprocmask(int how, const sigset_t *set, sigset_t *old);
int sigpending(sigset_t *set);
int sigsuspend(const sigset_t *mask);
KEEL_END_DECLS

#endif
