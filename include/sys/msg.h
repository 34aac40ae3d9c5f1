/* System V message queues: the kernel's calls. A message begins with its
   long type, its text after it. */
#ifndef KEEL_SYS_MSG_H
#define KEEL_SYS_MSG_H

#include <keel/defs.h>
#include <sys/ipc.h>
#include <sys/types.h>

#define MSG_NOERROR 010000
#define MSG_EXCEPT 020000
#define MSG_COPY 040000
#define MSG_STAT 11
#define MSG_INFO 12
#define MSG_STAT_ANY 13

typedef unsigned long msgqnum_t;
typedef unsigned long msglen_t;

/* The kernel's msqid64_ds (its times as low and high words), then the
   times as time_t, filled in by the commands that report the record. */
struct msqid_ds {
    struct ipc_perm msg_perm;
    unsigned long __msg_stime_lo;
    unsigned long __msg_stime_hi;
    unsigned long __msg_rtime_lo;
    unsigned long __msg_rtime_hi;
    unsigned long __msg_ctime_lo;
    unsigned long __msg_ctime_hi;
    unsigned long __msg_cbytes;
    msgqnum_t msg_qnum;
    msglen_t msg_qbytes;
    pid_t msg_lspid;
    pid_t msg_lrpid;
    unsigned long __unused4;
    unsigned long __unused5;
    time_t msg_stime;
    time_t msg_rtime;
    time_t msg_ctime;
};
KEEL_STATIC_ASSERT(sizeof(struct msqid_ds) == 112, "msqid_ds: msqid64_ds, then three times");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct msqid_ds, msg_qnum) == 64, "msqid_ds msg_qnum");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct msqid_ds, msg_stime) == 88, "msqid_ds msg_stime");

KEEL_BEGIN_DECLS
int msgget(key_t key, int flags);
int msgsnd(int id, const void *message, size_t size, int flags);
/* The text's length; type 0 takes the first message, a positive type the
   first of that type, a negative one the lowest type up to its size. */
ssize_t msgrcv(int id, void *message, size_t size, long type, int flags);
int msgctl(int id, int command, struct msqid_ds *buf);
KEEL_END_DECLS

#endif
