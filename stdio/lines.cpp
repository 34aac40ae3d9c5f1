// getdelim and getline: lines of any length into a block that grows.

#include <errno.h>

#include "internal/export.h"
#include "memory/heap.h"
#include "stdio/stream.h"
#include "string/string_routines.h"

namespace keel {

namespace {
// Room for `need` bytes in the caller's block, grown by half again or
// more; false (ENOMEM, the block unchanged) when memory runs out.
bool reserve(char **line, size_t *size, size_t need) {
    if (*line != nullptr && need <= *size) return true;
    size_t grown = *line != nullptr ? *size + *size / 2 : 0;
    if (grown < need) grown = need;
    if (grown < 120) grown = 120;
    auto *block = static_cast<char *>(keel::realloc(*line, grown));
    if (block == nullptr) {
        errno = ENOMEM;
        return false;
    }
    *line = block;
    *size = grown;
    return true;
}
}  // namespace

ssize_t getdelim(char **lineptr, size_t *n, int delim, FILE *stream) {
    if (lineptr == nullptr || n == nullptr) {
        errno = EINVAL;
        stream->flags |= STREAM_ERROR;
        return -1;
    }
    size_t length = 0;
    bool failed_before = (stream->flags & STREAM_ERROR) != 0;
    for (;;) {
        if (stream_held(stream) != 0) {
            // Whole runs from the buffer, up to the delimiter.
            const unsigned char *run;
            bool found;
            size_t m = keel::stream_held_run(stream, delim, stream->count, &run, &found);
            if (length + m + 1 > 0x7fffffffu) {
                errno = EOVERFLOW;
                stream->flags |= STREAM_ERROR;
                return -1;
            }
            if (!reserve(lineptr, n, length + m + 1)) return -1;
            keel::memcpy(*lineptr + length, run, m);
            stream_consume(stream, m);
            length += m;
            if (found) break;
            continue;
        }
        int c = keel::stream_getc_refill(stream);
        if (c == EOF) {
            // A read that failed in this call loses the line, as with
            // fgets; at the end of input the last line needs no delimiter.
            bool failed_now = !failed_before && (stream->flags & STREAM_ERROR) != 0;
            if (length == 0 || failed_now) return -1;
            break;
        }
        if (!reserve(lineptr, n, length + 2)) return -1;
        (*lineptr)[length++] = static_cast<char>(c);
        if (c == static_cast<unsigned char>(delim)) break;
    }
    (*lineptr)[length] = 0;
    return static_cast<ssize_t>(length);
}

ssize_t getline(char **lineptr, size_t *n, FILE *stream) {
    return keel::getdelim(lineptr, n, '\n', stream);
}

}  // namespace keel

KEEL_EXPORT(getdelim)
KEEL_EXPORT(getline)
