/* Signal-set algebra, and taking signals synchronously: sigqueue's value
   arrives in sigtimedwait's record, an empty wait times out, sigwait
   returns the number. */
#include <errno.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include "../check.h"

int main(void) {
    sigset_t a, b, both, common, empty;
    check_case("set algebra");
    sigemptyset(&a);
    sigemptyset(&b);
    sigemptyset(&empty);
    CHECK_INT(sigisemptyset(&empty), 1);
    sigaddset(&a, SIGUSR1);
    sigaddset(&a, 40);
    sigaddset(&b, 40);
    sigaddset(&b, SIGTERM);
    CHECK_INT(sigisemptyset(&a), 0);
    CHECK_INT(sigorset(&both, &a, &b), 0);
    CHECK_INT(sigandset(&common, &a, &b), 0);
    /* sigismember returns 1 for each member, so the union holding all three sums to 3. */
    CHECK_INT(sigismember(&both, SIGUSR1) + sigismember(&both, 40) + sigismember(&both, SIGTERM), 3);
    CHECK_INT(sigismember(&common, 40), 1);
    CHECK_INT(sigismember(&common, SIGUSR1) + sigismember(&common, SIGTERM), 0);
    sigset_t only64;
    sigemptyset(&only64);
    /* 64 is the top bit of the second word, so sigisemptyset must look past the first word. */
    sigaddset(&only64, 64);
    CHECK_INT(sigisemptyset(&only64), 0);
    /* The result may be one of the operands. */
    sigandset(&a, &a, &empty);
    CHECK_INT(sigisemptyset(&a), 1);

    check_case("sigqueue into sigtimedwait");
    sigset_t wanted;
    sigemptyset(&wanted);
    sigaddset(&wanted, SIGUSR1);
    sigaddset(&wanted, 40);
    /* Blocking keeps SIGUSR1 and 40 pending for the waits below instead of acting on them when
       sent. */
    CHECK_INT(sigprocmask(SIG_BLOCK, &wanted, 0), 0);
    union sigval value = {.sival_int = 1234};
    CHECK_INT(sigqueue(getpid(), SIGUSR1, value), 0);
    siginfo_t info;
    struct timespec wait = {1, 0};
    CHECK_INT(sigtimedwait(&wanted, &info, &wait), SIGUSR1);
    CHECK_INT(info.si_signo, SIGUSR1);
    /* sigqueue marks the record SI_QUEUE and carries its value, along with the sender's pid and
       uid. */
    CHECK_INT(info.si_code, SI_QUEUE);
    CHECK_INT(info.si_value.sival_int, 1234);
    CHECK_INT(info.si_pid, getpid());
    CHECK_INT(info.si_uid, getuid());

    check_case("nothing pending times out");
    /* The 20 ms wait is short enough to end the case quickly, with nothing pending. */
    struct timespec short_wait = {0, 20000000};
    errno = 0;
    CHECK_INT(sigtimedwait(&wanted, &info, &short_wait), -1);
    CHECK_INT(errno, EAGAIN);

    check_case("64-bit timeouts");
    /* Seconds past 2038 are taken whole (a pending signal ends the wait
       at once), not wrapped negative; a negative timeout is refused. */
    CHECK_INT(kill(getpid(), SIGUSR1), 0);
    struct timespec far_wait = {(time_t)1 << 33, 0};
    CHECK_INT(sigtimedwait(&wanted, &info, &far_wait), SIGUSR1);
    struct timespec negative_wait = {-1, 0};
    errno = 0;
    CHECK_INT(sigtimedwait(&wanted, &info, &negative_wait), -1);
    CHECK_INT(errno, EINVAL);

    check_case("sigwaitinfo and sigwait");
    CHECK_INT(kill(getpid(), SIGUSR1), 0);
    CHECK_INT(sigwaitinfo(&wanted, &info), SIGUSR1);
    /* A signal from kill is marked SI_USER, unlike sigqueue's SI_QUEUE. */
    CHECK_INT(info.si_code, SI_USER);
    int taken = 0;
    CHECK_INT(kill(getpid(), SIGUSR1), 0);
    /* sigwait returns 0 and stores the signal number in taken, whereas sigwaitinfo returns the
       number itself. */
    CHECK_INT(sigwait(&wanted, &taken), 0);
    CHECK_INT(taken, SIGUSR1);
    check_case("sigqueue to a missing process");
    errno = 0;
    /* 0x7ffffff0 is taken as a pid that names no process, so the call fails with ESRCH. */
    CHECK_INT(sigqueue(0x7ffffff0, SIGUSR1, value), -1);
    CHECK_INT(errno, ESRCH);
    return check_done();
}
