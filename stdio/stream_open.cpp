// Opening streams by name or descriptor, seeking, the position query and
// closing.

#include <errno.h>
#include <fcntl.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "memory/heap.h"
#include "stdio/stream.h"
#include "syscalls/wrappers.h"

namespace keel {

// Only the last of r, w and a counts, and a '+' anywhere makes it
// read-write; every other character (b, x, e, ...) is ignored.
int parse_stream_mode(const char *mode) {
    int flags = O_RDONLY;
    bool plus = false;
    for (; *mode != 0; ++mode) {
        switch (*mode) {
        case 'r': flags = O_RDONLY; break;
        case 'w': flags = O_WRONLY | O_CREAT | O_TRUNC; break;
        case 'a': flags = O_WRONLY | O_CREAT | O_APPEND; break;
        case '+': plus = true; break;
        default: break;
        }
    }
    if (plus) flags = (flags & ~O_ACCMODE) | O_RDWR;
    return flags;
}
static_assert(O_CREAT == 0x40 && O_TRUNC == 0x200 && O_APPEND == 0x400);

constexpr mode_t new_file_mode = 0666;  // narrowed by the umask

namespace {
// A stream for appending counts its position from the end of the file,
// where its writes go. Only "a" moves there at once: "a+" reads from the
// start until it first writes.
FILE *opened(FILE *stream, int flags) {
    if (stream == nullptr || (flags & O_APPEND) == 0) return stream;
    stream->flags |= STREAM_APPEND;
    if ((flags & O_ACCMODE) == O_WRONLY) {
        int error = errno;
        off_t end = keel::lseek(stream->fd, 0, SEEK_END);
        if (end != -1) stream->position = end;
        errno = error;
    }
    return stream;
}
}  // namespace

FILE *fopen(const char *path, const char *mode) {
    int flags = keel::parse_stream_mode(mode);
    int fd = keel::open(path, flags, new_file_mode);
    if (fd < 0) return nullptr;
    return opened(keel::stream_create(fd, true), flags);
}

FILE *fdopen(int fd, const char *mode) {
    int wanted = keel::parse_stream_mode(mode);
    int status = kernel::fcntl64(fd, F_GETFL);
    if (status == -1) return nullptr;
    // Only the append bit is taken over from the mode: on for 'a', off
    // for everything else. The access mode is not checked.
    int changed = (status & ~O_APPEND) | (wanted & O_APPEND);
    if (kernel::fcntl64(fd, F_SETFL, changed) != 0) return nullptr;
    return opened(keel::stream_create(fd, false), wanted);
}

int fseek(FILE *stream, off_t offset, int whence) {
    // Pending output goes first. When it cannot be written the seek fails
    // and the stream stays as it is: moving on would drop those bytes and
    // report success.
    if (keel::fflush(stream) != 0) return -1;
    stream_know_offset(stream);
    if (whence == SEEK_CUR) {
        if (stream->position == -1) {
            errno = ESPIPE;
            return -1;
        }
        // While reading, the descriptor lies ahead of the stream by the
        // held bytes: a relative seek counts from the stream's position.
        offset = static_cast<off_t>(static_cast<uint64_t>(stream->position) +
                                    static_cast<uint64_t>(offset));
        whence = SEEK_SET;
    }
    off_t r = keel::stream_seek_raw(stream, offset, whence);
    if (r == -1) return -1;
    stream->position = r;
    stream->count = 0;
    stream->read_offset = STREAM_PUSHBACK;
    stream->flags &= ~(STREAM_READ_HELD | STREAM_EOF);
    return 0;
}

off_t ftell(FILE *stream) {
    stream_know_offset(stream);
    return stream->position;
}

void rewind(FILE *stream) {
    keel::fseek(stream, 0, SEEK_SET);
    keel::clearerr(stream);
}

int setvbuf(FILE *stream, char *buf, int mode, size_t size) {
    // The stream keeps its own buffer (POSIX lets buf go unused); size
    // still sets how much a full buffer holds, up to the buffer's room.
    (void)buf;
    unsigned kind;
    switch (mode) {
    case _IOFBF: kind = 0; break;
    case _IOLBF: kind = STREAM_LINE_BUFFERED; break;
    case _IONBF: kind = STREAM_UNBUFFERED; break;
    default: errno = EINVAL; return -1;
    }
    if (keel::fflush(stream) != 0) return -1;
    stream->flags = (stream->flags & ~(STREAM_LINE_BUFFERED | STREAM_UNBUFFERED)) | kind;
    if (mode != _IONBF && size != 0)
        stream->capacity = size < STREAM_CAPACITY ? static_cast<unsigned>(size) : STREAM_CAPACITY;
    return 0;
}

void setbuf(FILE *stream, char *buf) {
    keel::setvbuf(stream, buf, buf != nullptr ? _IOFBF : _IONBF, BUFSIZ);
}

int fclose(FILE *stream) {
    // Output that cannot be written is lost, but the caller hears of it.
    int flushed = keel::fflush(stream);
    stream_forget_offset(stream);
    int closed = 0;
    if (stream->flags & STREAM_MEMORY)
        keel::memory_stream_close(stream);
    else
        closed = kernel::close(stream->fd);
    stream->prev->next = stream->next;
    stream->next->prev = stream->prev;
    keel::free(stream->buffer);
    keel::free(stream);
    return flushed != 0 ? -1 : closed;
}

}  // namespace keel

KEEL_EXPORT(parse_stream_mode)
KEEL_EXPORT(fopen)
KEEL_EXPORT(fdopen)
KEEL_EXPORT(fseek)
KEEL_EXPORT_AS(fseeko, fseek)
KEEL_EXPORT_AS(fseeko64, fseek)
KEEL_EXPORT(ftell)
KEEL_EXPORT_AS(ftello, ftell)
KEEL_EXPORT_AS(ftello64, ftell)
KEEL_EXPORT(rewind)
KEEL_EXPORT(setvbuf)
KEEL_EXPORT(setbuf)
KEEL_EXPORT(fclose)
