/* File-system status in the POSIX form, from the kernel's statfs64
   record. The layout is glibc's on 32-bit ARM with 64-bit counts. */
#ifndef KEEL_SYS_STATVFS_H
#define KEEL_SYS_STATVFS_H

#include <keel/defs.h>
#include <sys/types.h>

struct statvfs {
    unsigned long f_bsize;   /* preferred I/O size */
    unsigned long f_frsize;  /* the unit of the block counts */
    fsblkcnt_t f_blocks;
    fsblkcnt_t f_bfree;
    fsblkcnt_t f_bavail;     /* free to unprivileged users */
    fsfilcnt_t f_files;
    fsfilcnt_t f_ffree;
    fsfilcnt_t f_favail;
    unsigned long f_fsid;
    int __f_unused;
    unsigned long f_flag;    /* ST_* bits */
    unsigned long f_namemax;
    int __f_spare[6];
};
KEEL_STATIC_ASSERT(sizeof(struct statvfs) == 96, "struct statvfs is 96 bytes");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct statvfs, f_fsid) == 56, "statvfs f_fsid");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct statvfs, f_flag) == 64, "statvfs f_flag");

#define ST_RDONLY 0x0001
#define ST_NOSUID 0x0002
#define ST_NODEV 0x0004
#define ST_NOEXEC 0x0008
#define ST_SYNCHRONOUS 0x0010
#define ST_MANDLOCK 0x0040
#define ST_NOATIME 0x0400
#define ST_NODIRATIME 0x0800
#define ST_RELATIME 0x1000

KEEL_BEGIN_DECLS
int statvfs(const char *path, struct statvfs *buf);
int fstatvfs(int fd, struct statvfs *buf);
KEEL_END_DECLS

#endif
