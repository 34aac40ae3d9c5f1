// Account lines: one record a line ("name:password:uid:gid:gecos:home:shell"
// and "name:password:gid:member,member,..."), read through a descriptor
// into a buffer of ACCOUNT_LINE_ROOM bytes. A line that does not fit in it
// with its newline is passed over to its end, so the next line is read
// whole; the bytes of the file are read once, in blocks.

#include "services/account_lines.h"

#include <stdint.h>

#include "internal/kernel_calls.h"
#include "string/string_routines.h"

namespace keel {

void account_reader_start(account_line_reader &r, int fd) {
    r.fd = fd;
    r.start = r.end = 0;
    r.skipping = false;
}

char *account_next_line(account_line_reader &r) {
    for (;;) {
        char *newline = static_cast<char *>(memchr(r.buf + r.start, '\n', r.end - r.start));
        if (newline != nullptr) {
            char *line = r.buf + r.start;
            *newline = 0;
            r.start = static_cast<size_t>(newline - r.buf) + 1;
            if (r.skipping) {  // the tail of an overlong line
                r.skipping = false;
                continue;
            }
            return line;
        }
        if (r.start > 0) {
            memmove(r.buf, r.buf + r.start, r.end - r.start);
            r.end -= r.start;
            r.start = 0;
        }
        // A full buffer without a newline: the line has no room for one.
        if (r.end == sizeof r.buf) {
            r.skipping = true;
            r.end = 0;
        }
        ssize_t got = kernel::read(r.fd, r.buf + r.end, sizeof r.buf - r.end);
        if (got < 0) return nullptr;
        if (got == 0) {
            // A last line without a newline still counts; the buffer is
            // never full here, so its terminator fits.
            if (r.end == 0 || r.skipping) return nullptr;
            r.buf[r.end] = 0;
            r.start = r.end = 0;
            return r.buf;
        }
        r.end += static_cast<size_t>(got);
    }
}

namespace {
// Splits line at ':' into exactly count fields; false for any other count.
bool split_fields(char *line, char **fields, int count) {
    if (*line == 0 || *line == '#') return false;
    int n = 0;
    fields[n++] = line;
    for (char *p = line; *p != 0; ++p) {
        if (*p != ':') continue;
        if (n == count) return false;
        *p = 0;
        fields[n++] = p + 1;
    }
    return n == count;
}

// A decimal id of 32 bits; false for anything else.
bool parse_id(const char *text, unsigned *id) {
    if (*text == 0) return false;
    uint64_t value = 0;
    for (; *text != 0; ++text) {
        if (*text < '0' || *text > '9') return false;
        value = value * 10 + static_cast<unsigned>(*text - '0');
        if (value > UINT32_MAX) return false;
    }
    *id = static_cast<unsigned>(value);
    return true;
}
}  // namespace

bool account_parse_passwd(char *line, struct passwd *pw) {
    char *f[7];
    if (!split_fields(line, f, 7)) return false;
    if (!parse_id(f[2], &pw->pw_uid) || !parse_id(f[3], &pw->pw_gid)) return false;
    pw->pw_name = f[0];
    pw->pw_passwd = f[1];
    pw->pw_gecos = f[4];
    pw->pw_dir = f[5];
    pw->pw_shell = f[6];
    return true;
}

bool account_parse_group(char *line, struct group *gr, char **members) {
    char *f[4];
    if (!split_fields(line, f, 4)) return false;
    if (!parse_id(f[2], &gr->gr_gid)) return false;
    gr->gr_name = f[0];
    gr->gr_passwd = f[1];
    size_t n = 0;
    char *p = f[3];
    while (*p != 0 && n < ACCOUNT_MOST_MEMBERS) {
        members[n++] = p;
        p = strchrnul(p, ',');
        if (*p == ',') *p++ = 0;
    }
    members[n] = nullptr;
    gr->gr_mem = members;
    return true;
}

}  // namespace keel
