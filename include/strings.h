/* Case-insensitive comparisons (ISO 8859-1 letters included) and bzero. */
#ifndef KEEL_STRINGS_H
#define KEEL_STRINGS_H

#include <keel/defs.h>
#include <stddef.h>

KEEL_BEGIN_DECLS
int strcasecmp(const char *a, const char *b);
int strncasecmp(const char *a, const char *b, size_t n);
void bzero(void *s, size_t n);
KEEL_END_DECLS

#endif

/* Declarations of the standard functions of this header that keel does
   not offer, generated from abi/not-offered.list. */
#define KEEL_STRINGS_H_COMPLETE
#include <keel/not_offered.h>
