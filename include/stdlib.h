/* General utilities: exit, the heap, number parsing, environment. */
#ifndef KEEL_STDLIB_H
#define KEEL_STDLIB_H

#include <keel/defs.h>
#include <stddef.h>

#define EXIT_SUCCESS 0
#define EXIT_FAILURE 1

KEEL_BEGIN_DECLS

KEEL_NORETURN void exit(int status);
KEEL_NORETURN void _exit(int status);
/* Handlers run newest first; on_exit handlers receive (status, arg). */
int atexit(void (*function)(void));
int on_exit(void (*function)(int status, void *arg), void *arg);

void *malloc(size_t n);
void free(void *p);
void *realloc(void *p, size_t n);
void *calloc(size_t count, size_t size);

/* Text to integer. Values wrap modulo 2^64 and are never clamped; the
   32-bit forms keep the low 32 bits. errno is left alone. */
long strtol(const char *s, char **end, int base);
unsigned long strtoul(const char *s, char **end, int base);
long long strtoll(const char *s, char **end, int base);
unsigned long long strtoull(const char *s, char **end, int base);
int atoi(const char *s);
long atol(const char *s);
long long atoll(const char *s);

/* Pseudo-terminals: the master side of /dev/ptmx. ptsname's result is a
   static buffer overwritten by the next call. */
int posix_openpt(int flags);
int getpt(void);
int unlockpt(int fd);
char *ptsname(int fd);

KEEL_END_DECLS

#endif
