/* Buffered streams.

   A FILE is one descriptor with one 16416-byte heap buffer. Its record
   below is part of keel's binary interface: fread/fwrite reduce to
   stream_read/stream_write in the caller's own code. (Programs built with
   earlier keel headers also read ftell's answer straight from `position`;
   the image fills it in before main for them.) */
#ifndef KEEL_STDIO_H
#define KEEL_STDIO_H

#include <keel/defs.h>
#include <stdarg.h>
#include <stddef.h>
#include <sys/types.h>

#define EOF (-1)
#define BUFSIZ 16384
/* Longest path the kernel takes, terminator included. */
#define FILENAME_MAX 4096
/* Streams are heap records: the number open at once is bounded only by
   memory and descriptors; this is the minimum ISO C promises. */
#define FOPEN_MAX 8

/* Buffering modes for setvbuf. */
#define _IOFBF 0
#define _IOLBF 1
#define _IONBF 2

/* Where tmpfile makes its files and tmpnam's names point. */
#define P_tmpdir "/tmp"
/* Room for a tmpnam name, and how many names it can give at least. */
#define L_tmpnam 20
#define TMP_MAX 238328

#define SEEK_SET 0
#define SEEK_CUR 1
#define SEEK_END 2

typedef struct keel_stream FILE;

/* A stream position for fgetpos and fsetpos: the 64-bit offset, and room
   for a conversion state that wide-oriented streams may keep. */
typedef struct {
    long long __position;
    unsigned int __state[2];
} fpos_t;
KEEL_STATIC_ASSERT(sizeof(fpos_t) == 16, "fpos_t is 16 bytes");

struct keel_stream {
    struct keel_stream *prev;  /* toward the front of the open-stream list */
    struct keel_stream *next;  /* toward older streams */
    long long position;        /* the stream's own file offset */
    unsigned char *buffer;     /* 32 bytes of push-back room + 16384 */
    int read_offset;           /* next unread byte in buffer */
    unsigned int count;        /* unread bytes, or pending output bytes */
    unsigned int capacity;     /* 16384, fixed */
    int fd;
    unsigned int flags;        /* STREAM_* bits, see keel/extras.h */
};
KEEL_STATIC_ASSERT(sizeof(struct keel_stream) == 40, "FILE is 40 bytes");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct keel_stream, prev) == 0, "FILE prev");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct keel_stream, next) == 4, "FILE next");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct keel_stream, position) == 8, "FILE position");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct keel_stream, buffer) == 16, "FILE buffer");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct keel_stream, read_offset) == 20, "FILE read_offset");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct keel_stream, count) == 24, "FILE count");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct keel_stream, capacity) == 28, "FILE capacity");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct keel_stream, fd) == 32, "FILE fd");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct keel_stream, flags) == 36, "FILE flags");

/* Inline in the caller, yet a real exported function whenever the
   compiler does not inline or the address is taken (GNU inline rules, the
   same in C and C++). */
#define KEEL_STDIO_INLINE \
    extern __inline__ __attribute__((__gnu_inline__, __always_inline__))

KEEL_BEGIN_DECLS

extern FILE *stdin;
extern FILE *stdout;
extern FILE *stderr;
#define stdin stdin
#define stdout stdout
#define stderr stderr

/* The read and write engines: bytes delivered / accepted, 0..n. */
size_t stream_read(void *dst, size_t n, FILE *stream);
size_t stream_write(const void *src, size_t n, FILE *stream);

FILE *fopen(const char *path, const char *mode);
FILE *fdopen(int fd, const char *mode);
/* The stream on another file (its descriptor number kept), or, with a
   null path, the same descriptor in a new mode. */
FILE *freopen(const char *path, const char *mode, FILE *stream);
int fclose(FILE *stream);
int fflush(FILE *stream);
int fileno(FILE *stream);
/* Offsets are 64-bit (off_t) in both directions. */
int fseek(FILE *stream, off_t offset, int whence);
off_t ftell(FILE *stream);
int fseeko(FILE *stream, off_t offset, int whence);
off_t ftello(FILE *stream);
/* off_t is 64-bit already: the same functions under their large-file names. */
int fseeko64(FILE *stream, off64_t offset, int whence);
off64_t ftello64(FILE *stream);
void rewind(FILE *stream);
/* ftell and fseek(SEEK_SET) through an fpos_t: 0, or -1 with errno. */
int fgetpos(FILE *stream, fpos_t *position);
int fsetpos(FILE *stream, const fpos_t *position);
/* The stream keeps its own buffer; buf is not used, size caps how much a
   fully or line-buffered stream gathers. */
int setvbuf(FILE *stream, char *buf, int mode, size_t size);
void setbuf(FILE *stream, char *buf);

/* A read-write stream on a file that is already removed. */
FILE *tmpfile(void);
/* A name under P_tmpdir that does not exist yet, in name (L_tmpnam bytes)
   or, for a null name, in a static buffer; null when none was found.
   Another process may take the name first: mkstemp is the safe form. */
