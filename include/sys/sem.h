/* System V semaphores: the kernel's calls. semctl's fourth argument is
   the caller's union semun (an int, or a pointer), as POSIX has it. */
#ifndef KEEL_SYS_SEM_H
#define KEEL_SYS_SEM_H

#include <keel/defs.h>
#include <sys/ipc.h>
#include <sys/types.h>

#define SEM_UNDO 0x1000

#define GETPID 11
#define GETVAL 12
#define GETALL 13
#define GETNCNT 14
#define GETZCNT 15
#define SETVAL 16
#define SETALL 17
#define SEM_STAT 18
#define SEM_INFO 19
#define SEM_STAT_ANY 20

struct sembuf {
    unsigned short sem_num;
    short sem_op;
    short sem_flg;
};
KEEL_STATIC_ASSERT(sizeof(struct sembuf) == 6, "sembuf is three shorts");

/* The kernel's semid64_ds (its times as low and high words), then the
   times as time_t, filled in by the commands that report the record. */
struct semid_ds {
    struct ipc_perm sem_perm;
    unsigned long __sem_otime_lo;
    unsigned long __sem_otime_hi;
    unsigned long __sem_ctime_lo;
    unsigned long __sem_ctime_hi;
    unsigned long sem_nsems;
    unsigned long __unused3;
    unsigned long __unused4;
    time_t sem_otime;
    time_t sem_ctime;
};
KEEL_STATIC_ASSERT(sizeof(struct semid_ds) == 80, "semid_ds: semid64_ds, then two times");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct semid_ds, sem_nsems) == 52, "semid_ds sem_nsems");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct semid_ds, sem_otime) == 64, "semid_ds sem_otime");

struct timespec;

KEEL_BEGIN_DECLS
int semget(key_t key, int count, int flags);
int semop(int id, struct sembuf *operations, size_t count);
/* As semop, giving up after timeout (EAGAIN). */
int semtimedop(int id, struct sembuf *operations, size_t count,
               const struct timespec *timeout);
int semctl(int id, int number, int command, ...);
KEEL_END_DECLS

#endif
