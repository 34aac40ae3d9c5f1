/* The heap, the older aligned-allocation calls, and what a program may
   ask about its blocks. */
#ifndef KEEL_MALLOC_H
#define KEEL_MALLOC_H

#include <keel/defs.h>
#include <stddef.h>

/* mallopt's parameters, as glibc numbers them; keel's heap takes none. */
#define M_TRIM_THRESHOLD (-1)
#define M_TOP_PAD (-2)
#define M_MMAP_THRESHOLD (-3)
#define M_MMAP_MAX (-4)
#define M_CHECK_ACTION (-5)
#define M_PERTURB (-6)
#define M_ARENA_TEST (-7)
#define M_ARENA_MAX (-8)

KEEL_BEGIN_DECLS
void *malloc(size_t n);
void free(void *p);
void *realloc(void *p, size_t n);
void *calloc(size_t count, size_t size);
/* An alignment that is not a power of two is raised to the next one. */
void *memalign(size_t alignment, size_t size);
/* Page-aligned; pvalloc also rounds the size up to whole pages. */
void *valloc(size_t size);
void *pvalloc(size_t size);
/* The bytes the block at p holds (at least what was asked for); 0 for a
   null pointer. */
size_t malloc_usable_size(void *p);
/* Always 0: the heap has no settings to change. */
int mallopt(int parameter, int value);
KEEL_END_DECLS

#endif
