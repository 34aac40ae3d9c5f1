/* keel's own interfaces beyond ISO C and POSIX: start-up data and the
   internal routines that are exported at fixed addresses. */
#ifndef KEEL_EXTRAS_H
#define KEEL_EXTRAS_H

#include <keel/defs.h>
#include <stdint.h>
#include <sys/types.h>

KEEL_BEGIN_DECLS

/* From the auxiliary vector at start-up: AT_PAGESZ and its log2. */
extern unsigned page_size;
extern int page_shift;

/* open, then set close-on-exec on the descriptor (not reported if that
   second step fails). */
int open_close_on_exec(const char *path, int flags, mode_t mode);

/* Kernel calls with no standard header of their own (capget and capset
   are in <sys/capability.h>). */
int init_module(void *image, unsigned long length, const char *params);
int delete_module(const char *name, unsigned int flags);
int kexec_load(unsigned long entry, unsigned long count, void *segments,
               unsigned long flags);
int getdents64(int fd, void *buf, unsigned int count);

/* Division (with the divide instructions where the processor has them,
   otherwise in software); a zero divisor raises SIGFPE. If the signal is
   ignored or its handler returns, the quotient is 0 and nothing is written
   through a remainder pointer; remainder_u64 and remainder_s64 return 0.
   Remainder pointers may be null. count_leading_zeros32(0) is 31. */
unsigned count_leading_zeros32(uint32_t x);
uint32_t divide_u32(uint32_t dividend, uint32_t divisor, uint32_t *remainder);
uint64_t divmod_u64(uint64_t dividend, uint64_t divisor, uint64_t *remainder);
uint64_t divide_u64(uint64_t dividend, uint64_t divisor);
uint64_t remainder_u64(uint64_t dividend, uint64_t divisor);
int64_t divide_s64(int64_t dividend, int64_t divisor);
int64_t remainder_s64(int64_t dividend, int64_t divisor);

/* The integer-parsing core: at most `bound` characters are consumed
   (white space, sign and prefix included); (uint32_t)-1 means no limit.
   The end position lies after everything consumed, even without digits. */
struct timespec;
struct timeval;
uintmax_t bounded_strtoumax(const char *s, char **end, int base, uint32_t bound);
intmax_t bounded_strtoimax(const char *s, char **end, int base, uint32_t bound);
/* "seconds[.fraction]", the fraction truncated to nano- or microseconds.
   Return the position after the number. */
const char *parse_timespec(const char *s, struct timespec *ts) KEEL_TIME64(parse_timespec);
const char *parse_timeval(const char *s, struct timeval *tv) KEEL_TIME64(parse_timeval);

/* The text tables behind strerror and strsignal. error_messages has
   error_message_count entries; both signal tables have 64 (signals 1..31
   filled, the rest null), the abbreviations without the leading "SIG". */
extern const char *const error_messages[];
extern const uint32_t error_message_count;
extern const char *const signal_descriptions[64];
extern const char *const signal_abbreviations[64];

/* String internals: swap n bytes between a and b (the sort's element
   swap); length of the prefix of s made of bytes in set (stop 0) or of
   bytes not in set (stop 1). */
void exchange_bytes(void *a, void *b, size_t n);
size_t string_span(const char *s, const char *set, int stop);

/* The heap's block record. Every block starts with the first four words
   (16 bytes); the caller's area follows them. A free block also keeps
   its two free-list links in the first 8 bytes of that area. Walk every
   block in address order with
     for (b = heap_sentinel.next; b != &heap_sentinel; b = b->next)
   and the free blocks with free_next from the sentinel. */
#define BLOCK_IN_USE 0u
#define BLOCK_FREE 1u
#define BLOCK_SENTINEL 2u
#define BLOCK_HEADER_SIZE 16u

