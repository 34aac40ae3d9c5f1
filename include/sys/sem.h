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

struct sembuf {
    unsigned short sem_num;
    short sem_op;
    short sem_flg;
};
KEEL_STATIC_ASSERT(sizeof(struct sembuf) == 6, "sembuf is three shorts");

struct semid_ds {
    struct ipc_perm sem_perm;
    time_t sem_otime;
    unsigned long __sem_otime_high;
    time_t sem_ctime;
    unsigned long __sem_ctime_high;
    unsigned long sem_nsems;
    unsigned long __unused3;
    unsigned long __unused4;
};
KEEL_STATIC_ASSERT(sizeof(struct semid_ds) == 64, "semid_ds is the kernel's semid64_ds");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct semid_ds, sem_nsems) == 52, "semid_ds sem_nsems");

struct timespec;

KEEL_BEGIN_DECLS
int semget(key_t key, int count, int flags);
int semop(int id, struct sembuf *operations, size_t count);
/* As semop, giving up after timeout (EAGAIN); today's struct timespec. */
int semtimedop(int id, struct sembuf *operations, size_t count,
               const struct timespec *timeout);
int semctl(int id, int number, int command, ...);
KEEL_END_DECLS

#endif
