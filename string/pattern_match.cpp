// fnmatch: shell-style wildcards, byte by byte (unsigned, case-sensitive),
// backtracking over '*' by recursion, one level per star.
//
// Two rules are checked before any wildcard is looked at, so that no
// wildcard can stand for the bytes they protect: under FNM_PATHNAME a '/'
// of the string must meet a literal '/', and under FNM_PERIOD the
// periods (and, with FNM_PATHNAME, slashes) that open the string must
// meet literal periods. The period rule lapses at the first other byte.
#include <fnmatch.h>

#include "internal/export.h"
#include "string/sorting.h"

namespace keel {
namespace {

// Matches the set that opens at pattern (just after its '['), against
// byte c. Returns the pattern position after the closing ']' when the set
// accepts c, null when it does not or when the pattern ends inside it.
const unsigned char *match_set(const unsigned char *pattern, unsigned char c) {
    bool negated = false;
    if (*pattern == '!') {
        negated = true;
        ++pattern;
    }
    bool held = false;
    for (;;) {
        const unsigned char first = *pattern;
        if (first == '\0') return nullptr;  // interrupted set: never a match
        if (first == ']') break;
        unsigned char last = first;
        if (pattern[1] == '-' && pattern[2] != '\0') {
            // The byte after '-' is always the upper end, even ']'.
            last = pattern[2];
            pattern += 3;
        } else {
            ++pattern;
        }
        if (c >= first && c <= last) {
            if (negated) return nullptr;
            held = true;
        }
    }
    return held != negated ? pattern + 1 : nullptr;
}

bool match_here(const unsigned char *p, const unsigned char *s, int flags) {
    for (;;) {
        if ((flags & FNM_PATHNAME) && *s == '/') {
            // A '*' may match nothing right before the '/', but no
            // wildcard can match the '/' itself.
            while (*p == '*') ++p;
            if (*p != '/') return false;
            ++p;
            ++s;
            continue;
        }
        if ((flags & FNM_PERIOD) && *s == '.') {
            if (*p != '.') return false;
            ++p;
            ++s;
            continue;
        }
        flags &= ~FNM_PERIOD;

        if (*p == '\\' && !(flags & FNM_NOESCAPE)) {
            if (p[1] == '\0' || p[1] != *s) return false;
            p += 2;
            ++s;
            continue;
        }
        if (*s == '\0') {
            while (*p == '*') ++p;
            return *p == '\0';
        }
        if (*p == '*') {
            // A run of '*' matches what one does; trying each of them in
            // turn would only multiply the work.
            while (p[1] == '*') ++p;
            // Try the rest of the pattern at every place the star could
            // stop. Recursing once per star (not once per byte it takes)
            // keeps the stack flat for long strings. The star never takes
            // a '/' under FNM_PATHNAME: the rest of the pattern meets it.
            for (;;) {
                if (match_here(p + 1, s, flags)) return true;
                if (*s == '\0' || ((flags & FNM_PATHNAME) && *s == '/')) return false;
                ++s;
            }
        }
        if (*p == '[') {
            p = match_set(p + 1, *s);
            if (p == nullptr) return false;
            ++s;
            continue;
        }
        if (*p == '\0') return false;
        if (*p != '?' && *p != *s) return false;
        ++p;
        ++s;
    }
}

}  // namespace

int fnmatch(const char *pattern, const char *string, int flags) {
    return match_here(reinterpret_cast<const unsigned char *>(pattern),
                      reinterpret_cast<const unsigned char *>(string), flags)
               ? 0
               : FNM_NOMATCH;
}

}  // namespace keel

KEEL_EXPORT(fnmatch)
