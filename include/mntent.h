/* Mount-table reader: one parsed line of an fstab-style table per call. */
#ifndef KEEL_MNTENT_H
#define KEEL_MNTENT_H

#include <keel/defs.h>
#include <stddef.h>
#include <stdio.h>

struct mntent {
    char *mnt_fsname;   /* device or file-system name */
    char *mnt_dir;      /* mount point */
    char *mnt_type;     /* file-system type */
    char *mnt_opts;     /* option string, "" when the line has none */
    int mnt_freq;       /* dump frequency, 0 when missing */
    int mnt_passno;     /* fsck pass number, 0 when missing */
};

KEEL_STATIC_ASSERT(offsetof(struct mntent, mnt_fsname) == 0, "mntent.mnt_fsname");
KEEL_STATIC_ASSERT(offsetof(struct mntent, mnt_dir) == 4, "mntent.mnt_dir");
KEEL_STATIC_ASSERT(offsetof(struct mntent, mnt_type) == 8, "mntent.mnt_type");
KEEL_STATIC_ASSERT(offsetof(struct mntent, mnt_opts) == 12, "mntent.mnt_opts");
KEEL_STATIC_ASSERT(offsetof(struct mntent, mnt_freq) == 16, "mntent.mnt_freq");
KEEL_STATIC_ASSERT(offsetof(struct mntent, mnt_passno) == 20, "mntent.mnt_passno");
KEEL_STATIC_ASSERT(sizeof(struct mntent) == 24, "mntent size");

KEEL_BEGIN_DECLS
FILE *setmntent(const char *path, const char *mode);
struct mntent *getmntent(FILE *stream);
struct mntent *getmntent_r(FILE *stream, struct mntent *entry, char *buffer, int length);
int endmntent(FILE *stream);
KEEL_END_DECLS

#endif
