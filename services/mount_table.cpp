// Reader for fstab-style mount tables: one entry per line, fields split at
// runs of blanks, tabs and newlines, read through an ordinary stream.

#include <mntent.h>

#include "internal/export.h"
#include "memory/heap.h"
#include "services/mount_line.h"
#include "stdio/stream.h"
#include "string/string_routines.h"

namespace keel {

static_assert(sizeof(mntent) == 24);

constexpr int MOUNT_LINE_SIZE = 1024;

constinit static mntent mount_entry = {};
constinit static char *mount_line_buffer = nullptr;

FILE *setmntent(const char *path, const char *mode) { return keel::fopen(path, mode); }

int endmntent(FILE *stream) {
    if (stream != nullptr) keel::fclose(stream);
    return 1;
}

namespace {
enum class mount_line { entry, skip, end };

// Reads one line into buffer. A line that does not fit is consumed to its
// newline and skipped as a whole: its tail read as a line of its own would
// make up an entry the table does not hold, and its cut head would give
// fields that were never written. A last line without a newline counts as
// a line.
mount_line mount_read_line(FILE *stream, char *buffer, int length) {
    // fgets writes its terminator at the buffer's last byte only when it
    // filled the buffer; the marker tells that apart from a short line even
    // when the line holds NUL bytes.
    buffer[length - 1] = 1;
    // Null is the end of input before any byte, or a failed read; a last
    // line without a newline comes back like any other.
    if (keel::fgets(buffer, length, stream) == nullptr) return mount_line::end;
    if (buffer[length - 1] != 0 || buffer[length - 2] == '\n') return mount_line::entry;

    int c = keel::fgetc(stream);
    if (c == '\n') return mount_line::entry;  // the line fit exactly
    if (c == EOF) return keel::ferror(stream) ? mount_line::end : mount_line::entry;
    while (c != '\n' && c != EOF) c = keel::fgetc(stream);
    return mount_line::skip;
}
}  // namespace

mntent *getmntent_r(FILE *stream, mntent *entry, char *buffer, int length) {
    if (stream == nullptr || entry == nullptr || buffer == nullptr) return nullptr;
    // Room for at least one byte and the terminator; a smaller buffer would
    // read empty lines forever.
    if (length < 2) return nullptr;

    for (;;) {
        mount_line kind = mount_read_line(stream, buffer, length);
        if (kind == mount_line::end) return nullptr;
        if (kind == mount_line::skip) continue;
        // Comments and empty lines: only the very first byte counts.
        if (buffer[0] == '#' || buffer[0] == '\n') continue;

        if (mount_parse_line(buffer, entry)) return entry;
    }
}

mntent *getmntent(FILE *stream) {
    if (mount_line_buffer == nullptr) {
        mount_line_buffer = static_cast<char *>(keel::malloc(MOUNT_LINE_SIZE));
        if (mount_line_buffer == nullptr) keel::perror("malloc");
    }
    return keel::getmntent_r(stream, &mount_entry, mount_line_buffer, MOUNT_LINE_SIZE);
}

}  // namespace keel
KEEL_EXPORT(setmntent)
KEEL_EXPORT(getmntent)
KEEL_EXPORT(getmntent_r)
KEEL_EXPORT(endmntent)
