// The ISO C character, line, block and formatted functions: thin front
// ends over stream_read and stream_write.

#include <errno.h>
#include <stdint.h>

#include "format/format_output.h"
#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "runtime/arithmetic.h"
#include "stdio/stream.h"
#include "string/error_names.h"
#include "string/string_routines.h"

namespace keel {

int fgetc(FILE *stream) {
    if (stream_held(stream) != 0) {
        unsigned char c = stream->buffer[stream->read_offset];
        stream_consume(stream, 1);
        return c;
    }
    return keel::stream_getc_refill(stream);
}

int getchar() { return keel::fgetc(stdin); }

char *fgets(char *s, int n, FILE *stream) {
    if (n <= 0) {
        if (n < 0) *s = 0;
        return s;
    }
    char *p = s;
    size_t left = static_cast<size_t>(n) - 1;
    bool failed_before = (stream->flags & STREAM_ERROR) != 0;
    while (left != 0) {
        if (size_t held = stream_held(stream); held != 0) {
            // Straight from the buffer, up to a newline, in one pass.
            size_t limit = held < left ? held : left;
            auto *end = static_cast<char *>(
                keel::memccpy(p, stream->buffer + stream->read_offset, '\n', limit));
            size_t m = end != nullptr ? static_cast<size_t>(end - p) : limit;
            stream_consume(stream, m);
            p += m;
            left -= m;
            if (end != nullptr) break;
            continue;
        }
        int c = keel::stream_getc_refill(stream);
        if (c == EOF) {
            // A last line without its newline is still a line: it is
            // returned like any other. Null means end of input before any
            // byte (the array untouched), or a read that failed during
            // this call; a non-blocking descriptor with nothing more yet
            // (EAGAIN) is no such failure: the bytes so far are the line.
            if (p == s) return nullptr;
            *p = 0;
            bool failed_now = !failed_before && (stream->flags & STREAM_ERROR) != 0 &&
                              errno != EAGAIN;
            return failed_now ? nullptr : s;
        }
        *p++ = static_cast<char>(c);
        --left;
        if (c == '\n') break;
    }
    *p = 0;
    return s;
}

namespace {
// Whole elements in a byte count, without dividing when all went through.
size_t whole_elements(size_t done, size_t bytes, bool wrapped, size_t size,
                      size_t nmemb) {
    if (done == bytes && !wrapped) return nmemb;
    uint32_t remainder;
    return keel::divide_u32(done, size, &remainder);
}
}  // namespace

size_t fread(void *ptr, size_t size, size_t nmemb, FILE *stream) {
    if (size == 0) return 0;
    size_t bytes;
    bool wrapped = __builtin_mul_overflow(size, nmemb, &bytes);
    return whole_elements(keel::stream_read(ptr, bytes, stream), bytes, wrapped, size, nmemb);
}

size_t fwrite(const void *ptr, size_t size, size_t nmemb, FILE *stream) {
    if (size == 0) return 0;
    size_t bytes;
    bool wrapped = __builtin_mul_overflow(size, nmemb, &bytes);
    return whole_elements(keel::stream_write(ptr, bytes, stream), bytes, wrapped, size, nmemb);
}

int ungetc(int c, FILE *stream) {
    // EOF is no byte: pushing it back would turn into a 255 on the next
    // read, so it is refused and the stream left alone.
    if (c == EOF) return EOF;
    if (stream->flags & STREAM_WRITE_PENDING) return EOF;
    if (stream->read_offset <= 0) return EOF;
    unsigned char byte = static_cast<unsigned char>(c);
    stream->buffer[--stream->read_offset] = byte;
    ++stream->count;
    stream->flags |= STREAM_READ_HELD;
    // The byte will be delivered (and counted) again, so the position
    // steps back now and ftell stays true meanwhile.
    --stream->position;
    return byte;
}

namespace {
// fputc through the write engine; kept apart so that the fast path needs
// no stack frame.
[[gnu::noinline]] int put_through_engine(unsigned char byte, FILE *stream) {
    return keel::stream_write(&byte, 1, stream) == 1 ? byte : EOF;
}
}  // namespace

int fputc(int c, FILE *stream) {
    unsigned char byte = static_cast<unsigned char>(c);
    // Room in a buffer that is not holding input, and no flush due.
    unsigned flags = stream->flags;
    if ((flags & (STREAM_READ_HELD | STREAM_UNBUFFERED)) == 0 &&
        stream->count < stream->capacity &&
        ((flags & STREAM_LINE_BUFFERED) == 0 || byte != '\n')) {
        stream->buffer[stream->count++] = byte;
        ++stream->position;
        stream->flags = flags | STREAM_WRITE_PENDING;
        return byte;
    }
    return put_through_engine(byte, stream);
}

int putchar(int c) { return keel::fputc(c, stdout); }

int fputs(const char *s, FILE *stream) {
    // A fully buffered stream that is not reading takes the string
    // straight into its buffer, its end found on the way; the terminator
    // lands past the pending bytes and is not counted. A string longer
    // than the room left goes the general way.
    if ((stream->flags & (STREAM_LINE_BUFFERED | STREAM_UNBUFFERED | STREAM_READ_HELD)) == 0) {
        unsigned char *at = stream->buffer + stream->count;
        auto *end = static_cast<unsigned char *>(keel::memccpy(at, s, 0, stream_room(stream)));
        if (end != nullptr) {
            size_t n = static_cast<size_t>(end - at) - 1;
            if (n != 0) stream_pend(stream, n);
            return static_cast<int>(n);
        }
    }
    size_t length = keel::strlen(s);
    size_t accepted = keel::stream_write(s, length, stream);
    // A short count would read as success: report EOF instead.
    if (accepted != length) return EOF;
    return static_cast<int>(length);
}

int puts(const char *s) {
    if (keel::fputs(s, stdout) == EOF) return EOF;
    static constexpr char newline = '\n';
    return keel::stream_write(&newline, 1, stdout) == 1 ? 1 : EOF;
}

void clearerr(FILE *stream) { stream->flags &= ~(STREAM_EOF | STREAM_ERROR); }

int feof(FILE *stream) { return static_cast<int>(stream->flags & STREAM_EOF); }
int ferror(FILE *stream) { return static_cast<int>(stream->flags & STREAM_ERROR); }

int fileno(FILE *stream) { return stream->fd; }

namespace {
// The formatting engine writes straight into the stream's buffer; each
// time the buffer fills, it is written out and formatting goes on at its
// start. So output of any length needs no memory of its own.
struct stream_sink : format_sink {
    FILE *stream;
};

bool drain_into_stream(format_sink &sink, size_t used) {
    FILE *stream = static_cast<stream_sink &>(sink).stream;
    if (used != 0) stream_pend(stream, used);
    if (keel::stream_flush_keeping(stream, 0) != 0) return false;
    sink.buf = reinterpret_cast<char *>(stream->buffer + stream->count);
    sink.size = stream_room(stream);
    return true;
}
}  // namespace

int vfprintf(FILE *stream, const char *format, va_list ap) {
    if (stream->flags & STREAM_READ_HELD) keel::stream_leave_reading(stream);
    stream_sink sink;
    sink.buf = reinterpret_cast<char *>(stream->buffer + stream->count);
    sink.size = stream_room(stream);
    sink.drain = drain_into_stream;
    sink.stream = stream;
    size_t tail;
    int n = keel::vformat_to_sink(sink, format, ap, &tail);
    // A write failed on the way: the error indicator and errno tell why.
    if (sink.failed) return EOF;
    size_t from = static_cast<size_t>(reinterpret_cast<unsigned char *>(sink.buf) - stream->buffer);
    if (tail != 0) stream_pend(stream, tail);
    // The buffering mode applies to the whole output as to one write: an
    // unbuffered stream sends it all now, a line-buffered one up to its
    // last newline (earlier windows have gone out already).
    unsigned flags = stream->flags;
    size_t keep = 0;
    if (flags & STREAM_UNBUFFERED) {
        if ((flags & STREAM_WRITE_PENDING) == 0) return n;
    } else if (flags & STREAM_LINE_BUFFERED) {
        const unsigned char *mine = stream->buffer + from;
        auto *newline = static_cast<const unsigned char *>(keel::memrchr(mine, '\n', tail));
        if (newline == nullptr) return n;
        keep = static_cast<size_t>(mine + tail - newline) - 1;
    } else {
        return n;
    }
    return keel::stream_flush_keeping(stream, keep) == 0 ? n : EOF;
}

namespace {
// dprintf's window: a small block on the stack, written out whole each
// time it fills.
constexpr size_t descriptor_window = 512;

struct descriptor_sink : format_sink {
    int fd;
    char window[descriptor_window];
};

bool write_all(int fd, const char *bytes, size_t n) {
    while (n != 0) {
        ssize_t r = kernel::write(fd, bytes, n);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        bytes += r;
        n -= static_cast<size_t>(r);
    }
    return true;
}

bool drain_into_descriptor(format_sink &sink, size_t used) {
    auto &own = static_cast<descriptor_sink &>(sink);
    return write_all(own.fd, own.window, used);
}
}  // namespace

int vdprintf(int fd, const char *format, va_list ap) {
    descriptor_sink sink;
    sink.buf = sink.window;
    sink.size = sizeof sink.window;
    sink.drain = drain_into_descriptor;
    sink.fd = fd;
    size_t tail;
    int n = keel::vformat_to_sink(sink, format, ap, &tail);
    if (sink.failed || !write_all(fd, sink.window, tail)) return -1;
    return n;
}

int dprintf(int fd, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int n = keel::vdprintf(fd, format, ap);
    va_end(ap);
    return n;
}

int vprintf(const char *format, va_list ap) { return keel::vfprintf(stdout, format, ap); }

int fprintf(FILE *stream, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int n = keel::vfprintf(stream, format, ap);
    va_end(ap);
    return n;
}

int printf(const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int n = keel::vfprintf(stdout, format, ap);
    va_end(ap);
    return n;
}

void perror(const char *s) {
    int error = errno;  // read before anything can change it
    keel::fprintf(stderr, "%s: %s\n", s, keel::strerror(error));
}

}  // namespace keel

