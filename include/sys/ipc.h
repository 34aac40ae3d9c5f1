/* System V IPC: keys, permissions and the commands the shm, sem and msg
   calls share. Records are the kernel's 64-bit-aware (IPC_64) forms. */
#ifndef KEEL_SYS_IPC_H
#define KEEL_SYS_IPC_H

#include <keel/defs.h>
#include <sys/types.h>

#define IPC_PRIVATE ((key_t)0)
#define IPC_CREAT 01000
#define IPC_EXCL 02000
#define IPC_NOWAIT 04000

#define IPC_RMID 0
#define IPC_SET 1
#define IPC_STAT 2
#define IPC_INFO 3

/* The kernel's ipc64_perm on 32-bit ARM (its mode is 16 bits). */
struct ipc_perm {
    key_t __key;
    uid_t uid;
    gid_t gid;
    uid_t cuid;
    gid_t cgid;
    unsigned short mode;
    unsigned short __pad1;
    unsigned short __seq;
    unsigned short __pad2;
    unsigned long __unused1;
    unsigned long __unused2;
};
KEEL_STATIC_ASSERT(sizeof(struct ipc_perm) == 36, "ipc_perm is the kernel's 36 bytes");

KEEL_BEGIN_DECLS
/* A key from a file's inode and device and the low 8 bits of id. */
key_t ftok(const char *path, int id);
KEEL_END_DECLS

#endif
