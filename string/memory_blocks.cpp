// Byte-block routines: copy, move, fill, compare and search. The bulk of
// a block goes a word, or 64 bytes through the VFP registers, at a time;
// the head up to a word boundary and the tail that does not fill a word
// go byte by byte. Short blocks skip the set-up and go byte by byte
// throughout.

#include "internal/export.h"
#include "string/string_routines.h"
#include "string/word_access.h"

namespace keel {

namespace {
using words::word;

// Below this many bytes the byte loops cost less than aligning.
constexpr size_t short_block = 12;
constexpr size_t block = 32;

// Bulk copies and fills between word-aligned addresses go through the
// VFP registers d0-d7, 64 bytes a transfer (the hard-float ABI gives every
// process d0-d15, and d0-d7 need not be preserved across a call). Each
// step moves its bytes all in before it moves them all out, never more
// than 64 at once, so an upward copy to a lower address (or a downward
// one to a higher address) over its own source stays right. The bulk
// goes 256 bytes a loop, then 64 at a time. Upward copies and fills then
// take the rest in steps of 32, 16 and 8 bytes as the count's bits say,
// leaving count % 8 bytes to the caller; the rarer downward copy leaves
// count % 64. VLDM/VSTM fault off word alignment, hence aligned only.
#ifndef KEEL_HOST
// After the 256-byte loop n is the rest less 256 and after the 64-byte
// one the rest less 64 (negative): the low six bits stay the rest's.
#define KEEL_BLOCK_STEPS(STEP, SMALL_STEPS)                                      \
    "subs %[n], %[n], #256\n\t"                                                  \
    "blo 2f\n"                                                                   \
    "1: " STEP("{d0-d7}") STEP("{d0-d7}") STEP("{d0-d7}") STEP("{d0-d7}")        \
    "subs %[n], %[n], #256\n\t"                                                  \
    "bhs 1b\n"                                                                   \
    "2: adds %[n], %[n], #192\n\t"                                               \
    "bmi 4f\n"                                                                   \
    "3: " STEP("{d0-d7}")                                                        \
    "subs %[n], %[n], #64\n\t"                                                   \
    "bpl 3b\n"                                                                   \
    "4:" SMALL_STEPS
#define KEEL_SMALL_STEPS(STEP)                                                   \
    "tst %[n], #32\n\tbeq 5f\n\t" STEP("{d0-d3}")                                \
    "5: tst %[n], #16\n\tbeq 6f\n\t" STEP("{d0-d1}")                             \
    "6: tst %[n], #8\n\tbeq 7f\n\t" STEP("{d0}")                                 \
    "7:"
#define KEEL_STEP_UP(regs) "vldmia %[s]!, " regs "\n\tvstmia %[d]!, " regs "\n\t"
#define KEEL_STEP_DOWN(regs) "vldmdb %[s]!, " regs "\n\tvstmdb %[d]!, " regs "\n\t"
#define KEEL_STEP_FILL(regs) "vstmia %[d]!, " regs "\n\t"
#define KEEL_VFP_CLOBBERS "d0", "d1", "d2", "d3", "d4", "d5", "d6", "d7", "cc", "memory"

// Out of line so that memcpy and memmove share one copy.
[[gnu::noinline]] void copy_aligned_up(unsigned char *&d, const unsigned char *&s, size_t n) {
    asm volatile(KEEL_BLOCK_STEPS(KEEL_STEP_UP, KEEL_SMALL_STEPS(KEEL_STEP_UP))
                 : [d] "+r"(d), [s] "+r"(s), [n] "+r"(n)
                 :
                 : KEEL_VFP_CLOBBERS);
}

// d and s point just past the bytes and move down.
[[gnu::noinline]] void copy_aligned_down(unsigned char *&d, const unsigned char *&s, size_t n) {
    asm volatile(KEEL_BLOCK_STEPS(KEEL_STEP_DOWN, "")
                 : [d] "+r"(d), [s] "+r"(s), [n] "+r"(n)
                 :
                 : KEEL_VFP_CLOBBERS);
}

void fill_aligned(unsigned char *&d, word pattern, size_t n) {
    asm volatile("vmov d0, %[p], %[p]\n\tvmov d1, %[p], %[p]\n\t"
                 "vmov d2, %[p], %[p]\n\tvmov d3, %[p], %[p]\n\t"
                 "vmov d4, %[p], %[p]\n\tvmov d5, %[p], %[p]\n\t"
                 "vmov d6, %[p], %[p]\n\tvmov d7, %[p], %[p]\n\t"
                 KEEL_BLOCK_STEPS(KEEL_STEP_FILL, KEEL_SMALL_STEPS(KEEL_STEP_FILL))
                 : [d] "+r"(d), [n] "+r"(n)
                 : [p] "r"(pattern)
                 : KEEL_VFP_CLOBBERS);
}

// Whole 32-byte blocks to a word-aligned destination from a source off
// word alignment: eight single loads, which ARMv7 allows unaligned (ldm
// and vldm do not), and one store of all eight; count >= 1. Out of line
// so that short blocks do not pay for saving the eight registers.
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
#else
// The host build has no VFP registers or ldm/stm: the same steps in
// words, every word of a step loaded before any is stored as in the
// instructions.
constexpr size_t vfp_step = 64;

void copy_step(unsigned char *d, const unsigned char *s, size_t bytes) {
    word w[vfp_step / sizeof(word)];
    for (size_t i = 0; i < bytes / sizeof(word); ++i) w[i] = words::load(s + 4 * i);
    for (size_t i = 0; i < bytes / sizeof(word); ++i) words::store(d + 4 * i, w[i]);
}

// The step sizes in the order the instructions take them: whole 64-byte
// steps, then (unless only whole steps are wanted) 32, 16 and 8 as the
// count's bits say.
template <typename Step>
void block_steps(size_t n, bool small_steps, Step step) {
    for (; n >= vfp_step; n -= vfp_step) step(vfp_step);
    if (small_steps)
        for (size_t bytes = vfp_step / 2; bytes >= 8; bytes /= 2)
            if (n & bytes) step(bytes);
}

void copy_aligned_up(unsigned char *&d, const unsigned char *&s, size_t n) {
    block_steps(n, true, [&](size_t bytes) {
        copy_step(d, s, bytes);
        d += bytes;
        s += bytes;
    });
}

void copy_aligned_down(unsigned char *&d, const unsigned char *&s, size_t n) {
    block_steps(n, false, [&](size_t bytes) {
        d -= bytes;
        s -= bytes;
        copy_step(d, s, bytes);
    });
}

void fill_aligned(unsigned char *&d, word pattern, size_t n) {
    block_steps(n, true, [&](size_t bytes) {
        for (size_t i = 0; i < bytes / sizeof(word); ++i) words::store(d + 4 * i, pattern);
        d += bytes;
    });
}

void copy_unaligned_blocks_up(unsigned char *&d, const unsigned char *&s, size_t count) {
    for (; count != 0; --count, d += block, s += block) {
        word w[block / sizeof(word)];
        for (size_t i = 0; i < block / sizeof(word); ++i) w[i] = words::load_unaligned(s + 4 * i);
        for (size_t i = 0; i < block / sizeof(word); ++i) words::store(d + 4 * i, w[i]);
    }
}
#endif

// Upward copies. With d below s (or apart from it) every word is read
// before anything at or above it is written, so the result is that of a
// byte-by-byte upward copy.

// A copy of fewer than short_block bytes. From 4 bytes on: whole words
// from both ends, overlapping in the middle, all read before any is
// written (which keeps a copy downward over the source right).
[[gnu::always_inline]] inline void copy_short(unsigned char *d, const unsigned char *s, size_t n) {
    if (n >= sizeof(word)) {
        const word first = words::load_unaligned(s);
        const word middle = words::load_unaligned(s + (n >> 1) - 2);
        const word last = words::load_unaligned(s + n - sizeof(word));
        words::store_unaligned(d, first);
        words::store_unaligned(d + (n >> 1) - 2, middle);
        words::store_unaligned(d + n - sizeof(word), last);
        return;
    }
    if (n != 0) {
        // One to three bytes: the first, the middle and the last, some of
        // them the same, all read before any is written.
        const unsigned char first = s[0], middle = s[n >> 1], last = s[n - 1];
        d[0] = first;
        d[n >> 1] = middle;
        d[n - 1] = last;
    }
}

// A copy of at least short_block bytes; returns dst, so that memcpy can
// end in it.
[[gnu::noinline]] void *copy_up_long(void *dst, const void *src, size_t n) {
    auto *d = static_cast<unsigned char *>(dst);
    auto *s = static_cast<const unsigned char *>(src);
    const size_t head = words::to_boundary(d, sizeof(word));
    n -= head;
    for (size_t i = 0; i < head; ++i) *d++ = *s++;
    if (words::aligned(s)) {
        copy_aligned_up(d, s, n);
        n %= 8;
    } else {
        if (n >= block) copy_unaligned_blocks_up(d, s, n / block);
        n %= block;
    }
    // ARMv7 loads words unaligned, and aligned ones no slower.
    for (; n >= sizeof(word); n -= sizeof(word), d += sizeof(word), s += sizeof(word))
        words::store(d, words::load_unaligned(s));
    for (; n != 0; --n) *d++ = *s++;
    return dst;
}

void copy_up(unsigned char *d, const unsigned char *s, size_t n) {
    if (n < short_block)
        copy_short(d, s, n);
    else
        copy_up_long(d, s, n);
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
            copy_aligned_down(d, s, n);
            n %= 64;
        }
        for (; n >= sizeof(word); n -= sizeof(word)) {
            d -= sizeof(word);
            s -= sizeof(word);
            words::store(d, words::load_unaligned(s));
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
    const bool from_above = overlaps_from_above(d, s, n);
    // Short copies, the most frequent, stay in this one call, after one
    // test for both conditions.
    if ((n < short_block) & !from_above) {
        copy_short(d, s, n);
        return dst;
    }
    if (!from_above) return copy_up_long(dst, src, n);
    for (size_t i = 0; i < n; ++i) d[i] = s[i];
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
        fill_aligned(d, pattern, n);
        n %= 8;
        for (; n >= sizeof(word); n -= sizeof(word), d += sizeof(word)) words::store(d, pattern);
    }
    for (; n != 0; --n) *d++ = byte;
    return s;
}

void bzero(void *s, size_t n) { memset(s, 0, n); }
// The BSD name of memmove, with source and destination the other way round.
void bcopy(const void *src, void *dst, size_t n) { memmove(dst, src, n); }

// The position of the lowest set bit, counting from 1; 0 for no bit.
int ffs(int bits) { return bits == 0 ? 0 : __builtin_ctz(static_cast<unsigned>(bits)) + 1; }
// In two halves: the 64-bit count would be a libgcc call the image has not.
int ffsll(long long bits) {
    auto all = static_cast<unsigned long long>(bits);
    auto low = static_cast<uint32_t>(all);
    if (low != 0) return __builtin_ctz(low) + 1;
    auto high = static_cast<uint32_t>(all >> 32);
    return high == 0 ? 0 : __builtin_ctz(high) + 33;
}

// bzero that the compiler may not drop as a dead store: the empty asm
// claims to read the cleared memory.
void explicit_bzero(void *s, size_t n) {
    memset(s, 0, n);
    asm volatile("" : : "r"(s) : "memory");
}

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
        for (; n >= 2 * sizeof(word); n -= 2 * sizeof(word), p += 2 * sizeof(word),
                                      q += 2 * sizeof(word))
            if (((words::load(p) ^ words::load_unaligned(q)) |
                 (words::load(p + sizeof(word)) ^ words::load_unaligned(q + sizeof(word)))) != 0)
                break;
        for (; n >= sizeof(word); n -= sizeof(word), p += sizeof(word), q += sizeof(word))
            if (words::load(p) != words::load_unaligned(q)) break;
    }
    for (; n != 0; --n, ++p, ++q)
        if (*p != *q) return *p - *q;
    return 0;
}

