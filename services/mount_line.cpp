// Splitting one mount-table line into its fields.
#include <mntent.h>

#include "format/number_parsing.h"
#include "services/mount_line.h"
#include "string/string_routines.h"

namespace keel {

namespace {
constexpr char MOUNT_FIELD_SEPARATORS[] = " \t\n";
// The option string of a line without a fourth field; never written.
constinit char mount_no_options[] = "";
}  // namespace

bool mount_parse_line(char *line, mntent *entry) {
    char *save = nullptr;
    char *fsname = keel::strtok_r(line, MOUNT_FIELD_SEPARATORS, &save);
    char *dir = fsname ? keel::strtok_r(nullptr, MOUNT_FIELD_SEPARATORS, &save) : nullptr;
    char *type = dir ? keel::strtok_r(nullptr, MOUNT_FIELD_SEPARATORS, &save) : nullptr;
    // A blank line or one with fewer than three fields names no mount; the
    // reader passes over it so that the entries after it are still found.
    if (type == nullptr) return false;
    char *opts = keel::strtok_r(nullptr, MOUNT_FIELD_SEPARATORS, &save);
    char *freq = opts ? keel::strtok_r(nullptr, MOUNT_FIELD_SEPARATORS, &save) : nullptr;
    char *passno = freq ? keel::strtok_r(nullptr, MOUNT_FIELD_SEPARATORS, &save) : nullptr;

    entry->mnt_fsname = fsname;
    entry->mnt_dir = dir;
    entry->mnt_type = type;
    entry->mnt_opts = opts ? opts : mount_no_options;
    entry->mnt_freq = freq ? keel::atoi(freq) : 0;
    entry->mnt_passno = passno ? keel::atoi(passno) : 0;
    return true;
}

}  // namespace keel
