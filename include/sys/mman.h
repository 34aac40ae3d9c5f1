/* Memory mappings. */
#ifndef KEEL_SYS_MMAN_H
#define KEEL_SYS_MMAN_H

#include <keel/defs.h>
#include <sys/types.h>

/* The PROT_ bits combine with |; PROT_NONE leaves the pages inaccessible. */
#define PROT_NONE 0
#define PROT_READ 1
#define PROT_WRITE 2
#define PROT_EXEC 4

/* Pass exactly one of MAP_SHARED and MAP_PRIVATE, with any of the modifier bits below. */
#define MAP_SHARED 0x01
#define MAP_PRIVATE 0x02
#define MAP_FIXED 0x10
#define MAP_ANONYMOUS 0x20
#define MAP_ANON MAP_ANONYMOUS
#define MAP_GROWSDOWN 0x0100
#define MAP_DENYWRITE 0x0800
#define MAP_EXECUTABLE 0x1000
#define MAP_LOCKED 0x2000
#define MAP_NORESERVE 0x4000
#define MAP_POPULATE 0x8000
/* mmap reports failure with this value, not with null, so callers compare against it. */
#define MAP_FAILED ((void *)-1)

/* MREMAP_FIXED needs MREMAP_MAYMOVE too and takes the new address as mremap's fifth argument. */
#define MREMAP_MAYMOVE 1
#define MREMAP_FIXED 2

/* msync takes MS_ASYNC or MS_SYNC, optionally with MS_INVALIDATE. */
#define MS_ASYNC 1
#define MS_INVALIDATE 2
#define MS_SYNC 4

/* MCL_ONFAULT is ORed with the other two to lock pages only as they are touched. */
#define MCL_CURRENT 1
#define MCL_FUTURE 2
#define MCL_ONFAULT 4

KEEL_BEGIN_DECLS
/* offset must be a multiple of 4096. */
void *mmap(void *addr, size_t length, int prot, int flags, int fd, off_t offset);
int munmap(void *addr, size_t length);
void *mremap(void *old, size_t old_size, size_t new_size, int flags, ...);
int msync(void *addr, size_t length, int flags);
int mprotect(void *addr, size_t length, int prot);
/* Keeping pages in memory: locked pages are never swapped out. */
int mlock(const void *addr, size_t length);
int munlock(const void *addr, size_t length);
int mlockall(int flags);
int munlockall(void);
int shm_open(const char *name, int flags, mode_t mode);
int shm_unlink(const char *name);
KEEL_END_DECLS

#endif
