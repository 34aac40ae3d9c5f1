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

FILE *fopen(const char *path, const char *mode) {
    int fd = keel::open(path, keel::parse_stream_mode(mode), new_file_mode);
    if (fd < 0) return nullptr;
    return keel::stream_create(fd, true);
}

FILE *fdopen(int fd, const char *mode) {
    int wanted = keel::parse_stream_mode(mode);
    int status = kernel::fcntl64(fd, F_GETFL);
    if (status == -1) return nullptr;
    // Only the append bit is taken over from the mode: on for 'a', off
    // for everything else. The access mode is not checked.
    int changed = (status & ~O_APPEND) | (wanted & O_APPEND);
    if (kernel::fcntl64(fd, F_SETFL, changed) != 0) return nullptr;
    return keel::stream_create(fd, false);
}

int fseek(FILE *stream, off_t offset, int whence) {
    // Pending output goes first. When it cannot be written the seek fails
    // and the stream stays as it is: moving on would drop those bytes and
    // report success.
    if (keel::fflush(stream) != 0) return -1;
    if (whence == SEEK_CUR) {
        // While reading, the descriptor lies ahead of the stream by the
        // held bytes: a relative seek counts from the stream's position.
        offset = static_cast<off_t>(static_cast<uint64_t>(stream->position) +
                                    static_cast<uint64_t>(offset));
        whence = SEEK_SET;
    }
    off_t r = keel::lseek(stream->fd, offset, whence);
    if (r == -1) return -1;
    stream->position = r;
    stream->count = 0;
    stream->flags &= ~STREAM_READ_HELD;
    return 0;
}

off_t ftell(FILE *stream) { return stream->position; }

void rewind(FILE *stream) { keel::fseek(stream, 0, SEEK_SET); }

int fclose(FILE *stream) {
    // Output that cannot be written is lost, but the caller hears of it.
    int flushed = keel::fflush(stream);
    int closed = kernel::close(stream->fd);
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
KEEL_EXPORT(ftell)
KEEL_EXPORT(rewind)
KEEL_EXPORT(fclose)
