/* Memory and string routines. */
#ifndef KEEL_STRING_H
#define KEEL_STRING_H

#include <keel/defs.h>
#include <stddef.h>

KEEL_BEGIN_DECLS
void *memcpy(void *dst, const void *src, size_t n);
void *memset(void *s, int c, size_t n);
size_t strlen(const char *s);
char *strcpy(char *dst, const char *src);

/* Texts for error and signal numbers. A number without a text of its own
   gets one in a static buffer that the next such call overwrites. */
char *strerror(int errnum);
char *strsignal(int sig);
KEEL_END_DECLS

#endif