KEEL_EXPORT(fgetc)
KEEL_EXPORT_AS(getc, fgetc)
KEEL_EXPORT(getchar)
KEEL_EXPORT(fgets)
KEEL_EXPORT(fread)
KEEL_EXPORT(ungetc)
KEEL_EXPORT(fputc)
KEEL_EXPORT_AS(putc, fputc)
KEEL_EXPORT(putchar)
KEEL_EXPORT(fputs)
KEEL_EXPORT(puts)
KEEL_EXPORT(fwrite)
KEEL_EXPORT(feof)
KEEL_EXPORT(ferror)
KEEL_EXPORT(clearerr)
KEEL_EXPORT(fileno)
KEEL_EXPORT(vfprintf)
KEEL_EXPORT(vprintf)
KEEL_EXPORT(fprintf)
KEEL_EXPORT(printf)
KEEL_EXPORT(perror)
// The _unlocked forms (unlocked.cpp).
KEEL_EXPORT_AS(getc_unlocked, fgetc)
KEEL_EXPORT_AS(fgetc_unlocked, fgetc)
KEEL_EXPORT_AS(getchar_unlocked, getchar)
KEEL_EXPORT_AS(putc_unlocked, fputc)
KEEL_EXPORT_AS(fputc_unlocked, fputc)
KEEL_EXPORT_AS(putchar_unlocked, putchar)
KEEL_EXPORT_AS(fgets_unlocked, fgets)
KEEL_EXPORT_AS(fputs_unlocked, fputs)
KEEL_EXPORT_AS(fread_unlocked, fread)
KEEL_EXPORT_AS(fwrite_unlocked, fwrite)
KEEL_EXPORT_AS(feof_unlocked, feof)
KEEL_EXPORT_AS(ferror_unlocked, ferror)
KEEL_EXPORT_AS(clearerr_unlocked, clearerr)
KEEL_EXPORT_AS(fileno_unlocked, fileno)
KEEL_EXPORT(dprintf)
KEEL_EXPORT(vdprintf)
