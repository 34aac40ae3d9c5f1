/* system: the raw wait status of the shell; SIGINT and SIGQUIT ignored and
   SIGCHLD blocked while the command runs; the caller's actions and mask
   back afterwards, also when the wait fails. */
#include <errno.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include "check.h"

static volatile int interrupts, user_signals, alarms, chld_blocked_in_handler;

static void count_interrupt(int s) {
    (void)s;
    interrupts++;
}
static void count_user_signal(int s) {
    sigset_t now;
    (void)s;
    user_signals++;
    sigprocmask(SIG_BLOCK, NULL, &now);
    chld_blocked_in_handler = sigismember(&now, SIGCHLD);
}
static void count_alarm(int s) {
    (void)s;
    alarms++;
}

static void install(int signal, sighandler_t handler, unsigned long flags, unsigned long mask0) {
    struct sigaction a;
    a.sa_handler = handler;
    a.sa_flags = flags;
    a.sa_restorer = 0;
    a.sa_mask.sig[0] = mask0;
    a.sa_mask.sig[1] = 0;
    sigaction(signal, &a, NULL);
}

static void check_action(int signal, sighandler_t handler, unsigned long flags,
                         unsigned long mask0) {
    struct sigaction now;
    CHECK_INT(sigaction(signal, NULL, &now), 0);
    CHECK_PTR(now.sa_handler, handler);
    CHECK_UINT(now.sa_flags, flags);
    CHECK_UINT(now.sa_mask.sig[0], mask0);
}

static void check_mask(unsigned long word0) {
    sigset_t now;
    CHECK_INT(sigprocmask(SIG_BLOCK, NULL, &now), 0);
    CHECK_UINT(now.sig[0], word0);
}

/* setrlimit has no wrapper in the image; a test may make the call itself.
   r7 is saved by hand: it may be the Thumb frame pointer. */
static long raw_setrlimit(long resource, const unsigned long limit[2]) {
    register long r0 __asm__("r0") = resource;
    register long r1 __asm__("r1") = (long)limit;
    register long r2 __asm__("r2") = 75; /* setrlimit */
    __asm__ volatile("push {r7}\n\tmov r7, r2\n\tsvc 0\n\tpop {r7}"
                     : "+r"(r0)
                     : "r"(r1), "r"(r2)
                     : "memory");
    return r0;
}

/* In a child: as an ordinary user with no processes to spare, system's
   fork fails; it returns -1 with fork's error and leaves the caller's
   actions and mask as they were. Exit 0 when all held, 3 when the
   machine would not let fork fail, the failure count otherwise. */
static int failed_fork_in_child(void) {
    pid_t pid = fork();
    if (pid == 0) {
        static const unsigned long no_processes[2] = {0, 0};
        const unsigned long hup = 1UL << (SIGHUP - 1), usr2 = 1UL << (SIGUSR2 - 1);
        sigset_t mask;
        install(SIGINT, count_interrupt, SA_RESTART, hup);
        install(SIGQUIT, count_alarm, SA_RESETHAND, usr2);
        sigemptyset(&mask);
        sigaddset(&mask, SIGUSR2);
        sigprocmask(SIG_SETMASK, &mask, NULL);
        if (setuid(65534) != 0 || raw_setrlimit(6 /* RLIMIT_NPROC */, no_processes) != 0)
            _exit(3);
        pid_t probe = fork();
        if (probe == 0) _exit(0);
        if (probe > 0) _exit(3);
        errno = 0;
        CHECK_INT(system("exit 3"), -1);
        CHECK_INT(errno, EAGAIN);
        check_action(SIGINT, count_interrupt, SA_RESTART, hup);
        check_action(SIGQUIT, count_alarm, SA_RESETHAND, usr2);
        check_mask(usr2);
        _exit(check_failed_count);
    }
    int status = -1;
    waitpid(pid, &status, 0);
    return status;
}

