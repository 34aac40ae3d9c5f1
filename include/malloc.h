/* The heap's functions, and what a program may ask about its blocks. */
#ifndef KEEL_MALLOC_H
#define KEEL_MALLOC_H

#include <keel/defs.h>
#include <stdlib.h>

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
/* The bytes the block at p holds (at least what was asked for); 0 for a
   null pointer. */
size_t malloc_usable_size(void *p);
/* Always 0: the heap has no settings to change. */
int mallopt(int parameter, int value);
KEEL_END_DECLS

#endif
