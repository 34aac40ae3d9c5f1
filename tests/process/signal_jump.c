/* Leaving a handler installed by signal with siglongjmp, and a division
   by zero reaching a handler installed by signal. */
#include <setjmp.h>
#include <signal.h>
#include <unistd.h>

#include "check.h"

/* Written by sigsetjmp in main and used by jump_out, so SIGUSR1 may only be raised after sigsetjmp
   has returned 0. */
static sigjmp_buf jump_back;
static volatile int handled, fpe_count;
static sigset_t mask_in_handler;

static void jump_out(int s) {
    handled = s;
    sigprocmask(SIG_BLOCK, NULL, &mask_in_handler);
    /* The handler never returns. The mask the kernel set for delivery stays in force unless
       sigsetjmp saved one for siglongjmp to restore. */
    siglongjmp(jump_back, 1);
}
static void count_fpe(int s) {
    if (s == SIGFPE) fpe_count++;
}

/* Returns only the first word, signals 1-32. */
static unsigned long current_mask(void) {
    sigset_t now;
    sigprocmask(SIG_BLOCK, NULL, &now);
    return now.sig[0];
}

int main(void) {
    const unsigned long usr1 = 1UL << (SIGUSR1 - 1), usr2 = 1UL << (SIGUSR2 - 1);
    sigset_t only_usr2;
    sigemptyset(&only_usr2);
    sigaddset(&only_usr2, SIGUSR2);
    /* Keeping SIGUSR2 blocked lets the checks tell a restored mask (usr2) from a cleared one (0). */
    sigprocmask(SIG_SETMASK, &only_usr2, NULL);
    CHECK_PTR(signal(SIGUSR1, jump_out), SIG_DFL);

    /* The second round shows that the handler is still installed after the jump and that SIGUSR1
       was unblocked again. */
    for (int round = 0; round < 2; round++) {
        check_case(round == 0 ? "jump out of the handler" : "again: still installed, unblocked");
        handled = 0;
        if (sigsetjmp(jump_back, 1) == 0) {
            raise(SIGUSR1);
            CHECK(!"the handler did not jump");
        }
        CHECK_INT(handled, SIGUSR1);
        /* During delivery the kernel adds SIGUSR1 to the caller's mask: usr1 | usr2. */
        CHECK_UINT(mask_in_handler.sig[0], usr1 | usr2);
        CHECK_UINT(current_mask(), usr2);
    }

    check_case("sigsetjmp without the mask keeps the handler's");
    if (sigsetjmp(jump_back, 0) == 0) raise(SIGUSR1);
    CHECK_UINT(current_mask(), usr1 | usr2);
    sigprocmask(SIG_SETMASK, &only_usr2, NULL);

    check_case("division by zero raises SIGFPE");
    CHECK_PTR(signal(SIGFPE, count_fpe), SIG_DFL);
    /* volatile operands force the division to happen at run time. The check expects exactly one
       SIGFPE and execution continuing after count_fpe returns. */
    volatile int dividend = 7, divisor = 0;
    volatile int quotient = dividend / divisor;
    (void)quotient;
    CHECK_INT(fpe_count, 1);
    return check_done();
}
