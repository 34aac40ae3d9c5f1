/* The child of vfork runs on the parent's stack until it calls _exit; the
   vfork entry must not store anything there, so the parent's frame (and
   vfork's own return path) survive the child. */
#include <sys/wait.h>
#include <unistd.h>

#include "check.h"

static int __attribute__((noinline)) run_child(volatile unsigned *guard, int n) {
    pid_t pid = vfork();
    if (pid == 0) _exit(7);
    /* Back in the parent: its frame is intact and pid names the child. */
    for (int i = 0; i < n; i++)
        if (guard[i] != 0xa5a50000u + (unsigned)i) return -2;
    return pid;
}

int main(void) {
    volatile unsigned guard[64];
    for (int i = 0; i < 64; i++) guard[i] = 0xa5a50000u + (unsigned)i;

    for (int round = 0; round < 3; round++) {
        check_case("vfork then _exit");
        pid_t pid = run_child(guard, 64);
        CHECK(pid > 0);
        int status = -1;
        CHECK_INT(wait4(pid, &status, 0, 0), pid);
        CHECK(WIFEXITED(status));
        CHECK_INT(WEXITSTATUS(status), 7);
    }
    return check_done();
}
