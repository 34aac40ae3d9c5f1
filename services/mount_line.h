// One line of a mount table split into an entry; shared by the table
// reader and the host-side checks.
#pragma once

struct mntent;

namespace keel {
// Splits line in place at runs of blanks, tabs and newlines and fills
// entry with pointers into it. False for a line with fewer than three
// fields, which names no mount.
bool mount_parse_line(char *line, mntent *entry);
}  // namespace keel
