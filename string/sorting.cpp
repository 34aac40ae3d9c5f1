// qsort is a comb sort: in place, no recursion, no extra memory, one
// linear sweep per pass. Not stable.
#include "internal/export.h"
#include "string/sorting.h"
#include "string/string_routines.h"
#include "string/word_access.h"

namespace keel {
namespace {

// gap × 10 / 13, truncated, without forming gap × 10 (which would wrap for
// gaps beyond 2^32 / 10): with gap = 13q + r the quotient is 10q + 10r/13.
size_t sort_shrink_gap(size_t gap) {
    const size_t q = gap / 13;
    const size_t r = gap - q * 13;
    size_t next = q * 10 + r * 10 / 13;
    // Gaps 9 and 10 leave more work for the later passes than 11 does.
    if (next == 9 || next == 10) next = 11;
    if (next == 0) next = 1;
    return next;
}

// Exchanges two elements of n bytes, a nonzero multiple of the word, at
// word-aligned addresses: what exchange_bytes does, a word a step. Out of
// line, which keeps the sort's loop around the comparisons tight.
[[gnu::noinline]] void exchange_words(void *a, void *b, size_t n) {
    auto *p = static_cast<unsigned char *>(a);
    auto *q = static_cast<unsigned char *>(b);
    unsigned char *const stop = p + n;
    do {
        const words::word t = words::load(p);
        words::store(p, words::load(q));
        words::store(q, t);
        p += sizeof(words::word);
        q += sizeof(words::word);
    } while (p != stop);
}

}  // namespace

void qsort(void *base, size_t count, size_t size, sort_compare_function compar) {
    if (count == 0) return;
    auto *bytes = static_cast<unsigned char *>(base);
    // Two elements never overlap, so whole-word elements at a word-aligned
    // base (ints, pointers, most records) can be exchanged a word at a
    // time; the rest go through the byte loop.
    const bool in_words = size != 0 && size % sizeof(words::word) == 0 && words::aligned(base);
    size_t gap = count;
    bool swapped;
    do {
        gap = sort_shrink_gap(gap);
        swapped = false;
        const size_t distance = gap * size;
        unsigned char *low = bytes;
        for (size_t pairs = count - gap; pairs != 0; --pairs, low += size) {
            unsigned char *const high = low + distance;
            if (compar(low, high) > 0) {
                if (in_words) exchange_words(low, high, size);
                else exchange_bytes(low, high, size);
                swapped = true;
            }
        }
    } while (gap > 1 || swapped);
}

void *bsearch(const void *key, const void *base, size_t count, size_t size,
              sort_compare_function compar) {
    auto *low = static_cast<const unsigned char *>(base);
    while (count != 0) {
        const size_t half = count / 2;
        const unsigned char *element = low + half * size;
        const int c = compar(key, element);
        if (c == 0) return const_cast<unsigned char *>(element);
        if (c > 0) {
            low = element + size;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return nullptr;
}

}  // namespace keel

KEEL_EXPORT(qsort)
KEEL_EXPORT(bsearch)