// Copies whole source words while none holds c (two at a time, then
// one), and from the word that does the bytes up to c. Those aligned
// reads may look past c, never past the page holding it. The streams copy
// lines out of (fgets) and strings into (fputs) their buffers with it,
// finding the end on the way.
KEEL_WHOLE_WORD_READS void *memccpy(void *dst, const void *src, int c, size_t n) {
    auto *d = static_cast<unsigned char *>(dst);
    auto *s = static_cast<const unsigned char *>(src);
    const auto stop = static_cast<unsigned char>(c);
    if (n >= short_block) {
        const size_t head = words::to_boundary(s, sizeof(word));
        n -= head;
        for (size_t i = 0; i < head; ++i)
            if ((*d++ = *s++) == stop) return d;
        const word pattern = words::repeated(stop);
        for (; n >= 2 * sizeof(word); n -= 2 * sizeof(word), s += 2 * sizeof(word),
                                      d += 2 * sizeof(word)) {
            const word a = words::load_whole(s);
            const word b = words::load_whole(s + sizeof(word));
            if ((words::zero_bytes(a ^ pattern) | words::zero_bytes(b ^ pattern)) != 0) break;
            words::store_unaligned(d, a);
            words::store_unaligned(d + sizeof(word), b);
        }
        for (; n >= sizeof(word); n -= sizeof(word), s += sizeof(word), d += sizeof(word)) {
            const word w = words::load_whole(s);
            if (const word found = words::zero_bytes(w ^ pattern); found != 0) {
                n = words::first_zero_byte(found) + 1;
                for (size_t i = 0; i < n; ++i) d[i] = s[i];
                return d + n;
            }
            words::store_unaligned(d, w);
        }
    }
    for (; n != 0; --n)
        if ((*d++ = *s++) == stop) return d;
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
        for (; n >= 2 * sizeof(word); n -= 2 * sizeof(word), p += 2 * sizeof(word))
            if ((words::zero_bytes(words::load_whole(p) ^ pattern) |
                 words::zero_bytes(words::load_whole(p + sizeof(word)) ^ pattern)) != 0)
                break;
        for (; n >= sizeof(word); n -= sizeof(word), p += sizeof(word))
            if (const word found = words::zero_bytes(words::load_whole(p) ^ pattern); found != 0)
                return const_cast<unsigned char *>(p + words::first_zero_byte(found));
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
KEEL_EXPORT(bcopy)
KEEL_EXPORT(ffs)
KEEL_EXPORT_AS(ffsl, ffs)  // long is int's width here
KEEL_EXPORT(ffsll)
KEEL_EXPORT(explicit_bzero)
KEEL_EXPORT(memcmp)
KEEL_EXPORT_AS(bcmp, memcmp)  // only zero or not is promised
KEEL_EXPORT(memccpy)
KEEL_EXPORT(memchr)
KEEL_EXPORT(memrchr)
KEEL_EXPORT(exchange_bytes)
