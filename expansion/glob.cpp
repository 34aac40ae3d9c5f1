// glob: the file names that match a shell-style pattern.
//
// The pattern is walked one path component at a time, breadth first: a
// list holds every path matched so far, and each component turns it into
// the next list. A component without wildcards is appended to each path
// as it is (no directory is read for it); a component with wildcards reads
// each path's directory once and keeps the names that fnmatch accepts.
// Nothing recurses: the depth of the pattern costs list rounds, not stack,
// and {a,b} alternatives (GLOB_BRACE) are taken from an explicit stack of
// pending patterns, each alternative globbed and sorted on its own, in
// order, as the shell does.
//
// Bounds: one directory is open at a time; memory is the two path lists
// of a round and the results. Brace expansion can multiply a short
// pattern into very many (each group multiplies the count), so at most
// GLOB_BRACE_LIMIT alternatives are expanded and a pattern needing more
// fails with GLOB_NOSPACE before any directory is read.
//
// Names are sorted in byte order (strcmp), which is strcoll's order in
// every locale keel has. A directory that cannot be opened is reported to
// errfunc and, when errfunc says so or GLOB_ERR is set, ends the call with
// GLOB_ABORTED; a path that is not a directory (ENOTDIR) is simply no
// match, as a name that does not exist is for a component without
// wildcards. A pattern ending in '/' matches directories only.
#include <dirent.h>
#include <errno.h>
#include <fnmatch.h>
#include <glob.h>
#include <pwd.h>
#include <sys/stat.h>

#include "expansion/expansion.h"
#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "process/environment.h"
#include "string/sorting.h"
#include "string/string_routines.h"