char *tmpnam(char *name);
/* Streams on memory: a caller's block of size bytes (or an own block when
   buf is null), or a growing block reported through *bufp and *sizep on
   every fflush and fclose. */
FILE *fmemopen(void *buf, size_t size, const char *mode);
FILE *open_memstream(char **bufp, size_t *sizep);
/* Streams on a command run by /bin/sh -c; pclose gives its wait status. */
FILE *popen(const char *command, const char *mode);
int pclose(FILE *stream);

int fgetc(FILE *stream);
int getc(FILE *stream);
/* A line (through delim, or to the end of input) in *lineptr, grown with
   realloc as needed; its length, or -1 at end of input or on error. */
ssize_t getdelim(char **lineptr, size_t *n, int delim, FILE *stream);
ssize_t getline(char **lineptr, size_t *n, FILE *stream);
int getchar(void);
char *fgets(char *s, int n, FILE *stream);
int ungetc(int c, FILE *stream);
size_t fread(void *ptr, size_t size, size_t nmemb, FILE *stream);

int fputc(int c, FILE *stream);
int putc(int c, FILE *stream);
int putchar(int c);
int fputs(const char *s, FILE *stream);
int puts(const char *s);
size_t fwrite(const void *ptr, size_t size, size_t nmemb, FILE *stream);

int feof(FILE *stream);
int ferror(FILE *stream);
void clearerr(FILE *stream);

int printf(const char *format, ...) __attribute__((__format__(__printf__, 1, 2)));
int fprintf(FILE *stream, const char *format, ...)
    __attribute__((__format__(__printf__, 2, 3)));
int vprintf(const char *format, va_list ap);
int vfprintf(FILE *stream, const char *format, va_list ap);
/* Formatted output straight to a descriptor, no stream involved. */
int dprintf(int fd, const char *format, ...) __attribute__((__format__(__printf__, 2, 3)));
int vdprintf(int fd, const char *format, va_list ap)
    __attribute__((__format__(__printf__, 2, 0)));
void perror(const char *s);

/* keel is single-threaded: the locks are no-ops (ftrylockfile always
   succeeds) and the _unlocked forms are the functions without suffix. */
void flockfile(FILE *stream);
int ftrylockfile(FILE *stream);
void funlockfile(FILE *stream);
int getc_unlocked(FILE *stream);
int getchar_unlocked(void);
int putc_unlocked(int c, FILE *stream);
int putchar_unlocked(int c);
int fgetc_unlocked(FILE *stream);
int fputc_unlocked(int c, FILE *stream);
char *fgets_unlocked(char *s, int n, FILE *stream);
int fputs_unlocked(const char *s, FILE *stream);
size_t fread_unlocked(void *ptr, size_t size, size_t nmemb, FILE *stream);
size_t fwrite_unlocked(const void *ptr, size_t size, size_t nmemb, FILE *stream);
int fflush_unlocked(FILE *stream);
int feof_unlocked(FILE *stream);
int ferror_unlocked(FILE *stream);
void clearerr_unlocked(FILE *stream);
int fileno_unlocked(FILE *stream);

int remove(const char *path);
int rename(const char *from, const char *to);
int renameat(int fromdir, const char *from, int todir, const char *to);

KEEL_STDIO_INLINE size_t fread(void *ptr, size_t size, size_t nmemb, FILE *stream) {
    size_t bytes, got;
    int wrapped;
    if (size == 0) return 0;
    /* The byte count is taken modulo 2^32, as the out-of-line fread does. */
    wrapped = __builtin_mul_overflow(size, nmemb, &bytes);
    got = stream_read(ptr, bytes, stream);
    /* Only a short (or wrapped) read needs the division. */
    return got == bytes && !wrapped ? nmemb : got / size;
}

KEEL_STDIO_INLINE size_t fwrite(const void *ptr, size_t size, size_t nmemb,
                                FILE *stream) {
    size_t bytes, put;
    int wrapped;
    if (size == 0) return 0;
    wrapped = __builtin_mul_overflow(size, nmemb, &bytes);
    put = stream_write(ptr, bytes, stream);
    return put == bytes && !wrapped ? nmemb : put / size;
}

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

/* Formatted input from memory and from streams. */
KEEL_BEGIN_DECLS
int vsscanf(const char *str, const char *format, va_list ap)
    __attribute__((__format__(__scanf__, 2, 0)));
int sscanf(const char *str, const char *format, ...)
    __attribute__((__format__(__scanf__, 2, 3)));
int vfscanf(FILE *stream, const char *format, va_list ap)
    __attribute__((__format__(__scanf__, 2, 0)));
int fscanf(FILE *stream, const char *format, ...)
    __attribute__((__format__(__scanf__, 2, 3)));
int vscanf(const char *format, va_list ap) __attribute__((__format__(__scanf__, 1, 0)));
int scanf(const char *format, ...) __attribute__((__format__(__scanf__, 1, 2)));
KEEL_END_DECLS

#endif

/* Declarations of the standard functions of this header that keel does
   not offer, generated from abi/not-offered.list. */
#define KEEL_STDIO_H_COMPLETE
#include <keel/not_offered.h>
