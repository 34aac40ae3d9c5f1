// The three engines that move bytes between callers and streams, and
// fflush. Every byte passes through the stream's buffer: the descriptor
// sees 16384-byte reads and whole-buffer writes (or, on a line-buffered
// stream, writes that end at a newline).

#include <errno.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "stdio/stream.h"
#include "string/string_routines.h"

namespace keel {

namespace {
// Interrupted or would-block: the stream layer simply asks again.
bool retry_transfer() { return errno == EINTR || errno == EAGAIN; }

// Writes out a stream's pending bytes, which start at buffer + 0.
int flush_one(FILE *stream) {
    if ((stream->flags & STREAM_WRITE_PENDING) == 0) return 0;
    unsigned done = 0;
    int result = 0;
    while (stream->count != 0) {
        ssize_t r = kernel::write(stream->fd, stream->buffer + done, stream->count);
        if (r > 0) {
            done += static_cast<unsigned>(r);
            stream->count -= static_cast<unsigned>(r);
            continue;
        }
        if (r < 0 && retry_transfer()) continue;
        stream->flags |= r == 0 ? STREAM_EOF : STREAM_ERROR;
        result = -1;
        break;
    }
    if (result == 0) {
        stream->read_offset = STREAM_PUSHBACK;
        stream->flags &= ~STREAM_WRITE_PENDING;
        return 0;
    }
    // Pending output always starts at buffer + 0: move what is left down
    // over the part that did reach the descriptor, so that the next flush
    // sends these bytes, and only these, and new output lands behind them.
    if (done != 0) keel::memmove(stream->buffer, stream->buffer + done, stream->count);
    return -1;
}
}  // namespace

size_t stream_read(void *dst, size_t n, FILE *stream) {
    auto *out = static_cast<unsigned char *>(dst);
    size_t total = 0;
    for (;;) {
        size_t m = n < stream->count ? n : stream->count;
        if (m != 0) {
            keel::memcpy(out, stream->buffer + stream->read_offset, m);
            out += m;
            total += m;
            stream->read_offset += static_cast<int>(m);
            stream->count -= m;
            n -= m;
            stream->position += m;
            if (stream->count == 0) stream->flags &= ~STREAM_READ_HELD;
        }
        if (n == 0) return total;
        // Always a full refill, however little is still wanted; large
        // requests go through the buffer too.
        stream->read_offset = STREAM_PUSHBACK;
        ssize_t r = kernel::read(stream->fd, stream->buffer + STREAM_PUSHBACK,
                                 STREAM_CAPACITY);
        if (r > 0) {
            stream->count = static_cast<unsigned>(r);
            stream->flags |= STREAM_READ_HELD;
        } else if (r == 0) {
            stream->flags |= STREAM_EOF;
            return total;
        } else if (!retry_transfer()) {
            stream->flags |= STREAM_ERROR;
            return total;
        }
    }
}

size_t stream_buffer_write(const void *src, size_t n, FILE *stream) {
    auto *in = static_cast<const unsigned char *>(src);
    size_t total = 0;
    for (;;) {
        size_t room = stream->capacity - stream->count;
        size_t m = n < room ? n : room;
        if (m != 0) {
            keel::memcpy(stream->buffer + stream->count, in, m);
            stream->count += m;
            stream->position += m;
            stream->flags |= STREAM_WRITE_PENDING;
            in += m;
            total += m;
            n -= m;
        }
        if (n == 0) return total;
        if (keel::fflush(stream) != 0) return total;
    }
}

size_t stream_write(const void *src, size_t n, FILE *stream) {
    if (n == 0) return 0;
    unsigned flags = stream->flags;
    if (flags & STREAM_UNBUFFERED) {
        // An unbuffered stream (stderr) must not sit on its output: the
        // bytes reach the descriptor before the call returns. The result
        // still counts the bytes the stream accepted; a failed write shows
        // through ferror and the next flush.
        size_t r = keel::stream_buffer_write(src, n, stream);
        keel::fflush(stream);
        return r;
    }
    if ((flags & STREAM_LINE_BUFFERED) == 0) return keel::stream_buffer_write(src, n, stream);

    auto *bytes = static_cast<const unsigned char *>(src);
    size_t line_end = n;
    while (line_end != 0 && bytes[line_end - 1] != '\n') --line_end;
    if (line_end == 0) return keel::stream_buffer_write(src, n, stream);

    // Everything up to the last newline leaves now; the rest waits.
    size_t r = keel::stream_buffer_write(bytes, line_end, stream);
    if (keel::fflush(stream) != 0 || r != line_end) return r;
    if (line_end < n) r += keel::stream_buffer_write(bytes + line_end, n - line_end, stream);
    return r;
}

int fflush(FILE *stream) {
    if (stream != nullptr) return flush_one(stream);
    // Every stream, newest first; one failure does not stop the others.
    int result = 0;
    for (FILE *s = stream_list.next; s != &stream_list; s = s->next)
        result |= flush_one(s);
    return result;
}

}  // namespace keel

KEEL_EXPORT(stream_read)
KEEL_EXPORT(stream_buffer_write)
KEEL_EXPORT(stream_write)
KEEL_EXPORT(fflush)
