/* System V shared memory: the kernel's calls; shmctl asks for the
   kernel's 64-bit-aware record. */
#ifndef KEEL_SYS_SHM_H
#define KEEL_SYS_SHM_H

#include <keel/defs.h>
#include <sys/ipc.h>
#include <sys/types.h>

#define SHM_RDONLY 010000
#define SHM_RND 020000
#define SHM_REMAP 040000
#define SHM_EXEC 0100000
#define SHM_LOCK 11
#define SHM_UNLOCK 12
#define SHM_STAT 13
#define SHM_INFO 14
#define SHM_STAT_ANY 15
/* Attach addresses are rounded to four pages on ARM (cache aliasing). */
#define SHMLBA (4 * 4096)

typedef unsigned long shmatt_t;

/* The kernel's shmid64_ds (its times as low and high words), then the
   times as time_t, filled in from those words by the commands that
   report the record: musl's layout for 64-bit time on 32-bit ARM. */
struct shmid_ds {
    struct ipc_perm shm_perm;
    size_t shm_segsz;
    unsigned long __shm_atime_lo;
    unsigned long __shm_atime_hi;
    unsigned long __shm_dtime_lo;
    unsigned long __shm_dtime_hi;
    unsigned long __shm_ctime_lo;
    unsigned long __shm_ctime_hi;
    pid_t shm_cpid;
    pid_t shm_lpid;
    shmatt_t shm_nattch;
    unsigned long __unused4;
    unsigned long __unused5;
    unsigned long __pad;
    time_t shm_atime;
    time_t shm_dtime;
    time_t shm_ctime;
};
KEEL_STATIC_ASSERT(sizeof(struct shmid_ds) == 112, "shmid_ds: shmid64_ds, a pad word, three times");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct shmid_ds, shm_cpid) == 64, "shmid_ds shm_cpid");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct shmid_ds, shm_atime) == 88, "shmid_ds shm_atime");

KEEL_BEGIN_DECLS
int shmget(key_t key, size_t size, int flags);
/* The segment's address, or (void *)-1 and errno. */
void *shmat(int id, const void *address, int flags);
int shmdt(const void *address);
int shmctl(int id, int command, struct shmid_ds *buf);
KEEL_END_DECLS

#endif