namespace keel {
namespace {

constexpr size_t GLOB_BRACE_LIMIT = 4096;

// The directory and status functions in use: keel's own, or the caller's
// under GLOB_ALTDIRFUNC.
struct directory_access {
    void *(*open)(const char *);
    dirent *(*read)(void *);
    void (*close)(void *);
    int (*lstat)(const char *, struct stat *);
    int (*stat)(const char *, struct stat *);
};

void *own_open(const char *path) { return keel::opendir(path); }
dirent *own_read(void *dir) { return keel::readdir(static_cast<DIR *>(dir)); }
void own_close(void *dir) { keel::closedir(static_cast<DIR *>(dir)); }
int own_lstat(const char *path, struct stat *status) { return kernel::lstat64(path, status); }
int own_stat(const char *path, struct stat *status) { return kernel::stat64(path, status); }

using error_function = int (*)(const char *, int);

struct glob_call {
    int flags;
    error_function on_error;
    directory_access access;
    name_list found;  // names of this call, before they join the caller's
};

bool escapes(int flags) { return !(flags & GLOB_NOESCAPE); }

// Whether [begin, end) holds a wildcard: '*', '?', or a '[' that a ']'
// closes later (an unclosed '[' is an ordinary character).
bool has_wildcard(const char *begin, const char *end, int flags) {
    for (const char *p = begin; p < end; ++p) {
        if (*p == '\\' && escapes(flags) && p + 1 < end) {
            ++p;
        } else if (*p == '*' || *p == '?') {
            return true;
        } else if (*p == '[') {
            for (const char *q = p + 1; q < end; ++q)
                if (*q == ']') return true;
        }
    }
    return false;
}

// A heap copy of [begin, end), with escapes removed when remove_escapes.
char *copy_part(const char *begin, const char *end, bool remove_escapes) {
    char *copy = static_cast<char *>(keel::malloc(static_cast<size_t>(end - begin) + 1));
    if (copy == nullptr) return nullptr;
    char *out = copy;
    for (const char *p = begin; p < end; ++p) {
        if (remove_escapes && *p == '\\' && p + 1 < end) ++p;
        *out++ = *p;
    }
    *out = '\0';
    return copy;
}

// The heap string a + b + c (any may be empty).
char *join3(const char *a, size_t a_length, const char *b, size_t b_length, const char *c,
            size_t c_length) {
    char *joined = static_cast<char *>(keel::malloc(a_length + b_length + c_length + 1));
    if (joined == nullptr) return nullptr;
    keel::memcpy(joined, a, a_length);
    keel::memcpy(joined + a_length, b, b_length);
    keel::memcpy(joined + a_length + b_length, c, c_length);
    joined[a_length + b_length + c_length] = '\0';
    return joined;
}

bool is_directory(const glob_call &call, const char *path) {
    struct stat status;
    return call.access.stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

// Whether a directory entry can be a directory (its type is unknown, a
// link, or a directory), so that it is worth keeping where only
// directories will do.
bool may_be_directory(const dirent *entry) {
    return entry->d_type == DT_UNKNOWN || entry->d_type == DT_DIR || entry->d_type == DT_LNK;
}

// A directory that could not be opened: GLOB_ABORTED when the caller's
// error function or GLOB_ERR says to stop, else 0 (the path matches
// nothing).
int directory_failed(const glob_call &call, const char *path, int error) {
    if (error == ENOTDIR) return 0;
    if (call.on_error != nullptr && call.on_error(path, error) != 0) return GLOB_ABORTED;
    return call.flags & GLOB_ERR ? GLOB_ABORTED : 0;
}

// Replaces each path of `paths` by path + name + separator for every name
// of its directory that the component [begin, end) matches.
//
// GLOB_PERIOD holds for the last component only: a wildcard never leads
// through a hidden directory, nor through "." or ".." and out of the tree.
int match_component(glob_call &call, name_list &paths, const char *begin, const char *end,
                    const char *separator, size_t separator_length, bool period_allowed,
                    bool directories_only) {
    char *component = copy_part(begin, end, false);
    if (component == nullptr) return GLOB_NOSPACE;
    int match_flags = (period_allowed && (call.flags & GLOB_PERIOD) ? 0 : FNM_PERIOD) |
                      (escapes(call.flags) ? 0 : FNM_NOESCAPE);
    name_list next{};
    int result = 0;
    for (size_t i = 0; i < paths.count && result == 0; ++i) {
        const char *path = paths.names[i];
        size_t path_length = keel::strlen(path);
        // The directory is opened, and named to errfunc, without the
        // slashes that join it to the component.
        size_t name_length = path_length;
        while (name_length > 1 && path[name_length - 1] == '/') --name_length;
        const char *directory = path_length == 0 ? "." : path;
        char *where = copy_part(directory, directory + (path_length == 0 ? 1 : name_length), false);
        if (where == nullptr) {
            result = GLOB_NOSPACE;
            break;
        }
        void *dir = call.access.open(where);
        if (dir == nullptr) result = directory_failed(call, where, errno);
        keel::free(where);
        if (dir == nullptr) continue;
        while (dirent *entry = call.access.read(dir)) {
            if (keel::fnmatch(component, entry->d_name, match_flags) != 0) continue;
            if (directories_only && !may_be_directory(entry)) continue;
            char *found = join3(path, path_length, entry->d_name, keel::strlen(entry->d_name),
                                separator, separator_length);
            if (found == nullptr || !name_list_add(next, found)) {
                result = GLOB_NOSPACE;
                break;
            }
        }
        call.access.close(dir);
    }
    keel::free(component);
    name_list_clear(paths);
    if (result != 0) {
        name_list_clear(next);
        return result;
    }
    paths = next;
    return 0;
}

// Appends the literal component [begin, end) and the separator to each path.
int append_literal(const glob_call &call, name_list &paths, const char *begin, const char *end,
                   const char *separator, size_t separator_length) {
    char *literal = copy_part(begin, end, escapes(call.flags));
    if (literal == nullptr) return GLOB_NOSPACE;
    size_t literal_length = keel::strlen(literal);
    int result = 0;
    for (size_t i = 0; i < paths.count; ++i) {
        char *old = paths.names[i];
        char *longer = join3(old, keel::strlen(old), literal, literal_length, separator,
                             separator_length);
        if (longer == nullptr) {
            result = GLOB_NOSPACE;
            break;
        }
        paths.names[i] = longer;
        keel::free(old);
    }
    keel::free(literal);
    return result;
}

// The pattern with a leading ~ or ~user replaced by that home directory,
// as a heap string (*expanded null when there is nothing to replace).
// GLOB_NOMATCH for an unknown user under GLOB_TILDE_CHECK.
int expand_tilde(const glob_call &call, const char *pattern, char **expanded) {
    *expanded = nullptr;
    if (!(call.flags & (GLOB_TILDE | GLOB_TILDE_CHECK)) || pattern[0] != '~') return 0;
    const char *rest = keel::strchrnul(pattern, '/');
    const char *home = nullptr;
    if (rest == pattern + 1) {
        home = keel::getenv("HOME");
        if (home == nullptr) {
            struct passwd *user = keel::getpwuid(kernel::getuid32());
            if (user != nullptr) home = user->pw_dir;
        }
    } else {
        char *name = copy_part(pattern + 1, rest, false);
        if (name == nullptr) return GLOB_NOSPACE;
        struct passwd *user = keel::getpwnam(name);
        keel::free(name);
        if (user != nullptr) home = user->pw_dir;
    }
    if (home == nullptr) return call.flags & GLOB_TILDE_CHECK ? GLOB_NOMATCH : 0;
    *expanded = join3(home, keel::strlen(home), rest, keel::strlen(rest), "", 0);
    return *expanded == nullptr ? GLOB_NOSPACE : 0;
}

// Keeps the paths that exist (lstat, so a dangling link counts), and
// only directories when directories_only.
void keep_existing(const glob_call &call, name_list &paths, bool directories_only) {
    size_t kept = 0;
    for (size_t i = 0; i < paths.count; ++i) {
        struct stat status;
        bool keep = directories_only ? is_directory(call, paths.names[i])
                                     : call.access.lstat(paths.names[i], &status) == 0;
        if (keep)
            paths.names[kept++] = paths.names[i];
        else
            keel::free(paths.names[i]);
    }
    paths.count = kept;
}

// Globs one pattern (braces already expanded) into call.found.
int glob_one(glob_call &call, const char *pattern) {
    char *with_home;
    int result = expand_tilde(call, pattern, &with_home);
    if (result != 0) return result;
    if (with_home != nullptr) pattern = with_home;

    name_list paths{};
    const char *at = pattern;
    while (*at == '/') ++at;
    char *root = copy_part(pattern, at, false);
    if (root == nullptr || !name_list_add(paths, root)) result = GLOB_NOSPACE;

    bool only_directories = false;
    bool read_last = false;  // whether the last component came from a directory
    while (result == 0 && *at != '\0') {
        const char *end = keel::strchrnul(at, '/');
        const char *separator_end = end;
        while (*separator_end == '/') ++separator_end;
        bool last = *separator_end == '\0';
        // A component that is followed by more, or by a trailing '/',
        // must name a directory.
        bool directory_needed = !last || separator_end != end;
        if (last) only_directories = directory_needed || (call.flags & GLOB_ONLYDIR);
        // Slashes between components are kept as written; a run of them
        // at the end becomes one.
        size_t separator_length = last && separator_end != end ? 1 : static_cast<size_t>(separator_end - end);
        if (has_wildcard(at, end, call.flags)) {
            call.flags |= GLOB_MAGCHAR;
            result = match_component(call, paths, at, end, end, separator_length, last,
                                     directory_needed || only_directories);
            read_last = last;
        } else {
            result = append_literal(call, paths, at, end, end, separator_length);
        }
        at = separator_end;
    }
    if (result == 0) {
        if (*pattern == '\0')
            name_list_clear(paths);  // the empty pattern names no file
        else if (!read_last || only_directories)
            keep_existing(call, paths, only_directories);
        for (size_t i = 0; i < paths.count && (call.flags & GLOB_MARK); ++i) {
            char *path = paths.names[i];
            size_t length = keel::strlen(path);
            if ((length == 0 || path[length - 1] != '/') && is_directory(call, path)) {
                char *marked = join3(path, length, "/", 1, "", 0);
                if (marked == nullptr) {
                    result = GLOB_NOSPACE;
                    break;
                }
                keel::free(path);
                paths.names[i] = marked;
            }
        }
        // Sorted as marked, so "a/" follows "a-b" as the caller will see them.
        if (!(call.flags & GLOB_NOSORT)) name_list_sort(paths);
        for (size_t i = 0; i < paths.count && result == 0; ++i) {
            if (!name_list_add(call.found, paths.names[i])) result = GLOB_NOSPACE;
            paths.names[i] = nullptr;
        }
    }
    name_list_clear(paths);
    keel::free(with_home);
    return result;
}

// Whether GLOB_NOMAGIC may return the pattern as it is: a name with no
// character that glob would treat specially ('*', '?', '[', or '\' that
// escapes). The empty pattern names nothing.
bool plain_name(const char *pattern, int flags) {
    if (*pattern == '\0') return false;
    for (const char *p = pattern; *p != '\0'; ++p)
        if (*p == '*' || *p == '?' || *p == '[' || (*p == '\\' && escapes(flags))) return false;
    return true;
}

// The '}' that closes the '{' at open, or null; nested groups count.
const char *closing_brace(const char *open, int flags) {
    int depth = 0;
    for (const char *p = open; *p != '\0'; ++p) {
        if (*p == '\\' && escapes(flags) && p[1] != '\0') {
            ++p;
        } else if (*p == '{') {
            ++depth;
        } else if (*p == '}' && --depth == 0) {
            return p;
        }
    }
    return nullptr;
}

// The first '{' that a '}' closes, or null.
const char *first_group(const char *pattern, int flags, const char **close) {
    for (const char *p = pattern; *p != '\0'; ++p) {
        if (*p == '\\' && escapes(flags) && p[1] != '\0') {
            ++p;
        } else if (*p == '{') {
            *close = closing_brace(p, flags);
            if (*close != nullptr) return p;
        }
    }
    return nullptr;
}

// Expands the {a,b} groups of pattern into `out`, in the order the shell
// gives them (the first group's alternatives outermost), without recursion:
// pending holds the patterns still to expand, last on top.
int expand_braces(const char *pattern, int flags, name_list &out) {
    name_list pending{};
    char *first = copy_part(pattern, pattern + keel::strlen(pattern), false);
    if (first == nullptr || !name_list_add(pending, first)) return GLOB_NOSPACE;
    int result = 0;
    while (pending.count > 0 && result == 0) {
        char *current = pending.names[--pending.count];
        const char *close;
        const char *open = first_group(current, flags, &close);
        if (open == nullptr) {
            if (!name_list_add(out, current)) result = GLOB_NOSPACE;
            continue;
        }
        // Each alternative in turn, then moved to pending last first, so
        // that the first is expanded next.
        name_list alternatives{};
        const char *start = open + 1;
        int depth = 0;
        for (const char *p = open + 1; p <= close && result == 0; ++p) {
            if (*p == '\\' && escapes(flags) && p + 1 < close) {
                ++p;
                continue;
            }
            if (*p == '{') ++depth;
            if (*p == '}' && p != close) --depth;
            if ((*p != ',' || depth != 0) && p != close) continue;
            char *expanded = join3(current, static_cast<size_t>(open - current), start,
                                   static_cast<size_t>(p - start), close + 1,
                                   keel::strlen(close + 1));
            if (expanded == nullptr || !name_list_add(alternatives, expanded)) result = GLOB_NOSPACE;
            start = p + 1;
        }
        if (pending.count + alternatives.count + out.count > GLOB_BRACE_LIMIT) result = GLOB_NOSPACE;
        while (result == 0 && alternatives.count > 0)
            if (!name_list_add(pending, alternatives.names[--alternatives.count]))
                result = GLOB_NOSPACE;
        name_list_clear(alternatives);
        keel::free(current);
    }
    name_list_clear(pending);
    return result;
}

}  // namespace

int glob(const char *pattern, int flags, int (*errfunc)(const char *path, int error),
         glob_t *pglob) {
    glob_call call{};
    call.flags = flags & ~GLOB_MAGCHAR;
    call.on_error = errfunc;
    if (flags & GLOB_ALTDIRFUNC) {
        call.access = {pglob->gl_opendir, pglob->gl_readdir, pglob->gl_closedir, pglob->gl_lstat,
                       pglob->gl_stat};
    } else {
        call.access = {own_open, own_read, own_close, own_lstat, own_stat};
    }
    if (!(flags & GLOB_APPEND)) {
        pglob->gl_pathc = 0;
        pglob->gl_pathv = nullptr;
        if (!(flags & GLOB_DOOFFS)) pglob->gl_offs = 0;
    }

    name_list patterns{};
    int result;
    if (flags & GLOB_BRACE) {
        result = expand_braces(pattern, flags, patterns);
    } else {
        char *only = copy_part(pattern, pattern + keel::strlen(pattern), false);
        result = only != nullptr && name_list_add(patterns, only) ? 0 : GLOB_NOSPACE;
    }
    for (size_t i = 0; i < patterns.count && result == 0; ++i)
        result = glob_one(call, patterns.names[i]);
    name_list_clear(patterns);

    if (result == 0 && call.found.count == 0) {
        if ((flags & GLOB_NOCHECK) || ((flags & GLOB_NOMAGIC) && plain_name(pattern, flags))) {
            char *itself = copy_part(pattern, pattern + keel::strlen(pattern), false);
            if (itself == nullptr || !name_list_add(call.found, itself)) result = GLOB_NOSPACE;
        } else {
            result = GLOB_NOMATCH;
        }
    }
    if (result == 0 && !result_append(&pglob->gl_pathv, &pglob->gl_pathc, pglob->gl_offs, call.found))
        result = GLOB_NOSPACE;
    pglob->gl_flags = call.flags;
    name_list_clear(call.found);
    return result;
}

void globfree(glob_t *pglob) { result_free(&pglob->gl_pathv, &pglob->gl_pathc, pglob->gl_offs); }

}  // namespace keel

KEEL_EXPORT(glob)
KEEL_EXPORT(globfree)
