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

/* Kernel calls with no standard header of their own. */
int capget(void *header, void *data);
int capset(void *header, const void *data);
int init_module(void *image, unsigned long length, const char *params);
int delete_module(const char *name, unsigned int flags);
int kexec_load(unsigned long entry, unsigned long count, void *segments,
               unsigned long flags);
int getdents64(int fd, void *buf, unsigned int count);

/* Software arithmetic; a zero divisor raises SIGFPE. */
unsigned count_leading_zeros32(uint32_t x);

/* Buffered streams: the FILE record's flag bits and sizes, and the
   engines under the stdio front ends (stream_read and stream_write are
   declared in stdio.h). */
#define STREAM_WRITE_PENDING 0x01 /* count bytes at buffer + 0 await writing */
#define STREAM_READ_HELD 0x02     /* count unread bytes at buffer + read_offset */
#define STREAM_LINE_BUFFERED 0x04 /* flush up to the last newline of a write */
#define STREAM_UNBUFFERED 0x08    /* every write leaves before the call returns */
#define STREAM_EOF 0x10           /* sticky: a read (or write) returned 0 */
#define STREAM_ERROR 0x20         /* sticky: a read or write failed */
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

KEEL_END_DECLS

#endif
