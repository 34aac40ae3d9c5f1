/* Scheduling calls and the raw kernel clone. */
#ifndef KEEL_SCHED_H
#define KEEL_SCHED_H

#include <keel/defs.h>
#include <sys/types.h>

#define SCHED_OTHER 0
#define SCHED_FIFO 1
#define SCHED_RR 2
#define SCHED_BATCH 3
#define SCHED_IDLE 5

#define CLONE_VM 0x00000100
#define CLONE_FS 0x00000200
#define CLONE_FILES 0x00000400
#define CLONE_SIGHAND 0x00000800
#define CLONE_VFORK 0x00004000
#define CLONE_PARENT 0x00008000
#define CLONE_THREAD 0x00010000
#define CLONE_NEWNS 0x00020000
#define CLONE_NEWCGROUP 0x02000000
#define CLONE_NEWUTS 0x04000000
#define CLONE_NEWIPC 0x08000000
#define CLONE_NEWUSER 0x10000000
#define CLONE_NEWPID 0x20000000
#define CLONE_NEWNET 0x40000000

struct sched_param {
    int sched_priority;
};

#define CPU_SETSIZE 1024
typedef struct {
    unsigned long bits[CPU_SETSIZE / 32];
} cpu_set_t;

#define CPU_ZERO(set) __builtin_memset((set), 0, sizeof(cpu_set_t))
#define CPU_SET(cpu, set) \
    ((void)((unsigned)(cpu) < CPU_SETSIZE && \
            ((set)->bits[(unsigned)(cpu) / 32] |= 1UL << ((unsigned)(cpu) % 32))))
#define CPU_CLR(cpu, set) \
    ((void)((unsigned)(cpu) < CPU_SETSIZE && \
            ((set)->bits[(unsigned)(cpu) / 32] &= ~(1UL << ((unsigned)(cpu) % 32)))))
#define CPU_ISSET(cpu, set) \
    ((unsigned)(cpu) < CPU_SETSIZE && \
     ((set)->bits[(unsigned)(cpu) / 32] >> ((unsigned)(cpu) % 32) & 1))

KEEL_BEGIN_DECLS
int sched_setscheduler(pid_t pid, int policy, const struct sched_param *param);
/* The kernel's results: sched_getaffinity returns the bytes it stored. */
int sched_setaffinity(pid_t pid, size_t size, const cpu_set_t *mask);
int sched_getaffinity(pid_t pid, size_t size, cpu_set_t *mask);
int sched_yield(void);
/* The kernel's clone call with its own arguments (no function to run). */
long clone(unsigned long flags, void *stack, int *parent_tid, unsigned long tls,
           int *child_tid);
/* Namespaces: unshare moves the caller into new ones (CLONE_NEW*
   flags); setns joins the one an open /proc/PID/ns/ file names (nstype
   0 accepts any kind). Both the kernel's calls. */
int unshare(int flags);
int setns(int fd, int nstype);
/* The round-robin time slice of process pid (0: the caller). */
struct timespec;
int sched_rr_get_interval(pid_t pid, struct timespec *interval);
KEEL_END_DECLS

#endif
