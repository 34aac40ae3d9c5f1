/* sigaction's passage of the 20-byte record to and from the kernel, the
   handler installers, and handlers that return. */
#include <errno.h>
#include <keel/extras.h>
#include <signal.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include "check.h"

/* Handlers increment these counters while main reads them between raises, so they are volatile;
   main zeroes a counter before each case that counts from a known start. */
static volatile int first_calls, second_calls;
/* first_handler fills this with the mask in force during delivery. main empties it before raising,
   so a copy left from an earlier run cannot pass the membership checks. */
static sigset_t mask_in_handler;

static void first_handler(int s) {
    (void)s;
    first_calls++;
    /* With a NULL set, SIG_BLOCK changes nothing; the call only reads the current mask. */
    sigprocmask(SIG_BLOCK, NULL, &mask_in_handler);
}
static void second_handler(int s) {
    (void)s;
    second_calls++;
}

/* Sets every field, including both mask words, so no uninitialised bytes reach sigaction. Only
   signals 1-32 can be named through mask0; the second word, for 33-64, is always zero. */
static struct sigaction make_action(sighandler_t handler, unsigned long flags,
                                    unsigned long mask0) {
    struct sigaction a;
    a.sa_handler = handler;
    a.sa_flags = flags;
    a.sa_restorer = 0;
    a.sa_mask.sig[0] = mask0;
    a.sa_mask.sig[1] = 0;
    return a;
}

static void check_action(int signal, sighandler_t handler, unsigned long flags,
                         unsigned long mask0) {
    struct sigaction now;
    now.sa_handler = SIG_ERR;
    /* The output record is poisoned with SIG_ERR and 0x5a5a5a5a beforehand. A field that sigaction
       leaves unwritten then fails its comparison instead of passing on stale stack contents. */
    now.sa_flags = now.sa_mask.sig[0] = now.sa_mask.sig[1] = 0x5a5a5a5a;
    CHECK_INT(sigaction(signal, NULL, &now), 0);
    CHECK_PTR(now.sa_handler, handler);
    CHECK_UINT(now.sa_flags, flags);
    CHECK_UINT(now.sa_mask.sig[0], mask0);
    CHECK_UINT(now.sa_mask.sig[1], 0);
}

/* Reading an empty pipe while a 50 ms timer fires; with restart the read
   goes on until a child writes a byte. Gives the read's result. */
static int read_through_alarm(int restart_expected, int *error) {
    int fds[2];
    char byte = 0;
    pid_t writer = -1;
    /* it_interval is zero, so the timer fires once; it_value of 50000 µs is the 50 ms wait. */
    struct itimerval timer = {{0, 0}, {0, 50000}};
    if (pipe(fds) != 0) return -2;
    /* The writer sleeps 300 ms, well past the 50 ms alarm, so the read is still blocked when
       SIGALRM arrives. Only a restarted read can then receive the byte and return 1. Without
       restart no writer is made, and the read must end with -1 and EINTR. */
    if (restart_expected) {
        writer = fork();
        if (writer == 0) {
            struct timespec pause_time = {0, 300000000};
            nanosleep(&pause_time, NULL);
            (void)!write(fds[1], "x", 1);
            _exit(0);
        }
    }
    setitimer(ITIMER_REAL, &timer, NULL);
    /* errno is cleared and copied straight after the read, so waitpid and close cannot change what
       the caller sees. */
    errno = 0;
    int result = (int)read(fds[0], &byte, 1);
    *error = errno;
    /* Reaps the writer; writer stays -1 in the no-restart case, so nothing is waited for. */
    if (writer > 0) {
        int status;
        waitpid(writer, &status, 0);
    }
    close(fds[0]);
    close(fds[1]);
    /* A pipe failure returns -2, which cannot be confused with read's -1. */
    return result;
}