/* The status "/bin/sh -c command" gives when started directly. */
static int shell_status(const char *command) {
    int status = -1;
    pid_t pid = fork();
    if (pid == 0) {
        char *argv[] = {"/bin/sh", "-c", (char *)command, NULL};
        execve("/bin/sh", argv, environ);
        _exit(126);
    }
    waitpid(pid, &status, 0);
    return status;
}

int main(void) {
    const unsigned long hup = 1UL << (SIGHUP - 1), usr2 = 1UL << (SIGUSR2 - 1);

    check_case("statuses");
    CHECK_INT(system("exit 3"), 0x300);
    CHECK_INT(system("exit 0"), 0);
    CHECK_INT(system("exit 255"), 0xff00);
    CHECK_INT(system("kill -TERM $$"), SIGTERM);
    CHECK_INT(system("keel-no-such-command-here"), 0x7f00);
    CHECK_INT(system("keel-no-such-command-here"), shell_status("keel-no-such-command-here"));
    /* No command: the shell started with "-c" alone. */
    CHECK_INT(system(NULL), shell_status(NULL));

    check_case("caller's actions and mask come back");
    install(SIGINT, count_interrupt, SA_RESTART, hup);
    install(SIGUSR1, count_user_signal, 0, 0);
    sigset_t mask;
    sigemptyset(&mask);
    sigaddset(&mask, SIGUSR2);
    sigprocmask(SIG_SETMASK, &mask, NULL);
    CHECK_INT(system("exit 3"), 0x300);
    check_action(SIGINT, count_interrupt, SA_RESTART, hup);
    check_action(SIGQUIT, SIG_DFL, 0, 0);
    check_mask(usr2);

    check_case("while the command runs");
    /* Interrupt and quit from the command reach an ignoring caller; the
       user signal's handler runs with SIGCHLD blocked and may interrupt
       the wait, which goes on. */
    CHECK_INT(system("kill -INT $PPID; kill -QUIT $PPID; kill -USR1 $PPID; sleep 0.1; exit 5"), 0x500);
    CHECK_INT(interrupts, 0);
    CHECK_INT(user_signals, 1);
    CHECK_INT(chld_blocked_in_handler, 1);
    check_action(SIGINT, count_interrupt, SA_RESTART, hup);
    check_mask(usr2);
    /* Outside system the interrupt handler is live again. */
    raise(SIGINT);
    CHECK_INT(interrupts, 1);

    check_case("signals interrupting the wait");
    install(SIGALRM, count_alarm, 0, 0);
    struct itimerval every_20ms = {{0, 20000}, {0, 20000}}, off = {{0, 0}, {0, 0}};
    setitimer(ITIMER_REAL, &every_20ms, NULL);
    CHECK_INT(system("sleep 0.3; exit 4"), 0x400);
    setitimer(ITIMER_REAL, &off, NULL);
    CHECK(alarms > 0);

    check_case("failed wait: -1 with errno, state restored");
    /* With SIGCHLD ignored the kernel reaps the shell itself. */
    install(SIGCHLD, SIG_IGN, 0, 0);
    errno = 0;
    CHECK_INT(system("exit 3"), -1);
    CHECK_INT(errno, ECHILD);
    check_action(SIGCHLD, SIG_IGN, 0, 0);
    check_action(SIGINT, count_interrupt, SA_RESTART, hup);
    check_mask(usr2);
    install(SIGCHLD, SIG_DFL, 0, 0);

    check_case("fork fails: -1, actions and mask restored");
    int status = failed_fork_in_child();
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3)
        check_put("skipped: fork could not be made to fail\n");
    else
        CHECK_INT(status, 0);

    check_case("no shell: the child ends with 127");
    pid_t pid = fork();
    if (pid == 0) {
        char scratch[512];
        check_temp_path(scratch, sizeof scratch, "");
        if (chroot(scratch) != 0) _exit(2);
        _exit(system("exit 3") == 0x7f00 ? 0 : 1);
    }
    status = -1;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2)
        check_put("skipped: chroot not permitted\n");
    else
        CHECK_INT(status, 0);
    return check_done();
}
