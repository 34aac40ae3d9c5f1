/* sigsuspend waits with the caller's mask: the signal it unblocks arrives,
   the one it blocks stays pending. sigsuspend_mask.strace checks that the
   kernel call is the real-time one, given the whole 8-byte set. */
#include <errno.h>
#include <signal.h>
#include <unistd.h>

#include "check.h"

static volatile int caught;
static void note(int signal) { caught |= 1 << signal; }

int main(int argc, char **argv) {
    (void)argv;
    struct sigaction action = {0};
    action.sa_handler = note;
    CHECK_INT(sigaction(SIGALRM, &action, 0), 0);
    CHECK_INT(sigaction(SIGUSR2, &action, 0), 0);

    sigset_t both = {{(1u << (SIGALRM - 1)) | (1u << (SIGUSR2 - 1)), 0}}, old;
    CHECK_INT(sigprocmask(SIG_BLOCK, &both, &old), 0);
    CHECK_INT(kill(getpid(), SIGUSR2), 0);
    alarm(1);

    check_case("sigsuspend: SIGALRM let through, SIGUSR2 held");
    /* Built at run time so no register holds the word by chance. */
    sigset_t wait_mask = {{(unsigned long)argc << (SIGUSR2 - 1), 0}};
    errno = 0;
    CHECK_INT(sigsuspend(&wait_mask), -1);
    CHECK_INT(errno, EINTR);
    CHECK_INT(caught, 1 << SIGALRM);

    check_case("the old mask again delivers SIGUSR2");
    CHECK_INT(sigprocmask(SIG_SETMASK, &old, 0), 0);
    CHECK_INT(caught, (1 << SIGALRM) | (1 << SIGUSR2));
    return check_done();
}
