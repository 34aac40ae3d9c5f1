/* The heap, with the older aligned-allocation calls. */
#ifndef KEEL_MALLOC_H
#define KEEL_MALLOC_H

#include <keel/defs.h>
#include <stddef.h>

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
KEEL_END_DECLS

#endif
