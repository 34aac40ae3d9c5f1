// Stream records, the open-stream list and the three standard streams.

#include <errno.h>
#include <unistd.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "memory/heap.h"
#include "services/terminals.h"
#include "stdio/stream.h"
#include "syscalls/wrappers.h"

namespace keel {

constinit FILE *stdin = nullptr;
constinit FILE *stdout = nullptr;
constinit FILE *stderr = nullptr;

// The open-stream list is circular through this sentinel; only its two
// links are ever used. Following next from here visits the newest stream
// first, which is the order fflush(NULL) writes them out in.
constinit FILE stream_list = {&stream_list, &stream_list, 0, nullptr, 0, 0, 0, -1, 0};

namespace {
// A record on fd with its buffer, linked into the list. Its position is
// the descriptor's offset (-1 on a pipe or terminal, which cannot seek:
// the stream still works, and errno keeps the ESPIPE of the query). A
// terminal makes it line buffered when ask_terminal is set.
FILE *make_stream(int fd, bool ask_terminal) {
    auto *stream = static_cast<FILE *>(keel::malloc(sizeof(FILE)));
    if (stream == nullptr) return nullptr;
    stream->fd = fd;
    stream->position = keel::lseek(fd, 0, SEEK_CUR);
    stream->buffer = static_cast<unsigned char *>(keel::malloc(STREAM_BUFFER_SIZE));
    if (stream->buffer == nullptr) {
        keel::free(stream);
        return nullptr;
    }
    stream->capacity = STREAM_CAPACITY;
    stream->read_offset = STREAM_PUSHBACK;
    stream->count = 0;
    bool terminal = ask_terminal && keel::isatty(fd) != 0;
    stream->prev = &stream_list;
    stream->next = stream_list.next;
    stream_list.next->prev = stream;
    stream_list.next = stream;
    stream->flags = terminal ? STREAM_LINE_BUFFERED : 0;
    return stream;
}

// The buffering of a standard stream is fixed whatever its descriptor is
// (stdout stays line buffered on a file or pipe, and stderr never waits
// for a newline), so the descriptor is not asked whether it is a
// terminal. Its offset is still needed: ftell reads the record directly.
FILE *standard_stream(int fd, unsigned flags) {
    FILE *stream = make_stream(fd, false);
    if (stream != nullptr) stream->flags = flags;
    return stream;
}
}  // namespace

FILE *stream_create(int fd, int close_on_failure) {
    FILE *stream = make_stream(fd, true);
    if (stream == nullptr) {
        if (close_on_failure) kernel::close(fd);
        errno = ENOMEM;
    }
    return stream;
}

void streams_init() {
    stdin = standard_stream(0, STREAM_LINE_BUFFERED);
    stdout = standard_stream(1, STREAM_LINE_BUFFERED);
    stderr = standard_stream(2, STREAM_UNBUFFERED);
}

}  // namespace keel

KEEL_EXPORT(stdin)
KEEL_EXPORT(stdout)
KEEL_EXPORT(stderr)
KEEL_EXPORT(stream_create)