struct heap_block {
    uint32_t kind;                  /* BLOCK_IN_USE, BLOCK_FREE, BLOCK_SENTINEL */
    uint32_t size;                  /* whole block, header included */
    struct heap_block *next;        /* address list, upwards */
    struct heap_block *prev;        /* address list, downwards */
    struct heap_block *free_next;   /* free list (free blocks only) */
    struct heap_block *free_prev;
};
#if __SIZEOF_POINTER__ == 4 /* the layout of the 32-bit target */
KEEL_STATIC_ASSERT(sizeof(struct heap_block) == 24, "heap_block is six words");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct heap_block, free_next) ==
                       BLOCK_HEADER_SIZE,
                   "the free links follow the 16-byte header");
#endif

/* Head and tail of both lists; kind BLOCK_SENTINEL, size 0. */
extern struct heap_block heap_sentinel;
/* Hand out c bytes (header included, a multiple of 16) from the start of
   the free block b; returns the caller's pointer, b + 16. */
void *heap_take_block(struct heap_block *b, uint32_t c);
/* Make b free and merge it with touching free neighbours; returns the
   free block that now contains it. */
struct heap_block *heap_release_block(struct heap_block *b);

/* Buffered streams: the FILE record's flag bits and sizes, and the
   engines under the stdio front ends (stream_read and stream_write are
   declared in stdio.h). */
#define STREAM_WRITE_PENDING 0x01 /* count bytes at buffer + 0 await writing */
#define STREAM_READ_HELD 0x02     /* count unread bytes at buffer + read_offset */
#define STREAM_LINE_BUFFERED 0x04 /* flush up to the last newline of a write */
#define STREAM_UNBUFFERED 0x08    /* every write leaves before the call returns */
#define STREAM_EOF 0x10           /* sticky: a read (or write) returned 0 */
#define STREAM_ERROR 0x20         /* sticky: a read or write failed */
#define STREAM_APPEND 0x40        /* writes land at the end: resync position after a flush */
#define STREAM_SIDE_RECORD 0x80   /* a struct keel_stream_side follows the record */
#define STREAM_MEMORY 0x100       /* bytes move to and from memory, not a descriptor */
#define STREAM_CHILD 0x200        /* made by popen: the side record names the child */
#define STREAM_WIDE 0x400         /* fwide or a wide function oriented it to wide characters */
#define STREAM_BYTES 0x800        /* fwide oriented it to bytes */
#define STREAM_UNSEEKABLE 0x1000  /* a pipe or terminal: ftell fails with ESPIPE */
#define STREAM_PUSHBACK 32
#define STREAM_CAPACITY 16384
#define STREAM_BUFFER_SIZE (STREAM_PUSHBACK + STREAM_CAPACITY)
struct keel_stream;
/* A stream around fd; on failure null with ENOMEM, and fd closed only
   when close_on_failure is non-zero. */
struct keel_stream *stream_create(int fd, int close_on_failure);
/* Gathers bytes in the buffer, flushing whenever it is full. */
size_t stream_buffer_write(const void *src, size_t n, struct keel_stream *stream);
/* An fopen mode string as open(2) flags. */
int parse_stream_mode(const char *mode);

/* Stores entry (a malloc'd "name=value" that the environment keeps for
   good) over the first entry whose first compare_length bytes equal
   entry's, or appends it; without overwrite an existing entry wins and
   entry is freed. An entry it replaces that setenv or putenv made is
   freed. 0, or -1 when the array cannot grow. */
int environ_insert(char *entry, int compare_length, int overwrite);
/* One step of the 48-bit generator on state (least significant word
   first); returns bits 47..16 of the new state. */
uint32_t rand48_step(unsigned short state[3]);

/* Signals: the core of signal and sysv_signal. Installs handler with the
   given flags and an empty mask; gives the previous handler, or SIG_ERR. */
void (*set_signal_handler(int signal, void (*handler)(int), unsigned flags))(int);
/* execvp with the environment given after the argument list's null. */
int execlp_env(const char *file, const char *argument, ...);

KEEL_END_DECLS

#endif
