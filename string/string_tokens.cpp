// Splitting strings into tokens. strsep hands out every field, empty ones
// included; strtok_r is strsep with the empty fields skipped.

#include "internal/export.h"
#include "string/string_routines.h"

namespace keel {
namespace {
// strtok's position in its string; null until the first call with a
// string and again once the last token has been handed out.
constinit char *strtok_save = nullptr;
}  // namespace

char *strsep(char **cursor, const char *delim) {
    char *token = *cursor;
    if (token == nullptr) return nullptr;
    char *end = strpbrk(token, delim);
    if (end != nullptr) {
        *end = 0;
        *cursor = end + 1;
    } else {
        *cursor = nullptr;
    }
    return token;
}

char *strtok_r(char *s, const char *delim, char **save) {
    if (s != nullptr) *save = s;
    for (;;) {
        char *token = strsep(save, delim);
        if (token == nullptr || *token != 0) return token;
    }
}

char *strtok(char *s, const char *delim) { return strtok_r(s, delim, &strtok_save); }

}  // namespace keel

KEEL_EXPORT(strsep)
KEEL_EXPORT(strtok_r)
KEEL_EXPORT(strtok)
