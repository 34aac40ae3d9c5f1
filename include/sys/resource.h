/* Priorities and resource usage. */
#ifndef KEEL_SYS_RESOURCE_H
#define KEEL_SYS_RESOURCE_H

#include <keel/defs.h>
#include <sys/time.h>
#include <sys/types.h>

#define PRIO_PROCESS 0
#define PRIO_PGRP 1
#define PRIO_USER 2

#define RUSAGE_SELF 0
#define RUSAGE_CHILDREN (-1)

struct rusage {
    struct timeval ru_utime;
    struct timeval ru_stime;
    long ru_maxrss;
    long ru_ixrss;
    long ru_idrss;
    long ru_isrss;
    long ru_minflt;
    long ru_majflt;
    long ru_nswap;
    long ru_inblock;
    long ru_oublock;
    long ru_msgsnd;
    long ru_msgrcv;
    long ru_nsignals;
    long ru_nvcsw;
    long ru_nivcsw;
    long keel_reserved[16];
};
/* musl's layout with 64-bit times; the kernel's own record (32-bit
   times, 72 bytes) is converted. */
KEEL_STATIC_ASSERT(sizeof(struct rusage) == 152, "rusage: two 16-byte timevals, 30 words");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct rusage, ru_maxrss) == 32, "rusage ru_maxrss");

/* Resource limits: 64-bit values, the kernel's prlimit64 record. */
typedef unsigned long long rlim_t;
struct rlimit {
    rlim_t rlim_cur;
    rlim_t rlim_max;
};
KEEL_STATIC_ASSERT(sizeof(struct rlimit) == 16, "rlimit is the kernel's rlimit64");
#define RLIM_INFINITY (~0ULL)
#define RLIM_SAVED_MAX RLIM_INFINITY
#define RLIM_SAVED_CUR RLIM_INFINITY

#define RLIMIT_CPU 0
#define RLIMIT_FSIZE 1
#define RLIMIT_DATA 2
#define RLIMIT_STACK 3
#define RLIMIT_CORE 4
#define RLIMIT_RSS 5
#define RLIMIT_NPROC 6
#define RLIMIT_NOFILE 7
#define RLIMIT_OFILE RLIMIT_NOFILE
#define RLIMIT_MEMLOCK 8
#define RLIMIT_AS 9
#define RLIMIT_LOCKS 10
#define RLIMIT_SIGPENDING 11
#define RLIMIT_MSGQUEUE 12
#define RLIMIT_NICE 13
#define RLIMIT_RTPRIO 14
#define RLIMIT_RTTIME 15
#define RLIMIT_NLIMITS 16
#define RLIM_NLIMITS RLIMIT_NLIMITS

KEEL_BEGIN_DECLS
int getrlimit(int resource, struct rlimit *limit);
int setrlimit(int resource, const struct rlimit *limit);
/* Sets (when new_limit is not null) and reads (when old_limit is not
   null) a limit of process pid, 0 for the caller. */
int prlimit(pid_t pid, int resource, const struct rlimit *new_limit,
            struct rlimit *old_limit);
/* The nice value, -20..19 (the kernel's 40..1 turned back). */
int getpriority(int which, id_t who);
int setpriority(int which, id_t who, int value);
int getrusage(int who, struct rusage *usage) KEEL_TIME64(getrusage);
KEEL_END_DECLS

#endif
