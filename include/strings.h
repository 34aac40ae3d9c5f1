/* Case-insensitive comparisons (ISO 8859-1 letters included), and the BSD
   names of the memory and string routines. */
#ifndef KEEL_STRINGS_H
#define KEEL_STRINGS_H

#include <keel/defs.h>
#include <stddef.h>

KEEL_BEGIN_DECLS
int strcasecmp(const char *a, const char *b);
int strncasecmp(const char *a, const char *b, size_t n);
void bzero(void *s, size_t n);
/* memmove(dst, src, n) */
void bcopy(const void *src, void *dst, size_t n);
/* memcmp: zero when the blocks are equal */
int bcmp(const void *a, const void *b, size_t n);
/* strchr, strrchr */
char *index(const char *s, int c);
char *rindex(const char *s, int c);
/* the lowest set bit, counting from 1; 0 for none */
int ffs(int bits);
int ffsl(long bits);
int ffsll(long long bits);
KEEL_END_DECLS

#endif

/* Declarations of the standard functions of this header that keel does
   not offer, generated from abi/not-offered.list. */
#define KEEL_STRINGS_H_COMPLETE
#include <keel/not_offered.h>
