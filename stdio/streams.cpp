// Stream records, the open-stream list and the three standard streams.

#include <errno.h>
#include <unistd.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "memory/heap.h"
#include "services/terminals.h"
#include "stdio/stream.h"
#include "string/string_routines.h"
#include "syscalls/wrappers.h"

namespace keel {

constinit FILE *stdin = nullptr;
constinit FILE *stdout = nullptr;
constinit FILE *stderr = nullptr;

// The open-stream list is circular through this sentinel; only its two
// links are ever used. Following next from here visits the newest stream
// first, which is the order fflush(NULL) writes them out in.
constinit FILE stream_list = {&stream_list, &stream_list, 0, nullptr, 0, 0, 0, -1, 0};

FILE *stream_create(int fd, int close_on_failure) {
    return keel::stream_create_with(fd, close_on_failure != 0, false);
}

FILE *stream_create_with(int fd, bool close_on_failure, bool side, bool ask_terminal,
                         bool ask_offset) {
    size_t size = sizeof(FILE) + (side ? sizeof(stream_side) : 0);
    auto *stream = static_cast<FILE *>(keel::malloc(size));
    if (stream != nullptr) {
        if (side) keel::memset(side_of(stream), 0, sizeof(stream_side));
        stream->fd = fd;
        // A pipe or terminal cannot seek: the stream still works, with
        // position -1, and errno keeps the ESPIPE of the query.
        unsigned kind = side ? STREAM_SIDE_RECORD : 0;
        stream->position = 0;
        if (ask_offset) {
            stream->position = keel::lseek(fd, 0, SEEK_CUR);
            if (stream->position < 0) kind |= STREAM_UNSEEKABLE;
        }
        stream->buffer = static_cast<unsigned char *>(keel::malloc(STREAM_BUFFER_SIZE));
        if (stream->buffer != nullptr) {
            stream->capacity = STREAM_CAPACITY;
            stream->read_offset = STREAM_PUSHBACK;
            stream->count = 0;
            bool terminal = ask_terminal && keel::isatty(fd) != 0;
            stream->prev = &stream_list;
            stream->next = stream_list.next;
            stream_list.next->prev = stream;
            stream_list.next = stream;
            stream->flags = (terminal ? STREAM_LINE_BUFFERED : 0) | kind;
            return stream;
        }
        keel::free(stream);
    }
    if (close_on_failure) kernel::close(fd);
    errno = ENOMEM;
    return nullptr;
}

namespace {
constinit FILE *unasked_streams[3] = {};
}  // namespace
constinit unsigned unasked_offsets = 0;

void stream_find_offset(FILE *stream, bool ask) {
    for (FILE *&unasked : unasked_streams) {
        if (unasked != stream) continue;
        unasked = nullptr;
        --unasked_offsets;
        if (!ask) return;
        // The query fails on a pipe or terminal; the caller's call has
        // not, so its errno stays. -1 plus the bytes moved so far is what
        // an early -1 would have become by now.
        int error = errno;
        off_t offset = keel::lseek(stream->fd, 0, SEEK_CUR);
        stream->position += offset;
        if (offset < 0) stream->flags |= STREAM_UNSEEKABLE;
        errno = error;
        return;
    }
}

namespace {
[[gnu::noinline]] FILE *standard_stream(int fd, unsigned flags, bool offset_now) {
    // Forced, whatever the descriptor is: stdout stays line buffered on a
    // file or pipe, and stderr never waits for a newline. So the
    // descriptor is not asked whether it is a terminal.
    FILE *stream = keel::stream_create_with(fd, false, false, false, offset_now);
    if (stream != nullptr) {
        stream->flags |= flags;  // it holds at most STREAM_UNSEEKABLE yet
        if (!offset_now) unasked_streams[unasked_offsets++] = stream;
    }
    return stream;
}
}  // namespace

void streams_init(bool offsets_now) {
    stdin = standard_stream(0, STREAM_LINE_BUFFERED, offsets_now);
    stdout = standard_stream(1, STREAM_LINE_BUFFERED, offsets_now);
    stderr = standard_stream(2, STREAM_UNBUFFERED, offsets_now);
    // ISO C: errno is 0 when main starts, whatever the queries found.
    if (offsets_now) errno = 0;
}

}  // namespace keel

KEEL_EXPORT(stdin)
KEEL_EXPORT(stdout)
KEEL_EXPORT(stderr)
KEEL_EXPORT(stream_create)
