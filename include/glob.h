/* Pathname expansion: the file names that match a shell-style pattern.
   The flag and error values and the record layout are glibc's, so that
   programs written for either of glibc and musl build unchanged. */
#ifndef KEEL_GLOB_H
#define KEEL_GLOB_H

#include <keel/defs.h>
#include <stddef.h>

/* Stop at a directory that cannot be opened or read. */
#define GLOB_ERR 0x0001
/* Append '/' to each name that is a directory. */
#define GLOB_MARK 0x0002
/* Leave the names in the order the directories give them. */
#define GLOB_NOSORT 0x0004
/* Reserve gl_offs null slots at the start of gl_pathv. */
#define GLOB_DOOFFS 0x0008
/* With no match, return the pattern itself as the only name. */
#define GLOB_NOCHECK 0x0010
/* Add to the names of an earlier call instead of starting afresh. */
#define GLOB_APPEND 0x0020
/* '\' is an ordinary character, not an escape. */
#define GLOB_NOESCAPE 0x0040
/* A leading '.' may be matched by a wildcard. */
#define GLOB_PERIOD 0x0080
/* Set in gl_flags when the pattern held a wildcard. */
#define GLOB_MAGCHAR 0x0100
/* Read directories through the gl_* functions of the record. */
#define GLOB_ALTDIRFUNC 0x0200
/* Expand {a,b} alternatives. */
#define GLOB_BRACE 0x0400
/* As GLOB_NOCHECK, but only for a pattern without wildcards. */
#define GLOB_NOMAGIC 0x0800
/* Expand a leading ~ or ~user to a home directory. */
#define GLOB_TILDE 0x1000
/* Return only directories. */
#define GLOB_ONLYDIR 0x2000
/* As GLOB_TILDE, but an unknown user gives GLOB_NOMATCH. */
#define GLOB_TILDE_CHECK 0x4000

/* Results. */
#define GLOB_NOSPACE 1
#define GLOB_ABORTED 2
#define GLOB_NOMATCH 3
#define GLOB_NOSYS 4

struct stat;
struct dirent;

typedef struct {
    size_t gl_pathc;    /* names found (not counting the gl_offs slots) */
    char **gl_pathv;    /* gl_offs nulls, the names, then a null */
    size_t gl_offs;     /* slots to reserve under GLOB_DOOFFS */
    int gl_flags;       /* the flags of the call, and GLOB_MAGCHAR */
    /* Under GLOB_ALTDIRFUNC, the directory and status functions to use. */
    void (*gl_closedir)(void *);
    struct dirent *(*gl_readdir)(void *);
    void *(*gl_opendir)(const char *);
    int (*gl_lstat)(const char *, struct stat *);
    int (*gl_stat)(const char *, struct stat *);
} glob_t;

KEEL_STATIC_ASSERT(offsetof(glob_t, gl_pathc) == 0, "glob_t.gl_pathc");
KEEL_STATIC_ASSERT(offsetof(glob_t, gl_pathv) == sizeof(size_t), "glob_t.gl_pathv");
KEEL_STATIC_ASSERT(offsetof(glob_t, gl_flags) == 3 * sizeof(size_t), "glob_t.gl_flags");
KEEL_STATIC_ASSERT(sizeof(glob_t) == 4 * sizeof(size_t) + 5 * sizeof(void (*)(void)),
                   "glob_t size");

KEEL_BEGIN_DECLS
int glob(const char *pattern, int flags, int (*errfunc)(const char *path, int error),
         glob_t *pglob);
void globfree(glob_t *pglob);
KEEL_END_DECLS

#endif
