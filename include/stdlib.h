/* General utilities: exit, the heap, number parsing, environment. */
#ifndef KEEL_STDLIB_H
#define KEEL_STDLIB_H

#include <keel/defs.h>
#include <stddef.h>
#include <keel/locale_t.h>
#ifndef __STRICT_ANSI__
#include <alloca.h>
#endif

#define EXIT_SUCCESS 0
#define EXIT_FAILURE 1
/* rand's largest result, as glibc's. */
#define RAND_MAX 2147483647

typedef struct {
    int quot;
    int rem;
} div_t;
typedef struct {
    long quot;
    long rem;
} ldiv_t;
typedef struct {
    long long quot;
    long long rem;
} lldiv_t;

/* The most bytes a character takes in the locale in use: 4 in a UTF-8
   locale, 1 in the C locale. */
#define MB_CUR_MAX (__ctype_get_mb_cur_max())

KEEL_BEGIN_DECLS

size_t __ctype_get_mb_cur_max(void);

KEEL_NORETURN void exit(int status);
KEEL_NORETURN void _exit(int status);
/* Ends the process at once: no handlers, no flushing (the same as _exit). */
KEEL_NORETURN void _Exit(int status);
/* Runs the at_quick_exit handlers newest first, then _Exit: no atexit
   handlers, no flushing. At most 32 handlers (at_quick_exit then fails
   with -1). */
KEEL_NORETURN void quick_exit(int status);
int at_quick_exit(void (*function)(void));
/* Handlers run newest first; on_exit handlers receive (status, arg). */
int atexit(void (*function)(void));
int on_exit(void (*function)(int status, void *arg), void *arg);

void *malloc(size_t n);
void free(void *p);
void *realloc(void *p, size_t n);
void *calloc(size_t count, size_t size);
/* realloc(p, count * size), failing with ENOMEM when the product
   overflows instead of wrapping. */
void *reallocarray(void *p, size_t count, size_t size);
/* Aligned blocks, any power-of-two alignment (beyond a page too), taken
   by free and realloc like any other. aligned_alloc: null with EINVAL
   for an alignment that is not a power of two. posix_memalign: 0, or
   EINVAL (also for an alignment not a multiple of sizeof(void *)) or
   ENOMEM as its result, errno untouched. valloc: page-aligned. */
void *aligned_alloc(size_t alignment, size_t size);
int posix_memalign(void **result, size_t alignment, size_t size);
void *valloc(size_t size);

/* The shell's raw wait status, or -1; abort ends the process even when
   SIGABRT is ignored or caught. */
int system(const char *command);
KEEL_NORETURN void abort(void);

/* Text to integer. Values wrap modulo 2^64 and are never clamped; the
   32-bit forms keep the low 32 bits. errno is left alone. */
long strtol(const char *s, char **end, int base);
unsigned long strtoul(const char *s, char **end, int base);
long long strtoll(const char *s, char **end, int base);
unsigned long long strtoull(const char *s, char **end, int base);
int atoi(const char *s);
long atol(const char *s);
long long atoll(const char *s);

/* Text to floating point, correctly rounded: decimal and hexadecimal
   forms, inf, infinity, nan and nan(chars) in any case. ERANGE on
   overflow (with HUGE_VAL) and on an inexact result below the normal
   range (with that result, possibly zero). long double is double. */
double strtod(const char *s, char **end);
float strtof(const char *s, char **end);
long double strtold(const char *s, char **end);
double atof(const char *s);
/* The radix character is '.' in every keel locale. */
double strtod_l(const char *s, char **end, locale_t locale);
float strtof_l(const char *s, char **end, locale_t locale);
long double strtold_l(const char *s, char **end, locale_t locale);

/* Multibyte characters in the locale in use, without a shift state: mblen
   and mbtowc of a null pointer return 0, and an unfinished character is
   invalid (-1, EILSEQ). */
int mblen(const char *s, size_t n);
int mbtowc(wchar_t *pwc, const char *s, size_t n);
int wctomb(char *s, wchar_t wc);
size_t mbstowcs(wchar_t *dst, const char *src, size_t n);
size_t wcstombs(char *dst, const wchar_t *src, size_t n);

/* Absolute values and quotients with remainders (the quotient is rounded
   toward zero). The absolute value of the most negative number is
   undefined, as in ISO C: it comes back unchanged. */
int abs(int value);
long labs(long value);
long long llabs(long long value);
div_t div(int numerator, int denominator);
ldiv_t ldiv(long numerator, long denominator);
lldiv_t lldiv(long long numerator, long long denominator);

/* The absolute path of path without ".", ".." or symbolic links. resolved
   must hold PATH_MAX bytes; when it is a null pointer the result is a heap
   copy, freed by the caller. */
char *realpath(const char *path, char *resolved);

/* Pseudo-terminals: the master side of /dev/ptmx. ptsname's result is a
   static buffer overwritten by the next call. */
int posix_openpt(int flags);
int getpt(void);
int unlockpt(int fd);
char *ptsname(int fd);

/* The environment. Stored strings are never released, so a value from
   getenv stays valid after its variable changes. putenv stores a copy. */
char *getenv(const char *name);
int setenv(const char *name, const char *value, int overwrite);
int putenv(const char *string);
int unsetenv(const char *name);
int clearenv(void);

/* Temporary files and directories: the last six characters of template,
   "XXXXXX", are replaced by random ones until a new name is found. */
int mkstemp(char *template_name);
/* Fills the XXXXXX of the template with a name nothing has; an empty
   string when it finds none. Prefer mkstemp: the name can be taken
   before it is used. */
char *mktemp(char *template_name);
/* The next item of a comma-separated list such as "ro,size=10": its
   index in tokens or -1, its value after '=' in *value. */
int getsubopt(char **option_text, char *const *tokens, char **value);
int mkostemp(char *template_name, int flags);
char *mkdtemp(char *template_name);

/* qsort is a comb sort: in place, not stable. */
void qsort(void *base, size_t count, size_t size,
           int (*compar)(const void *, const void *));
void *bsearch(const void *key, const void *base, size_t count, size_t size,
              int (*compar)(const void *, const void *));

/* rand is random: the additive-feedback generator, seeded with 1 until
   srand or srandom, giving glibc's sequences. rand_r keeps its own word. */
int rand(void);
void srand(unsigned int seed);
int rand_r(unsigned int *seed);
long random(void);
void srandom(unsigned int seed);
/* size picks the generator: 8 to 31 bytes an LCG, then tables of 7, 15,
   31 or 63 words from 32, 64, 128 and 256 bytes; under 8 bytes EINVAL.
   Both return the state being left. */
char *initstate(unsigned int seed, char *state, size_t size);
char *setstate(char *state);

/* Cryptographic random numbers from a ChaCha20 keystream keyed by the
   kernel, reseeded after fork. arc4random_uniform has no modulo bias. */
unsigned int arc4random(void);
void arc4random_buf(void *buffer, size_t n);
unsigned int arc4random_uniform(unsigned int bound);

/* 48-bit linear congruential generators; the state is zero until seeded. */
long lrand48(void);
long mrand48(void);
long nrand48(unsigned short state[3]);
void srand48(long seed);
unsigned short *seed48(unsigned short state[3]);

KEEL_END_DECLS

#endif

/* Declarations of the standard functions of this header that keel does
   not offer, generated from abi/not-offered.list. */
#define KEEL_STDLIB_H_COMPLETE
#include <keel/not_offered.h>
