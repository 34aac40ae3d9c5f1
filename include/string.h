/* Memory and string routines. Comparisons work on unsigned bytes and
   return the difference of the bytes where they stopped; search
   characters are reduced to their low byte. */
#ifndef KEEL_STRING_H
#define KEEL_STRING_H

#include <keel/defs.h>
#include <keel/locale_t.h>
#include <stddef.h>
#include <strings.h>

KEEL_BEGIN_DECLS
void *memcpy(void *dst, const void *src, size_t n);
void *memmove(void *dst, const void *src, size_t n);
void *memset(void *s, int c, size_t n);
int memcmp(const void *a, const void *b, size_t n);
void *memccpy(void *dst, const void *src, int c, size_t n);
void *memchr(const void *s, int c, size_t n);
void *memrchr(const void *s, int c, size_t n);
void *memmem(const void *hay, size_t hlen, const void *needle, size_t nlen);

size_t strlen(const char *s);
size_t strnlen(const char *s, size_t maxlen);
char *strcpy(char *dst, const char *src);
char *strcat(char *dst, const char *src);
char *strncpy(char *dst, const char *src, size_t n);
char *strncat(char *dst, const char *src, size_t n);
size_t strlcpy(char *dst, const char *src, size_t size);
size_t strlcat(char *dst, const char *src, size_t size);
/* Copies that return the end of what they wrote: mempcpy dst + n, stpcpy
   the terminator's place, stpncpy the first cleared byte or dst + n. */
void *mempcpy(void *dst, const void *src, size_t n);
char *stpcpy(char *dst, const char *src);
char *stpncpy(char *dst, const char *src, size_t n);

int strcmp(const char *a, const char *b);
int strncmp(const char *a, const char *b, size_t n);
/* Compares as strcmp, but runs of digits as numbers ("a9" < "a10"), a
   run with leading zeros as a fraction ("0.09" < "0.9"). */
int strverscmp(const char *a, const char *b);
/* Collation is byte order in every keel locale: strcoll is strcmp and
   strxfrm copies (returning the length it needs). */
int strcoll(const char *a, const char *b);
size_t strxfrm(char *dst, const char *src, size_t n);
int strcoll_l(const char *a, const char *b, locale_t locale);
size_t strxfrm_l(char *dst, const char *src, size_t n, locale_t locale);

char *strchr(const char *s, int c);
char *strrchr(const char *s, int c);
/* strchr that returns the terminator's place instead of a null pointer. */
char *strchrnul(const char *s, int c);
char *strstr(const char *hay, const char *needle);
/* strstr ignoring case as strcasecmp does. */
char *strcasestr(const char *hay, const char *needle);
size_t strspn(const char *s, const char *accept);
size_t strcspn(const char *s, const char *reject);
char *strpbrk(const char *s, const char *set);

char *strsep(char **cursor, const char *delim);
char *strtok(char *s, const char *delim);
char *strtok_r(char *s, const char *delim, char **save);

/* Heap copies, freed by the caller with free. */
char *strdup(const char *s);
char *strndup(const char *s, size_t n);

/* Texts for error and signal numbers. A number without a text of its own
   gets one in a static buffer that the next such call overwrites. */
char *strerror(int errnum);
char *strsignal(int sig);
/* The text of errnum in buf. With _GNU_SOURCE (and in C++), GNU's form:
   the text's address, buf used only for a number without a text. Otherwise
   the XSI form: 0, ERANGE when buf is too small (it holds the start of the
   text), EINVAL for a number without a text. */
#ifdef _GNU_SOURCE
char *strerror_r(int errnum, char *buf, size_t size);
#else
int strerror_r(int errnum, char *buf, size_t size) __asm__("__xpg_strerror_r");
#endif
int __xpg_strerror_r(int errnum, char *buf, size_t size);

/* Sets n bytes to zero where the compiler cannot drop it as a dead store
   (for secrets). */
void explicit_bzero(void *s, size_t n);
KEEL_END_DECLS

#endif

/* Declarations of the standard functions of this header that keel does
   not offer, generated from abi/not-offered.list. */
#define KEEL_STRING_H_COMPLETE
#include <keel/not_offered.h>
