// The lines of /etc/passwd and /etc/group and the records they hold, apart
// from the lookups that use them (accounts.cpp) so that the host build can
// run them over any input.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <stddef.h>

namespace keel {

// The longest line taken, its newline (or, for a last line without one,
// its terminator) included: 1023 characters.
inline constexpr size_t ACCOUNT_LINE_ROOM = 1024;
// Members kept of one group line.
inline constexpr size_t ACCOUNT_MOST_MEMBERS = 255;

// Lines of one file, read from fd in blocks into buf.
struct account_line_reader {
    int fd;
    size_t start, end;  // unread bytes: buf[start..end)
    bool skipping;      // inside a line too long for buf
    char buf[ACCOUNT_LINE_ROOM];
};

void account_reader_start(account_line_reader &r, int fd);

// The next line that fits, terminated in place of its newline; longer
// lines are passed over whole. Null at the end of the file or on a read
// error (errno tells which: it is set only for an error).
char *account_next_line(account_line_reader &r);

// A line's fields into a record, its strings pointing into the line
// (which is cut at the colons). False for an empty line, a comment, a
// wrong number of fields or an id that is not a 32-bit decimal number.
bool account_parse_passwd(char *line, struct passwd *pw);
// members has room for ACCOUNT_MOST_MEMBERS + 1 pointers.
bool account_parse_group(char *line, struct group *gr, char **members);

}  // namespace keel
