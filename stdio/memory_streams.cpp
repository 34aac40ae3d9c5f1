// Streams on memory: fmemopen over a block of fixed size, open_memstream
// over a block that grows. They are ordinary buffered streams whose
// descriptor transfers are replaced by copies to and from the block (the
// side record holds it); fd is -1.

#include <errno.h>
#include <fcntl.h>

#include "internal/export.h"
#include "memory/heap.h"
#include "stdio/stream.h"
#include "string/string_routines.h"

namespace keel {

namespace {
FILE *memory_stream(int access) {
    int error = errno;
    FILE *stream = keel::stream_create_with(-1, false, true);
    errno = stream != nullptr ? error : ENOMEM;
    if (stream == nullptr) return nullptr;
    stream->flags = STREAM_SIDE_RECORD | STREAM_MEMORY | (access & O_APPEND ? STREAM_APPEND : 0);
    stream->position = 0;
    return stream;
}

// Room in an open_memstream block for `need` bytes and a terminator.
bool grow(stream_side *side, size_t need) {
    if (need < side->size) return true;
    size_t size = side->size * 2;
    if (size <= need) size = need + 1;
    auto *data = static_cast<unsigned char *>(keel::realloc(side->data, size));
    if (data == nullptr) return false;
    keel::memset(data + side->size, 0, size - side->size);
    side->data = data;
    side->size = size;
    *side->user_buffer = reinterpret_cast<char *>(data);
    return true;
}
}  // namespace

ssize_t memory_stream_read(FILE *stream, void *dst, size_t n) {
    stream_side *side = side_of(stream);
    if (side->no_reads) {
        errno = EBADF;
        return -1;
    }
    size_t left = side->offset < side->end ? side->end - side->offset : 0;
    if (n > left) n = left;
    keel::memcpy(dst, side->data + side->offset, n);
    side->offset += n;
    return static_cast<ssize_t>(n);
}

ssize_t memory_stream_write(FILE *stream, const void *src, size_t n) {
    stream_side *side = side_of(stream);
    // A stream opened for reading leaves the block alone, as a descriptor
    // opened read-only refuses writes: the flush fails and sets the error
    // indicator.
    if (side->no_writes) {
        errno = EBADF;
        return -1;
    }
    // An append stream writes at the content's end. The offset moves only
    // with a write that happens: a refused one leaves it where reading
    // goes on from.
    size_t at = stream->flags & STREAM_APPEND ? side->end : side->offset;
    if (side->grows) {
        if (at + n < at || !grow(side, at + n)) {
            errno = ENOMEM;
            return -1;
        }
    } else {
        size_t room = at < side->size ? side->size - at : 0;
        if (room == 0) {
            errno = ENOSPC;
            return -1;
        }
        if (n > room) n = room;
    }
    if (side->grows && at > side->end) keel::memset(side->data + side->end, 0, at - side->end);
    keel::memcpy(side->data + at, src, n);
    side->offset = at + n;
    if (side->offset > side->end) side->end = side->offset;
    // The content stays a string while there is room for the terminator.
    if (side->end < side->size) side->data[side->end] = 0;
    if (side->grows) *side->user_size = side->offset;
    return static_cast<ssize_t>(n);
}

off_t memory_stream_seek(FILE *stream, off_t offset, int whence) {
    stream_side *side = side_of(stream);
    off_t base = whence == SEEK_SET ? 0
                 : whence == SEEK_CUR ? static_cast<off_t>(side->offset)
                 : static_cast<off_t>(side->end);
    off_t target = base + offset;
    // A fixed block bounds the position; a growing one fills a gap with
    // zero bytes when it is written behind.
    if (whence < SEEK_SET || whence > SEEK_END || target < 0 ||
        (!side->grows && target > static_cast<off_t>(side->size)) ||
        target > static_cast<off_t>(0x7fffffff)) {
        errno = EINVAL;
        return -1;
    }
    side->offset = static_cast<size_t>(target);
    if (side->grows) {
        size_t shown = side->offset < side->end ? side->offset : side->end;
        *side->user_size = shown;
    }
    return target;
}

void memory_stream_close(FILE *stream) {
    stream_side *side = side_of(stream);
    if (side->owned) keel::free(side->data);
}

FILE *fmemopen(void *buf, size_t size, const char *mode) {
    int access = keel::parse_stream_mode(mode);
    if (size == 0 || (*mode != 'r' && *mode != 'w' && *mode != 'a')) {
        errno = EINVAL;
        return nullptr;
    }
    auto *data = static_cast<unsigned char *>(buf);
    bool owned = data == nullptr;
    if (owned) {
        data = static_cast<unsigned char *>(keel::malloc(size));
        if (data == nullptr) return nullptr;
        keel::memset(data, 0, size);
    }
    FILE *stream = memory_stream(access);
    if (stream == nullptr) {
        if (owned) keel::free(data);
        return nullptr;
    }
    stream_side *side = side_of(stream);
    side->data = data;
    side->size = size;
    side->owned = owned;
    side->no_reads = (access & O_ACCMODE) == O_WRONLY;
    side->no_writes = (access & O_ACCMODE) == O_RDONLY;
    // "r" reads the whole block; "w" starts empty; "a" starts at the
    // first zero byte. An own block starts empty whatever the mode.
    if (*mode == 'r') {
        side->end = owned ? 0 : size;
    } else if (*mode == 'w') {
        data[0] = 0;
    } else {
        while (side->end < size && data[side->end] != 0) ++side->end;
    }
    if (*mode == 'a') side->offset = side->end;
    stream->position = static_cast<off_t>(side->offset);
    return stream;
}

FILE *open_memstream(char **bufp, size_t *sizep) {
    if (bufp == nullptr || sizep == nullptr) {
        errno = EINVAL;
        return nullptr;
    }
    constexpr size_t first_size = 128;
    auto *data = static_cast<unsigned char *>(keel::malloc(first_size));
    if (data == nullptr) return nullptr;
    FILE *stream = memory_stream(O_WRONLY);
    if (stream == nullptr) {
        keel::free(data);
        return nullptr;
    }
    data[0] = 0;
    stream_side *side = side_of(stream);
    side->data = data;
    side->size = first_size;
    side->grows = true;
    side->no_reads = true;
    side->user_buffer = bufp;
    side->user_size = sizep;
    *bufp = reinterpret_cast<char *>(data);
    *sizep = 0;
    return stream;
}

}  // namespace keel

KEEL_EXPORT(fmemopen)
KEEL_EXPORT(open_memstream)
