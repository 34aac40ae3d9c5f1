/* Waiting for child processes. */
#ifndef KEEL_SYS_WAIT_H
#define KEEL_SYS_WAIT_H

#include <keel/defs.h>
#include <sys/types.h>

#define WNOHANG 1
#define WUNTRACED 2
#define WSTOPPED WUNTRACED
#define WEXITED 4
#define WCONTINUED 8
#define __WALL 0x40000000

/* A status of 0x0100 means exit code 1: WTERMSIG gives 0, so WIFEXITED holds, and (0x0100 &
   0xff00) >> 8 = 1. */
#define WEXITSTATUS(s) (((s) & 0xff00) >> 8)
#define WTERMSIG(s) ((s) & 0x7f)
#define WSTOPSIG(s) WEXITSTATUS(s)
#define WIFEXITED(s) (WTERMSIG(s) == 0)
/* Signal 9 gives (9 + 1) >> 1 = 5, so true; an exit gives 1 >> 1 = 0, and a stop's 0x7f + 1 is
   -128 as a signed char, so both are false. */
#define WIFSIGNALED(s) (((signed char)(((s) & 0x7f) + 1) >> 1) > 0)
#define WIFSTOPPED(s) (((s) & 0xff) == 0x7f)
#define WIFCONTINUED(s) ((s) == 0xffff)
#define WCOREDUMP(s) ((s) & 0x80)

struct rusage;

KEEL_BEGIN_DECLS
pid_t wait4(pid_t pid, int *status, int options, struct rusage *usage) KEEL_TIME64(wait4);
pid_t wait(int *status);
pid_t wait3(int *status, int options, struct rusage *usage) KEEL_TIME64(wait3);
pid_t waitpid(pid_t pid, int *status, int options);
KEEL_END_DECLS

#endif
