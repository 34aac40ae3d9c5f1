// Byte-block routines: copy, move, fill, compare and search. The bulk of
// a block goes a word, or eight words (ldm/stm), at a time; the head up
// to a word boundary and the tail that does not fill a word go byte by
// byte. Short blocks skip the set-up and go byte by byte throughout.

#include "internal/export.h"
#include "string/string_routines.h"
#include "string/word_access.h"

namespace keel {

namespace {
using words::word;

// Below this many bytes the byte loops cost less than aligning.
constexpr size_t short_block = 12;
constexpr size_t block = 32;

// Copies and fills of whole 32-byte blocks, word-aligned destination
// (and source); count >= 1. Kept out of line so that short blocks do not
// pay for saving the eight registers.
#ifndef KEEL_HOST
[[gnu::noinline]] void copy_blocks_up(unsigned char *&d, const unsigned char *&s, size_t count) {
    asm volatile(
        "1: ldmia %[s]!, {r3, r4, r5, r6, r8, r9, r10, r12}\n\t"
        "stmia %[d]!, {r3, r4, r5, r6, r8, r9, r10, r12}\n\t"
        "subs %[count], %[count], #1\n\t"
        "bne 1b"
        : [d] "+r"(d), [s] "+r"(s), [count] "+r"(count)
        :
        : "r3", "r4", "r5", "r6", "r8", "r9", "r10", "r12", "cc", "memory");
}

// The same with a source off word alignment: eight single loads, which
// ARMv7 allows unaligned (ldm does not), and one store of all eight.
[[gnu::noinline]] void copy_unaligned_blocks_up(unsigned char *&d, const unsigned char *&s, size_t count) {
    asm volatile(
        "1: ldr r3, [%[s]]\n\tldr r4, [%[s], #4]\n\tldr r5, [%[s], #8]\n\t"
        "ldr r6, [%[s], #12]\n\tldr r8, [%[s], #16]\n\tldr r9, [%[s], #20]\n\t"
        "ldr r10, [%[s], #24]\n\tldr r12, [%[s], #28]\n\t"
        "adds %[s], %[s], #32\n\t"
        "stmia %[d]!, {r3, r4, r5, r6, r8, r9, r10, r12}\n\t"
        "subs %[count], %[count], #1\n\t"
        "bne 1b"
        : [d] "+r"(d), [s] "+r"(s), [count] "+r"(count)
        :
        : "r3", "r4", "r5", "r6", "r8", "r9", "r10", "r12", "cc", "memory");
}

// d and s point just past the blocks and move down.
[[gnu::noinline]] void copy_blocks_down(unsigned char *&d, const unsigned char *&s, size_t count) {
    asm volatile(
        "1: ldmdb %[s]!, {r3, r4, r5, r6, r8, r9, r10, r12}\n\t"
        "stmdb %[d]!, {r3, r4, r5, r6, r8, r9, r10, r12}\n\t"
        "subs %[count], %[count], #1\n\t"
        "bne 1b"
        : [d] "+r"(d), [s] "+r"(s), [count] "+r"(count)
        :
        : "r3", "r4", "r5", "r6", "r8", "r9", "r10", "r12", "cc", "memory");
}

[[gnu::noinline]] void fill_blocks(unsigned char *&d, word pattern, size_t count) {
    asm volatile(
        "mov r3, %[pattern]\n\tmov r4, r3\n\tmov r5, r3\n\tmov r6, r3\n\t"
        "mov r8, r3\n\tmov r9, r3\n\tmov r10, r3\n\tmov r12, r3\n"
        "1: stmia %[d]!, {r3, r4, r5, r6, r8, r9, r10, r12}\n\t"
        "subs %[count], %[count], #1\n\t"
        "bne 1b"
        : [d] "+r"(d), [count] "+r"(count)
        : [pattern] "r"(pattern)
        : "r3", "r4", "r5", "r6", "r8", "r9", "r10", "r12", "cc", "memory");
}
#else
// The host build has no ldm/stm: the same steps one word at a time, all
// eight loads before the stores as in the instruction.
void copy_blocks_up(unsigned char *&d, const unsigned char *&s, size_t count) {
    for (; count != 0; --count, d += block, s += block) {
        word w[block / sizeof(word)];
        for (size_t i = 0; i < block / sizeof(word); ++i) w[i] = words::load(s + 4 * i);
        for (size_t i = 0; i < block / sizeof(word); ++i) words::store(d + 4 * i, w[i]);
    }
}

void copy_blocks_down(unsigned char *&d, const unsigned char *&s, size_t count) {
    for (; count != 0; --count) {
        d -= block;
        s -= block;
        word w[block / sizeof(word)];
        for (size_t i = 0; i < block / sizeof(word); ++i) w[i] = words::load(s + 4 * i);
        for (size_t i = 0; i < block / sizeof(word); ++i) words::store(d + 4 * i, w[i]);
    }
}

void copy_unaligned_blocks_up(unsigned char *&d, const unsigned char *&s, size_t count) {
    for (; count != 0; --count, d += block, s += block) {
        word w[block / sizeof(word)];
        for (size_t i = 0; i < block / sizeof(word); ++i) w[i] = words::load_unaligned(s + 4 * i);
        for (size_t i = 0; i < block / sizeof(word); ++i) words::store(d + 4 * i, w[i]);
    }
}

void fill_blocks(unsigned char *&d, word pattern, size_t count) {
    for (; count != 0; --count, d += block)
        for (size_t i = 0; i < block / sizeof(word); ++i) words::store(d + 4 * i, pattern);
}
#endif

// Upward copy. With d below s (or apart from it) every word is read
// before anything at or above it is written, so the result is that of a
// byte-by-byte upward copy.
void copy_up(unsigned char *d, const unsigned char *s, size_t n) {
    if (n >= sizeof(word) && n < short_block) {
        // Whole words from both ends, overlapping in the middle, all read
        // before any is written (which keeps a copy downward over the
        // source right).
        const word first = words::load_unaligned(s);
        const word middle = words::load_unaligned(s + (n >> 1) - 2);
        const word last = words::load_unaligned(s + n - sizeof(word));
        words::store_unaligned(d, first);
        words::store_unaligned(d + (n >> 1) - 2, middle);
        words::store_unaligned(d + n - sizeof(word), last);
        return;
    }
    if (n >= short_block) {
        const size_t head = words::to_boundary(d, sizeof(word));
        n -= head;
        for (size_t i = 0; i < head; ++i) *d++ = *s++;
        if (words::aligned(s)) {
            if (n >= block) copy_blocks_up(d, s, n / block);
            n %= block;
            for (; n >= sizeof(word); n -= sizeof(word), d += sizeof(word), s += sizeof(word))
                words::store(d, words::load(s));
        } else {
            if (n >= block) copy_unaligned_blocks_up(d, s, n / block);
            n %= block;
            for (; n >= sizeof(word); n -= sizeof(word), d += sizeof(word), s += sizeof(word))
                words::store(d, words::load_unaligned(s));
        }
    }
    for (; n != 0; --n) *d++ = *s++;
}

// Downward copy from the ends, for a destination that overlaps the
// source from above.
void copy_down(unsigned char *d, const unsigned char *s, size_t n) {
    d += n;
    s += n;
    if (n >= short_block) {
        const size_t tail = reinterpret_cast<uintptr_t>(d) & (sizeof(word) - 1);
        n -= tail;
        for (size_t i = 0; i < tail; ++i) *--d = *--s;
        if (words::aligned(s)) {
            if (n >= block) copy_blocks_down(d, s, n / block);
            n %= block;
            for (; n >= sizeof(word); n -= sizeof(word)) {
                d -= sizeof(word);
                s -= sizeof(word);
                words::store(d, words::load(s));
            }
        } else {
            for (; n >= sizeof(word); n -= sizeof(word)) {
                d -= sizeof(word);
                s -= sizeof(word);
                words::store(d, words::load_unaligned(s));
            }
        }
    }
    for (; n != 0; --n) *--d = *--s;
}

// True when d lies inside the n bytes after s, past s itself.
bool overlaps_from_above(const void *d, const void *s, size_t n) {
    return reinterpret_cast<uintptr_t>(d) - reinterpret_cast<uintptr_t>(s) - 1 < n;
}
}  // namespace

void *memcpy(void *dst, const void *src, size_t n) {
    auto *d = static_cast<unsigned char *>(dst);
    auto *s = static_cast<const unsigned char *>(src);
    // Always lowest address first; callers that overlap get the upward
    // copy. A destination overlapping from above repeats the source's
    // first bytes, which only a byte at a time gives.
    if (overlaps_from_above(d, s, n)) {
        for (size_t i = 0; i < n; ++i) d[i] = s[i];
    } else {
        copy_up(d, s, n);
    }
    return dst;
}

void *memmove(void *dst, const void *src, size_t n) {
    auto *d = static_cast<unsigned char *>(dst);
    auto *s = static_cast<const unsigned char *>(src);
    // A destination below the source (or apart from it) can be filled
    // upward without overwriting bytes still to be read.
    if (!overlaps_from_above(d, s, n)) {
        copy_up(d, s, n);
    } else {
        copy_down(d, s, n);
    }
    return dst;
}

void *memset(void *s, int c, size_t n) {
    auto *d = static_cast<unsigned char *>(s);
    const auto byte = static_cast<unsigned char>(c);
    if (n >= short_block) {
        const size_t head = words::to_boundary(d, sizeof(word));
        n -= head;
        for (size_t i = 0; i < head; ++i) *d++ = byte;
        const word pattern = words::repeated(byte);
        if (n >= block) fill_blocks(d, pattern, n / block);
        n %= block;
        for (; n >= sizeof(word); n -= sizeof(word), d += sizeof(word)) words::store(d, pattern);
    }
    for (; n != 0; --n) *d++ = byte;
    return s;
}

void bzero(void *s, size_t n) { memset(s, 0, n); }

int memcmp(const void *a, const void *b, size_t n) {
    auto *p = static_cast<const unsigned char *>(a);
    auto *q = static_cast<const unsigned char *>(b);
    if (n >= short_block) {
        const size_t head = words::to_boundary(p, sizeof(word));
        for (size_t i = 0; i < head; ++i, ++p, ++q)
            if (*p != *q) return *p - *q;
        n -= head;
        // Equal words are skipped; the bytes of an unequal one are left
        // to the byte loop, which finds the first that differs.
        for (; n >= sizeof(word); n -= sizeof(word), p += sizeof(word), q += sizeof(word))
            if (words::load(p) != words::load_unaligned(q)) break;
    }
    for (; n != 0; --n, ++p, ++q)
        if (*p != *q) return *p - *q;
    return 0;
}

void *memccpy(void *dst, const void *src, int c, size_t n) {
    auto *d = static_cast<unsigned char *>(dst);
    auto *s = static_cast<const unsigned char *>(src);
    const auto stop = static_cast<unsigned char>(c);
    for (size_t i = 0; i < n; ++i) {
        d[i] = s[i];
        if (s[i] == stop) return d + i + 1;
    }
    return nullptr;
}

// Reads whole aligned words, which may run past the first match (callers
// may pass a length beyond the object when they know the byte is there).
KEEL_WHOLE_WORD_READS void *memchr(const void *s, int c, size_t n) {
    auto *p = static_cast<const unsigned char *>(s);
    const auto wanted = static_cast<unsigned char>(c);
    if (n >= short_block) {
        const size_t head = words::to_boundary(p, sizeof(word));
        for (size_t i = 0; i < head; ++i, ++p)
            if (*p == wanted) return const_cast<unsigned char *>(p);
        n -= head;
        const word pattern = words::repeated(wanted);
        for (; n >= sizeof(word); n -= sizeof(word), p += sizeof(word))
            if (words::zero_bytes(words::load_whole(p) ^ pattern) != 0) break;
    }
    for (; n != 0; --n, ++p)
        if (*p == wanted) return const_cast<unsigned char *>(p);
    return nullptr;
}

void *memrchr(const void *s, int c, size_t n) {
    auto *p = static_cast<const unsigned char *>(s);
    const auto wanted = static_cast<unsigned char>(c);
    for (size_t i = n; i != 0; --i)
        if (p[i - 1] == wanted) return const_cast<unsigned char *>(p + i - 1);
    return nullptr;
}

void exchange_bytes(void *a, void *b, size_t n) {
    auto *p = static_cast<unsigned char *>(a);
    auto *q = static_cast<unsigned char *>(b);
    for (size_t i = 0; i < n; ++i) {
        const unsigned char t = p[i];
        p[i] = q[i];
        q[i] = t;
    }
}

}  // namespace keel

KEEL_EXPORT(memcpy)
KEEL_EXPORT(memmove)
KEEL_EXPORT(memset)
KEEL_EXPORT(bzero)
KEEL_EXPORT(memcmp)
KEEL_EXPORT(memccpy)
KEEL_EXPORT(memchr)
KEEL_EXPORT(memrchr)
KEEL_EXPORT(exchange_bytes)
