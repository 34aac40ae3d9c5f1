// The stream layer as seen from the rest of the image.
#pragma once

#include <keel/extras.h>
#include <stdarg.h>
#include <stdio.h>

namespace keel {

// The record's sizes and flag bits (the record itself is in stdio.h).
static_assert(STREAM_BUFFER_SIZE == 16416);
static_assert(STREAM_CAPACITY == 16384 && STREAM_PUSHBACK == 32);

extern FILE *stdin;
extern FILE *stdout;
extern FILE *stderr;

// Objects: the list and the standard streams (streams.cpp). The list is
// circular through the sentinel record stream_list (only its links count).
extern FILE stream_list;
FILE *stream_create(int fd, int close_on_failure);
// Makes the three standard streams. With offsets_now each asks its
// descriptor for its offset at once (clients whose ftell reads the record
// directly need that); otherwise a stream asks before its first transfer.
void streams_init(bool offsets_now);

// State some kinds of stream need beyond the 40-byte record, whose layout
// is fixed. It sits right behind the record in the same heap block, and
// STREAM_SIDE_RECORD says it is there; plain streams go without.
struct stream_side {
    pid_t child;            // popen: the shell to wait for in pclose
    // Memory streams (memory_streams.cpp).
    unsigned char *data;    // the bytes the stream reads and writes
    size_t size;            // room in data (fixed, or grown on demand)
    size_t end;             // bytes of content in data
    size_t offset;          // where the next transfer starts
    char **user_buffer;     // open_memstream: told of data and end
    size_t *user_size;
    bool owned;             // data is freed with the stream
    bool grows;             // open_memstream: writes enlarge data
    bool no_reads;          // opened for writing only ("w", "a", open_memstream)
    bool no_writes;         // opened for reading only ("r")
};
static_assert(sizeof(FILE) % alignof(stream_side) == 0);
inline stream_side *side_of(FILE *stream) { return reinterpret_cast<stream_side *>(stream + 1); }
// A stream like stream_create's, with a zeroed side record when asked;
// without ask_terminal the buffering is left for the caller to set.
FILE *stream_create_with(int fd, bool close_on_failure, bool side, bool ask_terminal = true,
                         bool ask_offset = true);
// A standard stream made without asking its descriptor's offset counts
// its position from 0. The descriptor's offset is still where start-up
// found it until the stream's first transfer or seek, so adding it then
// gives the position an early query would have. unasked_offsets counts
// the standard streams still to ask (0 for programs whose start-up asked).
extern unsigned unasked_offsets;
// Asks (or, for a stream being closed, only forgets) when the stream is
// one of them.
void stream_find_offset(FILE *stream, bool ask = true);
inline void stream_know_offset(FILE *stream) {
    if (unasked_offsets != 0) keel::stream_find_offset(stream);
}
inline void stream_forget_offset(FILE *stream) {
    if (unasked_offsets != 0) keel::stream_find_offset(stream, false);
}

// The stream's own transfers: the descriptor's read, write and lseek, or
// the memory stream's equivalents.
ssize_t memory_stream_read(FILE *stream, void *dst, size_t n);
ssize_t memory_stream_write(FILE *stream, const void *src, size_t n);
off_t memory_stream_seek(FILE *stream, off_t offset, int whence);
void memory_stream_close(FILE *stream);
off_t stream_seek_raw(FILE *stream, off_t offset, int whence);
// Bytes held for reading; none while output is pending.
inline size_t stream_held(const FILE *stream) {
    return (stream->flags & STREAM_WRITE_PENDING) != 0 ? 0 : stream->count;
}
// Room left in a stream's buffer for pending output.
inline size_t stream_room(const FILE *stream) {
    return stream->capacity > stream->count ? stream->capacity - stream->count : 0;
}
// Makes n bytes just placed at buffer + count pending output.
inline void stream_pend(FILE *stream, size_t n) {
    stream->count += n;
    stream->position += n;
    stream->flags |= STREAM_WRITE_PENDING;
}
// Takes n held bytes off the front of a reading stream's buffer.
inline void stream_consume(FILE *stream, size_t n) {
    stream->read_offset += static_cast<int>(n);
    stream->position += n;
    if ((stream->count -= n) == 0) stream->flags &= ~STREAM_READ_HELD;
}
// The held bytes up to and including the first delim, at most limit of
// them: where they start and how many; *found says whether delim ended
// them. Nothing is consumed.
size_t stream_held_run(FILE *stream, int delim, size_t limit, const unsigned char **start,
                       bool *found);
// Ends the reading state before bytes are written (stream_io.cpp).
void stream_leave_reading(FILE *stream);
// Reads one byte when the buffer holds none: the read core's slow path.
int stream_getc_refill(FILE *stream);

// Moving bytes (stream_io.cpp).
size_t stream_read(void *dst, size_t n, FILE *stream);
size_t stream_buffer_write(const void *src, size_t n, FILE *stream);
size_t stream_write(const void *src, size_t n, FILE *stream);
int fflush(FILE *stream);
// Writes out the pending bytes but the last keep, which stay pending at
// the front of the buffer; 0, or -1 when a write failed (all dropped).
int stream_flush_keeping(FILE *stream, size_t keep);

// Front ends (stream_front_ends.cpp).
int fgetc(FILE *stream);
int getchar();
char *fgets(char *s, int n, FILE *stream);
size_t fread(void *ptr, size_t size, size_t nmemb, FILE *stream);
size_t fwrite(const void *ptr, size_t size, size_t nmemb, FILE *stream);
int ungetc(int c, FILE *stream);
int fputc(int c, FILE *stream);
int putchar(int c);
int fputs(const char *s, FILE *stream);
int puts(const char *s);
int feof(FILE *stream);
int ferror(FILE *stream);
int fileno(FILE *stream);
int vfprintf(FILE *stream, const char *format, va_list ap);
int vprintf(const char *format, va_list ap);
int vdprintf(int fd, const char *format, va_list ap);
int dprintf(int fd, const char *format, ...);
int fprintf(FILE *stream, const char *format, ...);
int printf(const char *format, ...);
void perror(const char *s);

// Opening, positioning and closing (stream_open.cpp).
int parse_stream_mode(const char *mode);
FILE *fopen(const char *path, const char *mode);
FILE *fdopen(int fd, const char *mode);
FILE *freopen(const char *path, const char *mode, FILE *stream);
int fseek(FILE *stream, off_t offset, int whence);
off_t ftell(FILE *stream);
int fclose(FILE *stream);
void clearerr(FILE *stream);

}  // namespace keel
