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

namespace {
inline bool is_decimal_digit(unsigned char c) { return static_cast<unsigned>(c - '0') < 10u; }

// Where the first difference falls within a run of digits, what the equal
// digits before it were.
enum class digit_run { none, integer, zeros, fraction };
}  // namespace

// Version order: the strings compare as strcmp does up to their first
// difference; a run of digits around that place compares by value, and a
// run that begins with zeros reads as a fraction (after a decimal point),
// so more leading zeros sort first: 000 < 00 < 01 < 010 < 09 < 0 < 1 < 9
// < 10. The sign is the order; its value otherwise a byte difference.
int strverscmp(const char *a, const char *b) {
    auto *p = reinterpret_cast<const unsigned char *>(a);
    auto *q = reinterpret_cast<const unsigned char *>(b);
    size_t i = 0;
    while (p[i] == q[i]) {
        if (p[i] == 0) return 0;
        ++i;
    }
    size_t run_start = i;
    while (run_start > 0 && is_decimal_digit(p[run_start - 1])) --run_start;
    digit_run run = digit_run::none;
    if (run_start < i) {
        run = p[run_start] != '0' ? digit_run::integer : digit_run::zeros;
        for (size_t k = run_start; k < i && run == digit_run::zeros; ++k)
            if (p[k] != '0') run = digit_run::fraction;
    }
    const bool digit_a = is_decimal_digit(p[i]), digit_b = is_decimal_digit(q[i]);
    const int byte_order = p[i] - q[i];
    switch (run) {
    case digit_run::none:
        // Two whole numbers starting here, neither with a leading zero.
        if (!(digit_a && digit_b && p[i] != '0' && q[i] != '0')) return byte_order;
        break;
    case digit_run::integer:
        if (!digit_a && !digit_b) return byte_order;
        break;
    case digit_run::zeros:
        // Only zeros so far: the run with more of them is the smaller.
        if (digit_a != digit_b) return digit_a ? -1 : 1;
        return byte_order;
    case digit_run::fraction: return byte_order;
    }
    // Whole numbers of the same leading part: the longer run is greater,
    // and runs of one length compare at their first difference.
    for (size_t k = i;; ++k) {
        const bool more_a = is_decimal_digit(p[k]), more_b = is_decimal_digit(q[k]);
        if (more_a != more_b) return more_a ? 1 : -1;
        if (!more_a) return byte_order;
    }
}

}  // namespace keel

KEEL_EXPORT(strcmp)
KEEL_EXPORT(strncmp)
KEEL_EXPORT(strcasecmp)
KEEL_EXPORT(strncasecmp)
KEEL_EXPORT(strverscmp)
