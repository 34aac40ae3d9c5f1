/* Walking a file tree: ftw and nftw call a function for every file under
   a path. */
#ifndef KEEL_FTW_H
#define KEEL_FTW_H

#include <keel/defs.h>
#include <sys/stat.h>

/* The kind of file the function is called for. */
#define FTW_F 0   /* a file that is not a directory */
#define FTW_D 1   /* a directory, before its contents */
#define FTW_DNR 2 /* a directory that cannot be read */
#define FTW_NS 3  /* a file whose status is unknown */
#define FTW_SL 4  /* a symbolic link (with FTW_PHYS) */
#define FTW_DP 5  /* a directory, after its contents (with FTW_DEPTH) */
#define FTW_SLN 6 /* a symbolic link to nothing */

/* nftw's flags. */
#define FTW_PHYS 1  /* do not follow symbolic links */
#define FTW_MOUNT 2 /* stay on the starting file system */
#define FTW_CHDIR 4 /* call the function from inside each file's directory */
#define FTW_DEPTH 8 /* a directory after its contents */

struct FTW {
    int base;  /* where the file's own name starts in the path */
    int level; /* 0 for the starting path */
};

KEEL_BEGIN_DECLS
/* A function result other than 0 stops the walk and is returned; -1 with
   errno when the walk itself fails. nopenfd bounds the directories held
   open at once; the depth of the tree has no bound. ftw does not follow
   symbolic links. */
int ftw(const char *path, int (*fn)(const char *path, const struct stat *st, int type),
        int nopenfd);
int nftw(const char *path,
         int (*fn)(const char *path, const struct stat *st, int type, struct FTW *where),
         int nopenfd, int flags);
KEEL_END_DECLS

#endif
