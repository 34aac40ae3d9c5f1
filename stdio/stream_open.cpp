// Opening streams by name or descriptor, seeking, the position query and
// closing.

#include <errno.h>
#include <fcntl.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "memory/heap.h"
#include "services/terminals.h"
#include "stdio/stream.h"
#include "syscalls/wrappers.h"

namespace keel {

// The first letter says what the stream is for: r reads, w writes a new
// or emptied file, a appends; anything else is no mode (EINVAL). After it
// '+' makes it read-write, 'x' refuses an existing file (O_EXCL) and 'e'
// closes the descriptor on exec; other letters (b, and a second r, w or a)
// are ignored, so "rw" reads without truncating anything.
int parse_stream_mode(const char *mode) {
    int flags;
    switch (*mode) {
    case 'r': flags = O_RDONLY; break;
    case 'w': flags = O_WRONLY | O_CREAT | O_TRUNC; break;
    case 'a': flags = O_WRONLY | O_CREAT | O_APPEND; break;
    default: errno = EINVAL; return -1;
    }
    while (*++mode != 0) {
        switch (*mode) {
        case '+': flags = (flags & ~O_ACCMODE) | O_RDWR; break;
        case 'x': flags |= O_EXCL; break;
        case 'e': flags |= O_CLOEXEC; break;
        default: break;
        }
    }
    return flags;
}
static_assert(O_CREAT == 0x40 && O_TRUNC == 0x200 && O_APPEND == 0x400);

constexpr mode_t new_file_mode = 0666;  // narrowed by the umask

namespace {
// Makes an open descriptor serve a stream of the given mode: its append
// and close-on-exec flags follow the mode. With check_access a mode the
// descriptor's access does not allow is refused (EBADF).
bool take_mode(int fd, int flags, bool check_access) {
    int status = kernel::fcntl64(fd, F_GETFL);
    if (status == -1) return false;
    if (check_access) {
        int have = status & O_ACCMODE;
        int want = flags & O_ACCMODE;
        if (have != O_RDWR && want != have) {
            errno = EBADF;
            return false;
        }
    }
    int changed = (status & ~O_APPEND) | (flags & O_APPEND);
    if (kernel::fcntl64(fd, F_SETFL, changed) != 0) return false;
    if (flags & O_CLOEXEC) kernel::fcntl64(fd, F_SETFD, FD_CLOEXEC);
    return true;
}

bool is_standard(const FILE *stream) {
    return stream == stdin || stream == stdout || stream == stderr;
}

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

// A stream taken over by freopen starts afresh: indicators clear, the
// position the descriptor's (or the end, for appending).
void reset_stream(FILE *stream, int flags) {
    stream->flags &= ~(STREAM_EOF | STREAM_ERROR | STREAM_APPEND | STREAM_UNSEEKABLE |
                       STREAM_CHILD);
    int error = errno;
    off_t at = keel::lseek(stream->fd, 0, SEEK_CUR);
    if (at == -1) stream->flags |= STREAM_UNSEEKABLE;
    stream->position = at;
    errno = error;
    opened(stream, flags);
}
}  // namespace

FILE *fopen(const char *path, const char *mode) {
    int flags = keel::parse_stream_mode(mode);
    if (flags == -1) return nullptr;
    int fd = keel::open(path, flags, new_file_mode);
    if (fd < 0) return nullptr;
    return opened(keel::stream_create(fd, true), flags);
}

FILE *fdopen(int fd, const char *mode) {
    int wanted = keel::parse_stream_mode(mode);
    if (wanted == -1) return nullptr;
    if (!take_mode(fd, wanted, false)) return nullptr;
    return opened(keel::stream_create(fd, false), wanted);
}

FILE *freopen(const char *path, const char *mode, FILE *stream) {
    // Whatever comes next, pending output belongs to the old file.
    keel::fflush(stream);
    int flags = keel::parse_stream_mode(mode);
    if (flags == -1) return nullptr;
    if (path == nullptr) {
        // Same file, same descriptor, a new mode: what the descriptor
        // allows of it. Held input is given back to it first.
        if (stream->flags & STREAM_MEMORY || !take_mode(stream->fd, flags, true)) return nullptr;
        stream_know_offset(stream);
        keel::stream_leave_reading(stream);
        reset_stream(stream, flags);
        return stream;
    }
    int fd = keel::open(path, flags, new_file_mode);
    stream_forget_offset(stream);
    bool had_descriptor = (stream->flags & STREAM_MEMORY) == 0;
    if (had_descriptor) {
        // The new file takes the old descriptor's number, so that a
        // standard stream stays on 0, 1 or 2 (for child processes too).
        if (fd >= 0 && fd != stream->fd && kernel::dup2(fd, stream->fd) == stream->fd) {
            kernel::close(fd);
            fd = stream->fd;
            if (flags & O_CLOEXEC) kernel::fcntl64(fd, F_SETFD, FD_CLOEXEC);
        } else if (fd != stream->fd) {
            kernel::close(stream->fd);
        }
    } else {
        keel::memory_stream_close(stream);
    }
    stream->fd = fd;
    stream->count = 0;
    stream->read_offset = STREAM_PUSHBACK;
    // The stream is closed when the new file cannot be opened; the record
    // stays, so a later use fails on the descriptor instead of touching
    // freed memory.
    stream->flags = (stream->flags & (STREAM_SIDE_RECORD | STREAM_LINE_BUFFERED |
                                      STREAM_UNBUFFERED)) |
                    (fd < 0 ? STREAM_ERROR : 0);
    if (fd < 0) return nullptr;
    if (!is_standard(stream)) {
        // A new file, so buffering as a new stream's; the standard
        // streams keep theirs.
        stream->flags &= ~(STREAM_LINE_BUFFERED | STREAM_UNBUFFERED);
        if (keel::isatty(fd)) stream->flags |= STREAM_LINE_BUFFERED;
    }
    stream->position = 0;
    reset_stream(stream, flags);
    return stream;
}

int fseek(FILE *stream, off_t offset, int whence) {
    // Pending output goes first. When it cannot be written the seek fails
    // and the stream stays as it is: moving on would drop those bytes and
    // report success.
    if (keel::fflush(stream) != 0) return -1;
    stream_know_offset(stream);
    if (whence == SEEK_CUR) {
        if (stream->flags & STREAM_UNSEEKABLE) {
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
    // A pipe or terminal has no position; the record still counts the
    // bytes moved, which mean nothing as an offset.
    if (stream->flags & STREAM_UNSEEKABLE) {
        errno = ESPIPE;
        return -1;
    }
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
KEEL_EXPORT(freopen)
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
