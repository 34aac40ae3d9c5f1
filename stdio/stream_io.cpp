// The three engines that move bytes between callers and streams, and
// fflush. Every byte passes through the stream's buffer: the descriptor
// sees refill reads of the buffer's capacity and whole-buffer writes (or,
// on a line-buffered stream, writes that end at a newline).
//
// A write that fails for good drops the bytes it could not send: they are
// reported as not accepted to the call that caused the write, and never
// sent later behind the caller's back (at exit, say, to whatever the
// descriptor is by then). A caller that wants them out writes them again.

#include <errno.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "stdio/stream.h"
#include "string/string_routines.h"
#include "syscalls/wrappers.h"

namespace keel {

namespace {
// An interrupted transfer is asked again. A descriptor that would block
// (EAGAIN) is not: that is a failure the caller hears of at once, with
// the bytes moved so far, as it asked for a descriptor that does not
// wait. Asking again would only spin until the descriptor is ready.
bool retry_transfer() { return errno == EINTR; }

ssize_t transfer_in(FILE *stream, void *dst, size_t n) {
    stream_know_offset(stream);
    if (stream->flags & STREAM_MEMORY) return keel::memory_stream_read(stream, dst, n);
    return kernel::read(stream->fd, dst, n);
}

ssize_t transfer_out(FILE *stream, const void *src, size_t n) {
    stream_know_offset(stream);
    if (stream->flags & STREAM_MEMORY) return keel::memory_stream_write(stream, src, n);
    return kernel::write(stream->fd, src, n);
}

// Writes out a stream's pending bytes, which start at buffer + 0, all but
// the last keep of them, which move to the front and stay pending;
// written receives how many reached the descriptor. On failure the rest,
// kept bytes included, is dropped and the position steps back over it.
int flush_one(FILE *stream, size_t *written, size_t keep = 0) {
    *written = 0;
    if ((stream->flags & STREAM_WRITE_PENDING) == 0) return 0;
    size_t done = 0;
    size_t left = stream->count - keep;
    int result = 0;
    while (left != 0) {
        ssize_t r = transfer_out(stream, stream->buffer + done, left);
        if (r > 0) {
            done += static_cast<size_t>(r);
            left -= static_cast<size_t>(r);
            continue;
        }
        if (r < 0 && retry_transfer()) continue;
        stream->flags |= r == 0 ? STREAM_EOF : STREAM_ERROR;
        result = -1;
        break;
    }
    if (result != 0) {
        stream->position -= left + keep;
        keep = 0;
    } else if (keep != 0) {
        keel::memmove(stream->buffer, stream->buffer + done, keep);
    }
    stream->count = static_cast<unsigned>(keep);
    if (keep == 0) {
        stream->read_offset = STREAM_PUSHBACK;
        stream->flags &= ~STREAM_WRITE_PENDING;
    }
    // With O_APPEND the kernel put the bytes at the end, wherever the
    // stream thought it was: ask where that left the descriptor.
    if (done != 0 && (stream->flags & STREAM_APPEND)) {
        int error = errno;
        stream->position = keel::stream_seek_raw(stream, 0, SEEK_CUR) + keep;
        errno = error;
    }
    *written = done;
    return result;
}

// Buffers n bytes, flushing whenever the buffer fills and, with
// flush_after, once more at the end. Returns the bytes of this call that
// were accepted: bytes lost in a failed flush do not count.
size_t deliver(const unsigned char *in, size_t n, FILE *stream, bool flush_after) {
    size_t total = 0;
    size_t mine = 0;  // bytes of this call still waiting in the buffer
    for (;;) {
        size_t room = stream_room(stream);
        size_t m = n < room ? n : room;
        if (m != 0) {
            keel::memcpy(stream->buffer + stream->count, in, m);
            stream_pend(stream, m);
            in += m;
            n -= m;
            total += m;
            mine += m;
        }
        if (n == 0 && !flush_after) return total;
        size_t older = stream->count - mine;
        size_t written;
        if (flush_one(stream, &written) != 0) {
            size_t mine_out = written > older ? written - older : 0;
            return total - mine + mine_out;
        }
        if (n == 0) return total;
        mine = 0;
    }
}
}  // namespace

// Callers that need the standard streams' offsets known ask first
// (fseek; the others only run once a stream has moved bytes).
off_t stream_seek_raw(FILE *stream, off_t offset, int whence) {
    if (stream->flags & STREAM_MEMORY) return keel::memory_stream_seek(stream, offset, whence);
    return keel::lseek(stream->fd, offset, whence);
}

void stream_leave_reading(FILE *stream) {
    // Held input lies between the stream's position and the descriptor's:
    // writing now means writing at the stream's position, as if the caller
    // had sought there. Where the descriptor cannot seek, the held input
    // is given up.
    if (stream->flags & STREAM_READ_HELD) {
        int error = errno;
        if (stream->position != -1) keel::stream_seek_raw(stream, stream->position, SEEK_SET);
        errno = error;
    }
    stream->count = 0;
    stream->read_offset = STREAM_PUSHBACK;
    stream->flags &= ~STREAM_READ_HELD;
}

size_t stream_held_run(FILE *stream, int delim, size_t limit, const unsigned char **start,
                       bool *found) {
    const unsigned char *held = stream->buffer + stream->read_offset;
    size_t m = stream_held(stream);
    if (m > limit) m = limit;
    auto *end = static_cast<const unsigned char *>(keel::memchr(held, delim, m));
    *found = end != nullptr;
    *start = held;
    return end != nullptr ? static_cast<size_t>(end - held) + 1 : m;
}

int stream_getc_refill(FILE *stream) {
    unsigned char c;
    return keel::stream_read(&c, 1, stream) == 1 ? c : EOF;
}

size_t stream_read(void *dst, size_t n, FILE *stream) {
    // Everything wanted is in the buffer: one copy.
    if (n <= stream_held(stream)) {
        keel::memcpy(dst, stream->buffer + stream->read_offset, n);
        stream_consume(stream, n);
        return n;
    }
    // Reading after writing: the pending output leaves first.
    if (stream->flags & STREAM_WRITE_PENDING) {
        if (keel::fflush(stream) != 0) return 0;
    }
    auto *out = static_cast<unsigned char *>(dst);
    size_t total = 0;
    for (;;) {
        size_t m = n < stream->count ? n : stream->count;
        if (m != 0) {
            keel::memcpy(out, stream->buffer + stream->read_offset, m);
            stream_consume(stream, m);
            out += m;
            total += m;
            n -= m;
        }
        if (n == 0) return total;
        // A full refill, however little is still wanted (large requests
        // go through the buffer too); an unbuffered stream asks for no
        // more than the caller wants, so that nothing is read ahead.
        size_t want = stream->capacity;
        if ((stream->flags & STREAM_UNBUFFERED) && n < want) want = n;
        stream->read_offset = STREAM_PUSHBACK;
        ssize_t r = transfer_in(stream, stream->buffer + STREAM_PUSHBACK, want);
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
    if (stream->flags & STREAM_READ_HELD) keel::stream_leave_reading(stream);
    return deliver(static_cast<const unsigned char *>(src), n, stream, false);
}

size_t stream_write(const void *src, size_t n, FILE *stream) {
    if (n == 0) return 0;
    unsigned flags = stream->flags;
    if (flags & STREAM_READ_HELD) {
        keel::stream_leave_reading(stream);
        flags = stream->flags;
    }
    auto *bytes = static_cast<const unsigned char *>(src);
    size_t room = stream_room(stream);
    bool line = (flags & STREAM_LINE_BUFFERED) != 0;
    // The common case: the bytes fit and no newline asks for a flush.
    if ((flags & STREAM_UNBUFFERED) == 0 && n <= room &&
        (!line || keel::memchr(bytes, '\n', n) == nullptr)) {
        keel::memcpy(stream->buffer + stream->count, bytes, n);
        stream_pend(stream, n);
        return n;
    }
    // An unbuffered stream (stderr) must not sit on its output: the bytes
    // reach the descriptor before the call returns.
    if (flags & STREAM_UNBUFFERED) return deliver(bytes, n, stream, true);
    if (!line) return deliver(bytes, n, stream, false);

    size_t line_end = n;
    while (line_end != 0 && bytes[line_end - 1] != '\n') --line_end;
    if (line_end == 0) return deliver(bytes, n, stream, false);

    // Everything up to the last newline leaves now; the rest waits.
    size_t r = deliver(bytes, line_end, stream, true);
    if (r != line_end) return r;
    if (line_end < n) r += deliver(bytes + line_end, n - line_end, stream, false);
    return r;
}

int stream_flush_keeping(FILE *stream, size_t keep) {
    size_t written;
    return flush_one(stream, &written, keep);
}

int fflush(FILE *stream) {
    size_t written;
    if (stream != nullptr) return flush_one(stream, &written);
    // Every stream, newest first; one failure does not stop the others.
    int result = 0;
    for (FILE *s = stream_list.next; s != &stream_list; s = s->next)
        result |= flush_one(s, &written);
    return result;
}

}  // namespace keel

KEEL_EXPORT(stream_read)
KEEL_EXPORT(stream_buffer_write)
KEEL_EXPORT(stream_write)
KEEL_EXPORT(fflush)
KEEL_EXPORT_AS(fflush_unlocked, fflush)
