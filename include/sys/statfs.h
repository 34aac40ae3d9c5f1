/* File-system status: the kernel's statfs64 record (88 bytes with its
   trailing padding). */
#ifndef KEEL_SYS_STATFS_H
#define KEEL_SYS_STATFS_H

#include <keel/defs.h>
#include <sys/types.h>

/* Two ints, 8 bytes, copied as the kernel lays them out; a file-system id is both words together,
   so comparing ids means comparing both. */
typedef struct {
    int val[2];
} fsid_t;

struct statfs {
    unsigned int f_type;
    unsigned int f_bsize;
    fsblkcnt_t f_blocks;
    fsblkcnt_t f_bfree;
    fsblkcnt_t f_bavail;
    fsfilcnt_t f_files;
    fsfilcnt_t f_ffree;
    fsid_t f_fsid;
    unsigned int f_namelen;
    unsigned int f_frsize;
    unsigned int f_flags;
    unsigned int f_spare[4];
};
/* The counts are 8 bytes each, so f_fsid sits at 4+4+5*8 = 48. The struct ends at 48+8+3*4+16 =
   84, and 8-byte alignment pads it to 88. */
KEEL_STATIC_ASSERT(sizeof(struct statfs) == 88, "struct statfs is 88 bytes");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct statfs, f_fsid) == 48, "statfs64 f_fsid");

KEEL_BEGIN_DECLS
int statfs(const char *path, struct statfs *buf);
int fstatfs(int fd, struct statfs *buf);
KEEL_END_DECLS

#endif
