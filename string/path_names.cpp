// basename and dirname in POSIX's form: they may cut trailing slashes out
// of the caller's string. Slashes run together count as one; a path of
// slashes only is "/"; a null or empty path is ".". One pass from the end
// over the path's last part, no allocation.

#include <libgen.h>

#include "internal/export.h"
#include "string/string_routines.h"

namespace keel {

namespace {
// A fresh "." on every call: the caller may write into what it gets.
char *current_directory_name() {
    static char dot[2];
    dot[0] = '.';
    dot[1] = '\0';
    return dot;
}
}  // namespace

char *basename(char *path) {
    if (path == nullptr || path[0] == '\0') return current_directory_name();
    size_t end = keel::strlen(path) - 1;
    // Trailing slashes go, except the first character: "//" becomes "/".
    while (end > 0 && path[end] == '/') path[end--] = '\0';
    size_t start = end;
    while (start > 0 && path[start - 1] != '/') --start;
    return path + start;
}

char *dirname(char *path) {
    if (path == nullptr || path[0] == '\0') return current_directory_name();
    size_t at = keel::strlen(path) - 1;
    // Over the trailing slashes, then the last name, then the slashes
    // before it; what is left is the directory.
    while (path[at] == '/') {
        if (at == 0) return path[1] = '\0', path;
        --at;
    }
    while (path[at] != '/') {
        if (at == 0) return current_directory_name();
        --at;
    }
    while (path[at] == '/') {
        if (at == 0) return path[1] = '\0', path;
        --at;
    }
    path[at + 1] = '\0';
    return path;
}

}  // namespace keel

KEEL_EXPORT(basename)
KEEL_EXPORT(dirname)
