/* Signal sets: the two-word layout, the five operations and their
   refusal of numbers outside 1-64. */
#include <errno.h>
#include <signal.h>

#include "check.h"

int main(void) {
    /* Signal n sets bit n-1 of word0 for 1-32 and bit n-33 of word1 for 33-64. For example,
       SIGABRT 6 gives 0x20, SIGCHLD 17 gives 0x10000, and 33 gives word1 0x1. */
    static const struct {
        int signal;
        unsigned long word0, word1;
    } layout[] = {
        {1, 0x1, 0},          {SIGABRT, 0x20, 0},  {SIGCHLD, 0x10000, 0},
        {32, 0x80000000, 0},  {33, 0, 0x1},        {64, 0, 0x80000000},
    };
    sigset_t set;

    check_case("one signal per set");
    for (unsigned i = 0; i < sizeof layout / sizeof layout[0]; i++) {
        /* The 0xdeadbeef fill shows that sigemptyset clears both words. */
        set.sig[0] = set.sig[1] = 0xdeadbeef;
        CHECK_INT(sigemptyset(&set), 0);
        CHECK_UINT(set.sig[0], 0);
        CHECK_UINT(set.sig[1], 0);
        CHECK_INT(sigaddset(&set, layout[i].signal), 0);
        CHECK_UINT(set.sig[0], layout[i].word0);
        CHECK_UINT(set.sig[1], layout[i].word1);
        CHECK_INT(sigismember(&set, layout[i].signal), 1);
        /* The neighbours stay out. */
        if (layout[i].signal > 1) CHECK_INT(sigismember(&set, layout[i].signal - 1), 0);
        /* Checking the neighbours on each side catches a bit placed one position off; the guards
           keep both neighbours within 1-64. */
        if (layout[i].signal < 64) CHECK_INT(sigismember(&set, layout[i].signal + 1), 0);
        CHECK_INT(sigdelset(&set, layout[i].signal), 0);
        CHECK_UINT(set.sig[0], 0);
        CHECK_UINT(set.sig[1], 0);
    }

    check_case("full set");
    CHECK_INT(sigfillset(&set), 0);
    /* Both words are compared as 32 bits wide. */
    CHECK_UINT(set.sig[0], 0xffffffff);
    CHECK_UINT(set.sig[1], 0xffffffff);
    for (int s = 1; s <= 64; s++)
        if (sigismember(&set, s) != 1) CHECK_INT(s, 0);
    CHECK_INT(sigdelset(&set, SIGKILL), 0);
    /* SIGKILL 9 is bit 8, 0x100, so clearing it leaves 0xfffffeff. */
    CHECK_UINT(set.sig[0], 0xfffffeff);
    CHECK_INT(sigismember(&set, SIGKILL), 0);
    CHECK_INT(sigaddset(&set, SIGKILL), 0);
    /* Adding a member that is already present still returns 0 and changes nothing. */
    CHECK_INT(sigaddset(&set, SIGKILL), 0);
    CHECK_UINT(set.sig[0], 0xffffffff);

    check_case("numbers outside 1-64");
    /* The most negative int is written as -2147483647 - 1 because 2147483648 does not fit in an
       int literal. Range checks must reject it without overflowing. */
    static const int invalid[] = {0, 65, -1, 1000, -2147483647 - 1};
    for (unsigned i = 0; i < sizeof invalid / sizeof invalid[0]; i++) {
        sigemptyset(&set);
        errno = 0;
        CHECK_INT(sigaddset(&set, invalid[i]), -1);
        CHECK_INT(errno, EINVAL);
        errno = 0;
        CHECK_INT(sigdelset(&set, invalid[i]), -1);
        CHECK_INT(errno, EINVAL);
        errno = 0;
        CHECK_INT(sigismember(&set, invalid[i]), -1);
        CHECK_INT(errno, EINVAL);
        /* A refused call leaves the set empty. */
        CHECK_UINT(set.sig[0], 0);
        CHECK_UINT(set.sig[1], 0);
    }
    return check_done();
}
