// The mount-table line splitter on any bytes: an entry's fields lie inside
// the line, are not empty (but for a missing option field, which is ""),
// hold no separator, and a line is refused exactly when it has fewer than
// three fields.
#include <mntent.h>
#include <string.h>

#include "fuzz_input.h"
#include "services/mount_line.h"

namespace {
bool separator(char c) { return c == ' ' || c == '\t' || c == '\n'; }

unsigned count_fields(const char *line) {
    unsigned fields = 0;
    for (const char *p = line; *p; ++p)
        if (!separator(*p) && (p == line || separator(p[-1]))) ++fields;
    return fields;
}

bool well_formed(const char *field, const char *line, size_t length) {
    if (field < line || field > line + length) return false;
    for (const char *p = field; *p; ++p)
        if (separator(*p)) return false;
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    char *line = new char[size + 1];
    memcpy(line, data, size);
    line[size] = 0;
    size_t length = strlen(line);
    unsigned fields = count_fields(line);

    struct mntent entry;
    memset(&entry, 0, sizeof entry);
    bool taken = keel::mount_parse_line(line, &entry);
    FUZZ_CHECK("mount_line", taken == (fields >= 3));
    if (taken) {
        const char *const named[] = {entry.mnt_fsname, entry.mnt_dir, entry.mnt_type};
        for (const char *field : named) {
            FUZZ_CHECK("mount_line", well_formed(field, line, length));
            FUZZ_CHECK("mount_line", *field != 0);
        }
        FUZZ_CHECK("mount_line", (fields >= 4) == (*entry.mnt_opts != 0));
        if (fields >= 4) FUZZ_CHECK("mount_line", well_formed(entry.mnt_opts, line, length));
        if (fields < 5) FUZZ_CHECK("mount_line", entry.mnt_freq == 0);
        if (fields < 6) FUZZ_CHECK("mount_line", entry.mnt_passno == 0);
    }
    delete[] line;
    return 0;
}
