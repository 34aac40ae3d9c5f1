// String comparisons. Results are the difference of the unsigned bytes at
// which the walk stopped, not just its sign.

#include "internal/export.h"
#include "string/char_class.h"
#include "string/string_routines.h"
#include "string/word_access.h"

namespace keel {

// Strings at the same offset from a word boundary are compared a word at
// a time; the first word where they part or the first string ends gives
// the answer from its lowest such byte. Differently placed strings go byte
// by byte.
KEEL_WHOLE_WORD_READS int strcmp(const char *a, const char *b) {
    auto *p = reinterpret_cast<const unsigned char *>(a);
    auto *q = reinterpret_cast<const unsigned char *>(b);
    if (((reinterpret_cast<uintptr_t>(p) ^ reinterpret_cast<uintptr_t>(q)) & 3) == 0) {
        for (; !words::aligned(p); ++p, ++q)
            if (*p == 0 || *p != *q) return *p - *q;
        for (;; p += sizeof(words::word), q += sizeof(words::word)) {
            const words::word w = words::load_whole(p), v = words::load_whole(q);
            // The lowest mark is a true end of a or a byte that differs.
            const words::word stop = words::zero_bytes(w) | words::nonzero_bytes(w ^ v);
            if (stop != 0) {
                const unsigned shift = static_cast<unsigned>(__builtin_ctz(stop)) & ~7u;
                return static_cast<int>((w >> shift) & 0xFF) - static_cast<int>((v >> shift) & 0xFF);
            }
        }
    }
    while (*p != 0 && *p == *q) ++p, ++q;
    return *p - *q;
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
