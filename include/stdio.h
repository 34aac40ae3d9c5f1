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

/* Formatted output into memory. */
KEEL_BEGIN_DECLS
int vsnprintf(char *buf, size_t size, const char *format, va_list ap)
    __attribute__((__format__(__printf__, 3, 0)));
int snprintf(char *buf, size_t size, const char *format, ...)
    __attribute__((__format__(__printf__, 3, 4)));
int vsprintf(char *buf, const char *format, va_list ap)
    __attribute__((__format__(__printf__, 2, 0)));
int sprintf(char *buf, const char *format, ...)
    __attribute__((__format__(__printf__, 2, 3)));
int vasprintf(char **strp, const char *format, va_list ap)
    __attribute__((__format__(__printf__, 2, 0)));
int asprintf(char **strp, const char *format, ...)
    __attribute__((__format__(__printf__, 2, 3)));
KEEL_END_DECLS

/* Formatted input from memory. */
KEEL_BEGIN_DECLS
int vsscanf(const char *str, const char *format, va_list ap)
    __attribute__((__format__(__scanf__, 2, 0)));
int sscanf(const char *str, const char *format, ...)
    __attribute__((__format__(__scanf__, 2, 3)));
KEEL_END_DECLS

#endif