int main(void) {
    /* Bit n-1 of the first word stands for signal n. With the usual Linux numbers, SIGUSR2 12
       gives 0x800 and SIGTERM 15 gives 0x4000, so the mask is 0x4800. */
    const unsigned long handler_mask = (1UL << (SIGUSR2 - 1)) | (1UL << (SIGTERM - 1));

    check_case("round trip of handler, flags and mask");
    struct sigaction act = make_action(first_handler, SA_RESTART, handler_mask);
    struct sigaction saved;
    CHECK_INT(sigaction(SIGUSR1, &act, &saved), 0);
    /* The old record reports SIG_DFL because nothing in this process installed SIGUSR1 before. */
    CHECK_PTR(saved.sa_handler, SIG_DFL);
    check_action(SIGUSR1, first_handler, SA_RESTART, handler_mask);

    check_case("the kernel blocks the record's mask while the handler runs");
    sigemptyset(&mask_in_handler);
    CHECK_INT(raise(SIGUSR1), 0);
    CHECK_INT(first_calls, 1);
    /* SIGUSR1 is blocked in its own handler because SA_NODEFER is absent, so the kernel adds the
       delivered signal to the record's mask. SIGHUP and SIGINT show that no other bits were added. */
    CHECK_INT(sigismember(&mask_in_handler, SIGUSR1), 1);
    CHECK_INT(sigismember(&mask_in_handler, SIGUSR2), 1);
    CHECK_INT(sigismember(&mask_in_handler, SIGTERM), 1);
    CHECK_INT(sigismember(&mask_in_handler, SIGHUP), 0);
    CHECK_INT(sigismember(&mask_in_handler, SIGINT), 0);

    check_case("a saved record passed back reinstates the action");
    struct sigaction other = make_action(second_handler, SA_RESETHAND, 1UL << (SIGHUP - 1));
    CHECK_INT(sigaction(SIGUSR1, &other, &saved), 0);
    check_action(SIGUSR1, second_handler, SA_RESETHAND, 1UL << (SIGHUP - 1));
    CHECK_INT(sigaction(SIGUSR1, &saved, NULL), 0);
    check_action(SIGUSR1, first_handler, SA_RESTART, handler_mask);

    check_case("the same record for new and old");
    struct sigaction both = make_action(second_handler, 0, 1UL << (SIGINT - 1));
    /* The same record serves as input and output. The result shows the new action (second_handler)
       is read before the old one (first_handler) is written over it. */
    CHECK_INT(sigaction(SIGUSR1, &both, &both), 0);
    CHECK_PTR(both.sa_handler, first_handler);
    CHECK_UINT(both.sa_flags, SA_RESTART);
    CHECK_UINT(both.sa_mask.sig[0], handler_mask);
    check_action(SIGUSR1, second_handler, 0, 1UL << (SIGINT - 1));

    check_case("sigaction refuses bad numbers and leaves old alone");
    /* 0 and 65 lie outside 1-64, and the actions of SIGKILL and SIGSTOP cannot be changed.
       untouched is preset so that a refused call can be seen not to write the old record. */
    static const int refused[] = {0, 65, SIGKILL, SIGSTOP};
    for (unsigned i = 0; i < sizeof refused / sizeof refused[0]; i++) {
        struct sigaction untouched = make_action(SIG_ERR, 0x1234, 0x5678);
        errno = 0;
        CHECK_INT(sigaction(refused[i], &act, &untouched), -1);
        CHECK_INT(errno, EINVAL);
        CHECK_PTR(untouched.sa_handler, SIG_ERR);
        CHECK_UINT(untouched.sa_flags, 0x1234);
    }

    check_case("signal: previous handler, stays installed");
    /* signal returns the previous handler. The second call returning first_handler shows the
       handler was kept rather than reset. */
    CHECK_PTR(signal(SIGUSR2, first_handler), SIG_DFL);
    CHECK_PTR(signal(SIGUSR2, first_handler), first_handler);
    /* signal installs with SA_RESTART and an empty mask. Two raises counting 2 show that no
       SA_RESETHAND dropped the handler after the first. */
    check_action(SIGUSR2, first_handler, SA_RESTART, 0);
    first_calls = 0;
    raise(SIGUSR2);
    raise(SIGUSR2);
    CHECK_INT(first_calls, 2);
    check_action(SIGUSR2, first_handler, SA_RESTART, 0);
    /* bsd_signal also returns the previous handler. With SIG_IGN installed the raise is discarded,
       so the count stays 2. */
    CHECK_PTR(bsd_signal(SIGUSR2, SIG_IGN), first_handler);
    raise(SIGUSR2);
    CHECK_INT(first_calls, 2);

    check_case("signal with an invalid number");
    static const int invalid[] = {0, 65, SIGKILL};
    for (unsigned i = 0; i < sizeof invalid / sizeof invalid[0]; i++) {
        errno = 0;
        CHECK_PTR(signal(invalid[i], first_handler), SIG_ERR);
        CHECK_INT(errno, EINVAL);
        errno = 0;
        CHECK_PTR(sysv_signal(invalid[i], first_handler), SIG_ERR);
        CHECK_INT(errno, EINVAL);
    }

    check_case("sysv_signal: runs once, then the default is back");
    /* sysv_signal installs with SA_RESETHAND and without SA_RESTART. After one delivery the
       handler reads back as SIG_DFL, while the flags still report SA_RESETHAND. */
    CHECK_PTR(sysv_signal(SIGHUP, second_handler), SIG_DFL);
    check_action(SIGHUP, second_handler, SA_RESETHAND, 0);
    second_calls = 0;
    raise(SIGHUP);
    CHECK_INT(second_calls, 1);
    check_action(SIGHUP, SIG_DFL, SA_RESETHAND, 0);

    check_case("set_signal_handler with the caller's flags");
    /* The caller's flags are taken as given: only SA_NODEFER, with no SA_RESTART added. The return
       value is the previous handler. */
    CHECK_PTR(set_signal_handler(SIGHUP, second_handler, SA_NODEFER), SIG_DFL);
    check_action(SIGHUP, second_handler, SA_NODEFER, 0);
    CHECK_PTR(set_signal_handler(SIGHUP, SIG_DFL, 0), second_handler);

    check_case("restart: signal's handler restarts a read, sysv_signal's does not");
    int error, got;
    second_calls = 0;
    /* The handler counts a second time in the sysv_signal run. This proves the alarm did arrive,
       so the EINTR result is due to the missing SA_RESTART. */
    signal(SIGALRM, second_handler);
    got = read_through_alarm(1, &error);
    CHECK_INT(got, 1);
    CHECK_INT(second_calls, 1);
    sysv_signal(SIGALRM, second_handler);
    got = read_through_alarm(0, &error);
    CHECK_INT(got, -1);
    CHECK_INT(error, EINTR);
    CHECK_INT(second_calls, 2);

    check_case("raise");
    /* Signal 0 is accepted and delivers nothing, so no handler runs; 65 is outside 1-64. */
    CHECK_INT(raise(0), 0);
    errno = 0;
    CHECK_INT(raise(65), -1);
    CHECK_INT(errno, EINVAL);
    return check_done();
}
