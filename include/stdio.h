/* Buffered streams. */
#ifndef KEEL_STDIO_H
#define KEEL_STDIO_H

#include <keel/defs.h>
#include <stdarg.h>
#include <stddef.h>
#include <sys/types.h>

#define EOF (-1)

typedef struct keel_stream FILE;

KEEL_BEGIN_DECLS
int fflush(FILE *stream);
int remove(const char *path);
int rename(const char *from, const char *to);
int renameat(int fromdir, const char *from, int todir, const char *to);
KEEL_END_DECLS

#endif
