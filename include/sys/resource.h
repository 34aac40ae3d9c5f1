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
};
KEEL_STATIC_ASSERT(sizeof(struct rusage) == 72, "rusage is the kernel's record");

KEEL_BEGIN_DECLS
/* The nice value, -20..19 (the kernel's 40..1 turned back). */
int getpriority(int which, id_t who);
int setpriority(int which, id_t who, int value);
int getrusage(int who, struct rusage *usage);
KEEL_END_DECLS

#endif
