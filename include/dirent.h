/* Directory streams. A dirent is the kernel's getdents64 record exactly as
   the kernel writes it; readdir hands out pointers into the stream's own
   batch buffer. */
#ifndef KEEL_DIRENT_H
#define KEEL_DIRENT_H

#include <keel/defs.h>
#include <stddef.h>
#include <stdint.h>
#include <sys/types.h>

/* d_type codes. */
#define DT_UNKNOWN 0
#define DT_FIFO 1
#define DT_CHR 2
#define DT_DIR 4
#define DT_BLK 6
#define DT_REG 8
#define DT_LNK 10
#define DT_SOCK 12
#define DT_WHT 14

struct dirent {
    uint64_t d_ino;               /* inode number */
    int64_t d_off;                /* position cookie of the next record */
    unsigned short d_reclen;      /* length of this record in bytes */
    unsigned char d_type;         /* DT_* */
    char d_name[256];             /* NUL-terminated name */
};

KEEL_STATIC_ASSERT(offsetof(struct dirent, d_ino) == 0, "dirent.d_ino");
KEEL_STATIC_ASSERT(offsetof(struct dirent, d_off) == 8, "dirent.d_off");
KEEL_STATIC_ASSERT(offsetof(struct dirent, d_reclen) == 16, "dirent.d_reclen");
KEEL_STATIC_ASSERT(offsetof(struct dirent, d_type) == 18, "dirent.d_type");
KEEL_STATIC_ASSERT(offsetof(struct dirent, d_name) == 19, "dirent.d_name");
KEEL_STATIC_ASSERT(sizeof(struct dirent) == 280, "dirent size");

#define DIR_BUFFER_SIZE 4200

/* One open directory stream (a heap block owned by the library). */
typedef struct keel_directory {
    int dir_fd;                   /* descriptor of the open directory */
    int bytes_left;               /* unread record bytes in entry_buffer */
    struct dirent *next_entry;    /* next record to hand out */
    int64_t entry_buffer[(DIR_BUFFER_SIZE + 7) / 8]; /* last getdents64 batch */
} DIR;

KEEL_STATIC_ASSERT(offsetof(DIR, dir_fd) == 0, "DIR.dir_fd");
KEEL_STATIC_ASSERT(offsetof(DIR, bytes_left) == 4, "DIR.bytes_left");
KEEL_STATIC_ASSERT(offsetof(DIR, next_entry) == 8, "DIR.next_entry");
KEEL_STATIC_ASSERT(offsetof(DIR, entry_buffer) == 16, "DIR.entry_buffer");
KEEL_STATIC_ASSERT(sizeof(DIR) == 16 + DIR_BUFFER_SIZE, "DIR size");

KEEL_BEGIN_DECLS
DIR *opendir(const char *path);
/* A stream over an open directory descriptor, which it then owns
   (closedir closes it); ENOTDIR for anything else. */
DIR *fdopendir(int fd);
/* The stream's descriptor. */
int dirfd(DIR *dir);
struct dirent *readdir(DIR *dir);
int closedir(DIR *dir);
int scandir(const char *path, struct dirent ***namelist,
            int (*filter)(const struct dirent *),
            int (*compar)(const struct dirent **, const struct dirent **));
int alphasort(const struct dirent **a, const struct dirent **b);
KEEL_END_DECLS

#endif
