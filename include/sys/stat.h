/* File status, laid out as musl lays it out on 32-bit ARM with 64-bit
   time: the kernel's stat64 record (whose times are 32-bit) followed by
   the three times as 64-bit timespecs. The stat family fills it from
   statx, or from stat64 on kernels before 4.11. */
#ifndef KEEL_SYS_STAT_H
#define KEEL_SYS_STAT_H

#include <keel/defs.h>
#include <sys/types.h>
#include <time.h>

struct stat {
    dev_t st_dev;
    unsigned char keel_pad0[4];
    unsigned long keel_short_ino;
    mode_t st_mode;
    nlink_t st_nlink;
    uid_t st_uid;
    gid_t st_gid;
    dev_t st_rdev;
    unsigned char keel_pad3[4];
    off_t st_size;
    blksize_t st_blksize;
    blkcnt_t st_blocks;
    struct {
        long tv_sec;
        long tv_nsec;
    } keel_atim32, keel_mtim32, keel_ctim32;
    ino_t st_ino;
    struct timespec st_atim;
    struct timespec st_mtim;
    struct timespec st_ctim;
};
KEEL_STATIC_ASSERT(sizeof(struct stat) == 152, "struct stat is stat64 and three 64-bit times");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct stat, st_size) == 48, "stat64 st_size");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct stat, st_ino) == 96, "stat64 st_ino");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct stat, st_atim) == 104, "st_atim after stat64");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct stat, st_ctim) == 136, "st_ctim");

#define st_atime st_atim.tv_sec
#define st_mtime st_mtim.tv_sec
#define st_ctime st_ctim.tv_sec

#define S_IFMT 0170000
#define S_IFSOCK 0140000
#define S_IFLNK 0120000
#define S_IFREG 0100000
#define S_IFBLK 0060000
#define S_IFDIR 0040000
#define S_IFCHR 0020000
#define S_IFIFO 0010000
#define S_ISUID 04000
#define S_ISGID 02000
#define S_ISVTX 01000
#define S_IRWXU 0700
#define S_IRUSR 0400
#define S_IWUSR 0200
#define S_IXUSR 0100
#define S_IRWXG 070
#define S_IRGRP 040
#define S_IWGRP 020
#define S_IXGRP 010
#define S_IRWXO 07
#define S_IROTH 04
#define S_IWOTH 02
#define S_IXOTH 01

/* The old names of the owner's permission bits, and common masks. */
#define S_IREAD S_IRUSR
#define S_IWRITE S_IWUSR
#define S_IEXEC S_IXUSR
#define ACCESSPERMS (S_IRWXU | S_IRWXG | S_IRWXO)
#define ALLPERMS (S_ISUID | S_ISGID | S_ISVTX | S_IRWXU | S_IRWXG | S_IRWXO)
#define DEFFILEMODE (S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH)

/* Special tv_nsec values for utimensat and futimens: the current time,
   and "leave this time as it is". */
#define UTIME_NOW ((1L << 30) - 1L)
#define UTIME_OMIT ((1L << 30) - 2L)

#define S_ISREG(m) (((m) & S_IFMT) == S_IFREG)
#define S_ISDIR(m) (((m) & S_IFMT) == S_IFDIR)
#define S_ISCHR(m) (((m) & S_IFMT) == S_IFCHR)
#define S_ISBLK(m) (((m) & S_IFMT) == S_IFBLK)
#define S_ISFIFO(m) (((m) & S_IFMT) == S_IFIFO)
#define S_ISLNK(m) (((m) & S_IFMT) == S_IFLNK)
#define S_ISSOCK(m) (((m) & S_IFMT) == S_IFSOCK)

KEEL_BEGIN_DECLS
int stat(const char *path, struct stat *st) KEEL_TIME64(stat);
int lstat(const char *path, struct stat *st) KEEL_TIME64(lstat);
int fstat(int fd, struct stat *st) KEEL_TIME64(fstat);
int fstatat(int dirfd, const char *path, struct stat *st, int flags) KEEL_TIME64(fstatat);
int chmod(const char *path, mode_t mode);
int fchmod(int fd, mode_t mode);
int fchmodat(int dirfd, const char *path, mode_t mode);
int mkdir(const char *path, mode_t mode);
int mkdirat(int dirfd, const char *path, mode_t mode);
int mknod(const char *path, mode_t mode, unsigned dev);
int mknodat(int dirfd, const char *path, mode_t mode, unsigned dev);
mode_t umask(mode_t mask);
/* Access and modification times, to the nanosecond: times[0] is the
   access time, times[1] the modification time; a null times sets both to
   now. A null path in utimensat names dirfd itself. */
int utimensat(int dirfd, const char *path, const struct timespec times[2], int flags)
    KEEL_TIME64(utimensat);
int futimens(int fd, const struct timespec times[2]) KEEL_TIME64(futimens);

#if defined(_LARGEFILE64_SOURCE) || defined(_GNU_SOURCE)
/* struct stat is already the 64-bit record: the *64 names are the same
   functions (and the link map carries them under these names too). */
#define stat64 stat
int fstat64(int fd, struct stat *st) KEEL_TIME64(fstat);
int lstat64(const char *path, struct stat *st) KEEL_TIME64(lstat);
int fstatat64(int dirfd, const char *path, struct stat *st, int flags) KEEL_TIME64(fstatat);
#endif
KEEL_END_DECLS

#endif
