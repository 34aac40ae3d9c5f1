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
/* The real-time signals a program may use; 32 and 33 are left out, as
   glibc leaves them to its thread library. */
#define SIGRTMIN 34
#define SIGRTMAX 64

#define SIG_BLOCK 0
#define SIG_UNBLOCK 1
#define SIG_SETMASK 2

/* Two 32-bit words: signals 1-32 in the first, 33-64 in the second. */
typedef struct {
    unsigned long sig[2];
} sigset_t;
KEEL_STATIC_ASSERT(sizeof(sigset_t) == 8, "sigset_t is two words");

typedef int sig_atomic_t;

/* The value a notification carries; one word on 32-bit ARM. */
#ifndef KEEL_SIGVAL_DEFINED
#define KEEL_SIGVAL_DEFINED
union sigval {
    int sival_int;
    void *sival_ptr;
};
KEEL_STATIC_ASSERT(sizeof(union sigval) == 4, "sigval is one word");
#endif
typedef union sigval sigval_t;

/* The kernel's 128-byte signal information record. The fields after
   si_code depend on the signal and how it was sent. */
typedef struct {
    int si_signo;
    int si_errno;
    int si_code;
    union {
        int __pad[29];
        struct {
            pid_t __pid;
            uid_t __uid;
            union sigval __value;
        } __sent;       /* kill, sigqueue, SIGCHLD's first two */
        struct {
            pid_t __pid;
            uid_t __uid;
            int __status;
            long __utime, __stime;
        } __child;      /* SIGCHLD */
        void *__addr;   /* SIGSEGV, SIGBUS, SIGILL, SIGFPE */
        struct {
            long __band;
            int __fd;
        } __poll;       /* SIGIO */
    } __fields;
} siginfo_t;
KEEL_STATIC_ASSERT(sizeof(siginfo_t) == 128, "siginfo_t is the kernel's 128 bytes");
#define si_pid __fields.__sent.__pid
#define si_uid __fields.__sent.__uid
#define si_value __fields.__sent.__value
#define si_int __fields.__sent.__value.sival_int
#define si_ptr __fields.__sent.__value.sival_ptr
#define si_status __fields.__child.__status
#define si_utime __fields.__child.__utime
#define si_stime __fields.__child.__stime
#define si_addr __fields.__addr
#define si_band __fields.__poll.__band
#define si_fd __fields.__poll.__fd

/* si_code of signals sent from user space. */
#define SI_USER 0
#define SI_KERNEL 0x80
#define SI_QUEUE (-1)
#define SI_TIMER (-2)
#define SI_MESGQ (-3)
#define SI_ASYNCIO (-4)
#define SI_SIGIO (-5)
#define SI_TKILL (-6)

/* How a timer tells of its expiry: 64 bytes, the kernel's record. The
   union holds the target thread of SIGEV_THREAD_ID; SIGEV_THREAD's
   function and attributes are there for source compatibility only (keel
   has no threads, timer_create refuses it). */
#ifndef KEEL_SIGEVENT_DEFINED
#define KEEL_SIGEVENT_DEFINED
#define SIGEV_SIGNAL 0
#define SIGEV_NONE 1
#define SIGEV_THREAD 2
#define SIGEV_THREAD_ID 4
struct sigevent {
    union sigval sigev_value;
    int sigev_signo;
    int sigev_notify;
    union {
        int keel_pad[13];
        pid_t keel_tid;
        struct {
            void (*keel_function)(union sigval);
            void *keel_attributes;
        } keel_thread;
    } keel_un;
};
#define sigev_notify_thread_id keel_un.keel_tid
#define sigev_notify_function keel_un.keel_thread.keel_function
#define sigev_notify_attributes keel_un.keel_thread.keel_attributes
KEEL_STATIC_ASSERT(sizeof(struct sigevent) == 64, "sigevent is the kernel's 64 bytes");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct sigevent, sigev_notify) == 8, "sigevent notify");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct sigevent, keel_un) == 12, "sigevent union");
#endif

/* Handlers, the special handler values and the action record. */
typedef void (*sighandler_t)(int);
#define SIG_DFL ((sighandler_t)0)
#define SIG_IGN ((sighandler_t)1)
#define SIG_ERR ((sighandler_t)-1)

#define SA_NOCLDSTOP 0x00000001
#define SA_NOCLDWAIT 0x00000002
#define SA_SIGINFO 0x00000004
#define SA_RESTORER 0x04000000
#define SA_ONSTACK 0x08000000
#define SA_RESTART 0x10000000
#define SA_NODEFER 0x40000000
#define SA_RESETHAND 0x80000000
#define SA_NOMASK SA_NODEFER
#define SA_ONESHOT SA_RESETHAND

/* 20 bytes: handler, flags, restorer, then the two-word mask of signals
   blocked while the handler runs: the record of the kernel's
   rt_sigaction on ARM. */
struct sigaction {
    sighandler_t sa_handler;
    unsigned long sa_flags;
    void (*sa_restorer)(void);
    sigset_t sa_mask;
};
KEEL_STATIC_ASSERT(sizeof(struct sigaction) == 20, "sigaction is 20 bytes");

KEEL_BEGIN_DECLS
int kill(pid_t pid, int signal);
/* All 64 signals of the set (the kernel's real-time calls). */
int sigprocmask(int how, const sigset_t *set, sigset_t *old);
int sigpending(sigset_t *set);
int sigsuspend(const sigset_t *mask);

/* Signal sets: 0 on success; -1 with EINVAL for a number outside 1-64.
   sigismember gives 1 or 0. */
int sigemptyset(sigset_t *set);
int sigfillset(sigset_t *set);
int sigaddset(sigset_t *set, int signal);
int sigdelset(sigset_t *set, int signal);
int sigismember(const sigset_t *set, int signal);
/* 1 when set holds no signal, else 0. */
int sigisemptyset(const sigset_t *set);
/* dest = left | right and dest = left & right; 0. */
int sigorset(sigset_t *dest, const sigset_t *left, const sigset_t *right);
int sigandset(sigset_t *dest, const sigset_t *left, const sigset_t *right);

struct timespec;
/* Takes one pending signal of set (which the caller keeps blocked),
   waiting for one to come: its number, with its record in *info unless
   info is null. sigtimedwait gives up after timeout (EAGAIN); a null
   timeout waits as long as it takes. */
int sigwaitinfo(const sigset_t *set, siginfo_t *info);
/* As sigwaitinfo, the number in *signal; 0 or the error number. */
int sigwait(const sigset_t *set, int *signal);
int sigtimedwait(const sigset_t *set, siginfo_t *info, const struct timespec *timeout);
/* Sends signal with value to process pid, to be read from si_value. */
int sigqueue(pid_t pid, int signal, const union sigval value);

int sigaction(int signal, const struct sigaction *act, struct sigaction *old);
/* signal and bsd_signal keep the handler and restart interrupted calls;
   sysv_signal's handler runs once, then the default action is back. */
sighandler_t signal(int signal, sighandler_t handler);
sighandler_t bsd_signal(int signal, sighandler_t handler);
sighandler_t sysv_signal(int signal, sighandler_t handler);
int raise(int signal);
/* kill(-group, signal); group 0 means the caller's own group. */
int killpg(pid_t group, int signal);
/* Sets the blocked signals 1-32 to the bits of mask (signal n is bit
   n - 1) and returns the mask before. */
int sigsetmask(int mask);
KEEL_END_DECLS

#endif

/* Declarations of the standard functions of this header that keel does
   not offer, generated from abi/not-offered.list. */
#define KEEL_SIGNAL_H_COMPLETE
#include <keel/not_offered.h>
