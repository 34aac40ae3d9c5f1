// String comparisons. Results are the difference of the unsigned bytes at
// which the walk stopped, not just its sign.

#include "internal/export.h"
#include "string/char_class.h"
#include "string/string_routines.h"

namespace keel {

int strcmp(const char *a, const char *b) {
    auto *p = reinterpret_cast<const unsigned char *>(a);
    auto *q = reinterpret_cast<const unsigned char *>(b);
    size_t i = 0;
    while (p[i] != 0 && p[i] == q[i]) ++i;
    return p[i] - q[i];
}

int strncmp(const char *a, const char *b, size_t n) {
    auto *p = reinterpret_cast<const unsigned char *>(a);
    auto *q = reinterpret_cast<const unsigned char *>(b);
    for (size_t i = 0; i < n; ++i)
        if (p[i] == 0 || p[i] != q[i]) return p[i] - q[i];
    return 0;
}

// Both strings are folded to upper case through the class table, so the
// ISO 8859-1 letters compare without regard to case as well. Folding up
// rather than down shows in the sign for the bytes between the two ASCII
// alphabets: "[" compares greater than "a".
int strcasecmp(const char *a, const char *b) {
    auto *p = reinterpret_cast<const unsigned char *>(a);
    auto *q = reinterpret_cast<const unsigned char *>(b);
    for (size_t i = 0;; ++i) {
        const int x = fold_to_upper(p[i]), y = fold_to_upper(q[i]);
        if (x == 0 || x != y) return x - y;
    }
}

int strncasecmp(const char *a, const char *b, size_t n) {
    auto *p = reinterpret_cast<const unsigned char *>(a);
    auto *q = reinterpret_cast<const unsigned char *>(b);
    for (size_t i = 0; i < n; ++i) {
        const int x = fold_to_upper(p[i]), y = fold_to_upper(q[i]);
        if (x == 0 || x != y) return x - y;
    }
    return 0;
}

}  // namespace keel

KEEL_EXPORT(strcmp)
KEEL_EXPORT(strncmp)
KEEL_EXPORT(strcasecmp)
KEEL_EXPORT(strncasecmp)
