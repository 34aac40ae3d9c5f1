// Account lookups: users from /etc/passwd, groups from /etc/group, one
// record a line ("name:password:uid:gid:gecos:home:shell" and
// "name:password:gid:member,member,..."). Files are read through a
// descriptor and a line buffer of their own, not through streams
// (account_lines.cpp). A line too long for the buffer, a comment, or a
// line without the right fields is passed over. When a file cannot be
// opened at all (a small system without one), the built-in "root" entry
// with id 0 answers instead.
//
// The plain lookups return records in static storage that the next lookup
// of the same kind overwrites; the _r forms copy the line into the
// caller's buffer.

#include <errno.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <stdint.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "services/account_lines.h"
#include "string/string_routines.h"
#include "syscalls/wrappers.h"

namespace keel {
namespace {
constexpr size_t line_room = ACCOUNT_LINE_ROOM;
constexpr size_t most_members = ACCOUNT_MOST_MEMBERS;

// The built-in entries: read-only, so a client that writes to one faults
// instead of changing what the next lookup returns. The password fields
// say "x", the usual mark for "kept elsewhere".
constexpr const char *ROOT_NAME = "root";
constexpr char *const root_group_members[1] = {nullptr};
constexpr struct passwd root_passwd = {
    const_cast<char *>(ROOT_NAME), const_cast<char *>("x"), 0, 0,
    const_cast<char *>("root"),    const_cast<char *>("/"),  const_cast<char *>("/bin/sh"),
};
constexpr struct group root_group = {
    const_cast<char *>(ROOT_NAME), const_cast<char *>("x"), 0,
    const_cast<char **>(root_group_members),
};

using line_reader = account_line_reader;

bool reader_open(line_reader &r, const char *path) {
    account_reader_start(r, keel::open(path, O_RDONLY | O_CLOEXEC));
    return r.fd >= 0;
}

void reader_close(line_reader &r) {
    if (r.fd >= 0) kernel::close(r.fd);
    r.fd = -1;
}

// What a lookup asks for: a name, or an id when name is null.
struct account_key {
    const char *name;
    unsigned id;
};

bool passwd_matches(const struct passwd *pw, account_key key) {
    return key.name != nullptr ? strcmp(pw->pw_name, key.name) == 0 : pw->pw_uid == key.id;
}

bool group_matches(const struct group *gr, account_key key) {
    return key.name != nullptr ? strcmp(gr->gr_name, key.name) == 0 : gr->gr_gid == key.id;
}

bool builtin_matches(account_key key) {
    return key.name != nullptr ? strcmp(key.name, ROOT_NAME) == 0 : key.id == 0;
}

// The outcome of searching a file.
enum class search { found, absent, no_file, failed };

// Looks for key in path; a found line is left in `line` (room line_room)
// and parsed into the record by parse.
template <class Parse, class Matches>
search search_file(const char *path, char *line, Parse parse, Matches matches) {
    line_reader reader;
    int saved = errno;
    if (!reader_open(reader, path)) {
        errno = saved;
        return search::no_file;
    }
    search outcome = search::absent;
    errno = 0;
    for (char *text; (text = account_next_line(reader)) != nullptr;) {
        size_t length = strlen(text);
        memcpy(line, text, length + 1);
        if (parse(line) && matches()) {
            outcome = search::found;
            break;
        }
    }
    if (outcome == search::absent && errno != 0) outcome = search::failed;
    if (outcome != search::failed) errno = saved;
    reader_close(reader);
    return outcome;
}

constinit struct passwd found_passwd = {};
constinit char passwd_line[line_room] = {};
constinit struct group found_group = {};
constinit char group_line[line_room] = {};
constinit char *group_members[most_members + 1] = {};

struct passwd *lookup_passwd(account_key key) {
    search s = search_file(
        "/etc/passwd", passwd_line,
        [](char *line) { return account_parse_passwd(line, &found_passwd); },
        [&] { return passwd_matches(&found_passwd, key); });
    if (s == search::found) return &found_passwd;
    if (s == search::no_file && builtin_matches(key))
        return const_cast<struct passwd *>(&root_passwd);
    if (s != search::failed) errno = ENOENT;
    return nullptr;
}

struct group *lookup_group(account_key key) {
    search s = search_file(
        "/etc/group", group_line,
        [](char *line) { return account_parse_group(line, &found_group, group_members); },
        [&] { return group_matches(&found_group, key); });
    if (s == search::found) return &found_group;
    if (s == search::no_file && builtin_matches(key))
        return const_cast<struct group *>(&root_group);
    if (s != search::failed) errno = ENOENT;
    return nullptr;
}

// The _r forms: the record's strings (and a group's member list) go into
// the caller's buffer. 0 with *result null when there is no such entry;
// ERANGE when the buffer is too small.

// After the search: a read error's number (errno put back as it was), or
// 0 with *source the record to copy, null when there is none.
template <class Record>
int settle(search s, int saved, account_key key, const Record *found, const Record *builtin,
           const Record **source) {
    *source = nullptr;
    if (s == search::failed) {
        int error = errno;
        errno = saved;
        return error;
    }
    if (s == search::found) *source = found;
    if (s == search::no_file && builtin_matches(key)) *source = builtin;
    return 0;
}

int lookup_passwd_r(account_key key, struct passwd *pw, char *buf, size_t size,
                    struct passwd **result) {
    *result = nullptr;
    char line[line_room];
    struct passwd found;
    int saved = errno;
    search s = search_file(
        "/etc/passwd", line, [&](char *text) { return account_parse_passwd(text, &found); },
        [&] { return passwd_matches(&found, key); });
    const struct passwd *source;
    if (int error = settle(s, saved, key, &found, &root_passwd, &source)) return error;
    if (source == nullptr) return 0;
    // The strings one after another in buf, each with its terminator.
    const char *parts[5] = {source->pw_name, source->pw_passwd, source->pw_gecos,
                            source->pw_dir, source->pw_shell};
    char *places[5];
    size_t used = 0;
    for (int i = 0; i < 5; ++i) {
        size_t length = strlen(parts[i]) + 1;
        if (used + length > size) return ERANGE;
        places[i] = static_cast<char *>(memcpy(buf + used, parts[i], length));
        used += length;
    }
    *pw = {places[0], places[1], source->pw_uid, source->pw_gid, places[2], places[3], places[4]};
    *result = pw;
    return 0;
}

int lookup_group_r(account_key key, struct group *gr, char *buf, size_t size,
                   struct group **result) {
    *result = nullptr;
    char line[line_room];
    struct group found;
    char *members[most_members + 1];
    int saved = errno;
    search s = search_file(
        "/etc/group", line, [&](char *text) { return account_parse_group(text, &found, members); },
        [&] { return group_matches(&found, key); });
    const struct group *source;
    if (int error = settle(s, saved, key, &found, &root_group, &source)) return error;
    if (source == nullptr) return 0;
    // The member pointers first (aligned), then the strings.
    size_t count = 0;
    while (source->gr_mem[count] != nullptr) ++count;
    size_t align = (alignof(char *) - reinterpret_cast<uintptr_t>(buf) % alignof(char *)) %
                   alignof(char *);
    size_t pointers = align + (count + 1) * sizeof(char *);
    if (pointers > size) return ERANGE;
    char **list = reinterpret_cast<char **>(buf + align);
    size_t used = pointers;
    auto place = [&](const char *text) -> char * {
        size_t length = strlen(text) + 1;
        if (used + length > size) return nullptr;
        char *at = static_cast<char *>(memcpy(buf + used, text, length));
        used += length;
        return at;
    };
    char *name = place(source->gr_name);
    char *password = place(source->gr_passwd);
    if (name == nullptr || password == nullptr) return ERANGE;
    for (size_t i = 0; i < count; ++i)
        if ((list[i] = place(source->gr_mem[i])) == nullptr) return ERANGE;
    list[count] = nullptr;
    *gr = {name, password, source->gr_gid, list};
    *result = gr;
    return 0;
}

// The enumeration state of getpwent and getgrent: the open file, or the
// built-in entry when there is no file. All zero until the first call.
struct enumeration {
    line_reader reader;  // open while started and not builtin
    bool started;
    bool builtin;        // no file: the built-in entry is next, or was given
    bool builtin_given;
};
constinit enumeration users = {};
constinit enumeration groups = {};

void enumeration_end(enumeration &e) {
    if (e.started && !e.builtin) reader_close(e.reader);
    e.started = false;
}

// The next line of the enumeration; null at its end. `builtin` is set
// when the built-in entry is to be given instead.
char *enumeration_next(enumeration &e, const char *path, bool *builtin) {
    *builtin = false;
    if (!e.started) {
        e.started = true;
        e.builtin = !reader_open(e.reader, path);
        e.builtin_given = false;
    }
    if (e.builtin) {
        if (e.builtin_given) return nullptr;
        e.builtin_given = true;
        *builtin = true;
        return nullptr;
    }
    return account_next_line(e.reader);
}
}  // namespace

struct passwd *getpwnam(const char *name) {
    if (name == nullptr) {
        errno = ENOENT;
        return nullptr;
    }
    return lookup_passwd({name, 0});
}

struct passwd *getpwuid(uid_t uid) { return lookup_passwd({nullptr, uid}); }

struct group *getgrnam(const char *name) {
    if (name == nullptr) {
        errno = ENOENT;
        return nullptr;
    }
    return lookup_group({name, 0});
}

struct group *getgrgid(gid_t gid) { return lookup_group({nullptr, gid}); }

int getpwnam_r(const char *name, struct passwd *pw, char *buf, size_t size,
               struct passwd **result) {
    if (name == nullptr) {
        *result = nullptr;
        return 0;
    }
    return lookup_passwd_r({name, 0}, pw, buf, size, result);
}

int getpwuid_r(uid_t uid, struct passwd *pw, char *buf, size_t size, struct passwd **result) {
    return lookup_passwd_r({nullptr, uid}, pw, buf, size, result);
}

int getgrnam_r(const char *name, struct group *gr, char *buf, size_t size,
               struct group **result) {
    if (name == nullptr) {
        *result = nullptr;
        return 0;
    }
    return lookup_group_r({name, 0}, gr, buf, size, result);
}

int getgrgid_r(gid_t gid, struct group *gr, char *buf, size_t size, struct group **result) {
    return lookup_group_r({nullptr, gid}, gr, buf, size, result);
}

struct passwd *getpwent() {
    bool builtin;
    for (char *text; (text = enumeration_next(users, "/etc/passwd", &builtin)) != nullptr;) {
        memcpy(passwd_line, text, strlen(text) + 1);
        if (account_parse_passwd(passwd_line, &found_passwd)) return &found_passwd;
    }
    return builtin ? const_cast<struct passwd *>(&root_passwd) : nullptr;
}

void setpwent() { enumeration_end(users); }
void endpwent() { enumeration_end(users); }

struct group *getgrent() {
    bool builtin;
    for (char *text; (text = enumeration_next(groups, "/etc/group", &builtin)) != nullptr;) {
        memcpy(group_line, text, strlen(text) + 1);
        if (account_parse_group(group_line, &found_group, group_members)) return &found_group;
    }
    return builtin ? const_cast<struct group *>(&root_group) : nullptr;
}

void setgrent() { enumeration_end(groups); }
void endgrent() { enumeration_end(groups); }

}  // namespace keel

KEEL_EXPORT(getpwnam)
KEEL_EXPORT(getpwuid)
KEEL_EXPORT(getgrnam)
KEEL_EXPORT(getgrgid)
KEEL_EXPORT(getpwnam_r)
KEEL_EXPORT(getpwuid_r)
KEEL_EXPORT(getgrnam_r)
KEEL_EXPORT(getgrgid_r)
KEEL_EXPORT(getpwent)
KEEL_EXPORT(setpwent)
KEEL_EXPORT(endpwent)
KEEL_EXPORT(getgrent)
KEEL_EXPORT(setgrent)
KEEL_EXPORT(endgrent)
