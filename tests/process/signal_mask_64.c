/* The signal mask calls and sigaction's mask cover all 64 signals: a
   real-time signal (40) can be blocked, is seen pending, waits out
   sigsuspend, and is held while a handler whose mask names it runs; a set
   read back carries no stale bits in its second word (the set functions
   themselves: signal_sets.c). */
#include <errno.h>
#include <signal.h>
#include <unistd.h>

#include "check.h"

/* Signal 40 lies in the second mask word, at bit 40-33 = 7. */
enum { RT = 40 };

/* rt_blocked_in_usr1 holds sigismember's answer for signal 40, taken inside on_usr1. */
static volatile int rt_calls, usr1_calls, alarm_calls, rt_blocked_in_usr1;

static void on_rt(int s) {
    (void)s;
    rt_calls++;
}
static void on_usr1(int s) {
    sigset_t now;
    (void)s;
    usr1_calls++;
    sigprocmask(SIG_BLOCK, NULL, &now);
    rt_blocked_in_usr1 = sigismember(&now, RT);
}
static void on_alarm(int s) {
    (void)s;
    alarm_calls++;
}

/* The record is zero-initialised, so flags are 0 (no SA_RESTART) and the mask is empty unless one
   is given. A given mask is copied whole, second word included. */
static void install(int signal, void (*handler)(int), const sigset_t *mask) {
    struct sigaction action = {0};
    action.sa_handler = handler;
    if (mask != NULL) action.sa_mask = *mask;
    CHECK_INT(sigaction(signal, &action, NULL), 0);
}

int main(void) {
    sigset_t only_rt, old, pending, stale;
    sigemptyset(&only_rt);
    CHECK_INT(sigaddset(&only_rt, RT), 0);
    CHECK_UINT(only_rt.sig[0], 0);
    /* 1u << 7 is 0x80 in the second word; the first word stays 0. */
    CHECK_UINT(only_rt.sig[1], 1u << (RT - 33));
    install(RT, on_rt, NULL);

    check_case("the old set has no stale upper bits");
    /* Both words start as all ones, so any word the call fails to write shows up as nonzero. */
    stale.sig[0] = stale.sig[1] = ~0UL;
    CHECK_INT(sigprocmask(SIG_BLOCK, NULL, &stale), 0);
    CHECK_UINT(stale.sig[1], 0);
    CHECK_INT(sigismember(&stale, RT), 0);

    check_case("signal 40 blocked: pending, not delivered");
    /* old keeps the mask from before, without 40, for restoring later. */
    CHECK_INT(sigprocmask(SIG_BLOCK, &only_rt, &old), 0);
    CHECK_INT(sigismember(&old, RT), 0);
    CHECK_INT(raise(RT), 0);
    CHECK_INT(rt_calls, 0);
    CHECK_INT(sigpending(&pending), 0);
    CHECK_INT(sigismember(&pending, RT), 1);
    /* Only 40 is pending, so the first word of the pending set is 0. */
    CHECK_UINT(pending.sig[0], 0);
    sigset_t now;
    CHECK_INT(sigprocmask(SIG_BLOCK, NULL, &now), 0);
    CHECK_INT(sigismember(&now, RT), 1);

    check_case("sigsuspend keeps 40 blocked while SIGALRM ends the wait");
    install(SIGALRM, on_alarm, NULL);
    sigset_t wait_mask;
    sigemptyset(&wait_mask);
    sigaddset(&wait_mask, RT);
    /* sigsuspend swaps in a mask holding only 40 until a handler runs. SIGALRM, unblocked there,
       ends the wait after one second, and sigsuspend then returns -1 with EINTR. */
    alarm(1);
    errno = 0;
    CHECK_INT(sigsuspend(&wait_mask), -1);
    CHECK_INT(errno, EINTR);
    CHECK_INT(alarm_calls, 1);
    CHECK_INT(rt_calls, 0);

    check_case("unblocking 40 delivers it");
    /* Dropping 40 from the mask delivers the pending signal before sigprocmask returns, so
       rt_calls is already 1. */
    CHECK_INT(sigprocmask(SIG_SETMASK, &old, NULL), 0);
    CHECK_INT(rt_calls, 1);

    check_case("sigaction's mask holds signal 40 while the handler runs");
    install(SIGUSR1, on_usr1, &only_rt);
    struct sigaction back;
    CHECK_INT(sigaction(SIGUSR1, NULL, &back), 0);
    CHECK_INT(sigismember(&back.sa_mask, RT), 1);
    CHECK_INT(raise(SIGUSR1), 0);
    CHECK_INT(usr1_calls, 1);
    CHECK_INT(rt_blocked_in_usr1, 1);
    CHECK_INT(sigprocmask(SIG_BLOCK, NULL, &now), 0);
    CHECK_INT(sigismember(&now, RT), 0);

    check_case("sigsetmask leaves 33-64 alone");
    CHECK_INT(sigprocmask(SIG_BLOCK, &only_rt, NULL), 0);
    /* sigsetmask takes one word, so it clears signals 1-32 while 40 stays blocked. The old mask is
       then set back. */
    sigsetmask(0);
    CHECK_INT(sigprocmask(SIG_BLOCK, NULL, &now), 0);
    CHECK_INT(sigismember(&now, RT), 1);
    CHECK_INT(sigprocmask(SIG_SETMASK, &old, NULL), 0);

    return check_done();
}
