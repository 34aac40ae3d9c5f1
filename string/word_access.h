// Whole-word access for the byte-block and string routines: aligned and
// unaligned 32-bit loads that may alias any object, and the bit tricks
// that test four bytes at once (bytes are little-endian: the lowest
// address is the lowest byte of a word).
//
// The routines that look for a terminator read the whole aligned word
// holding it, up to three bytes past the string's end. An aligned word
// never straddles a page, so such a read cannot fault; the host build's
// AddressSanitizer would still call it an overflow, hence
// KEEL_WHOLE_WORD_READS on those routines.
#pragma once

#include <stddef.h>
#include <stdint.h>

#define KEEL_WHOLE_WORD_READS [[gnu::no_sanitize_address]]

namespace keel::words {

using word = uint32_t;
typedef word aliasing_word [[gnu::may_alias]];
typedef word unaligned_word [[gnu::may_alias, gnu::aligned(1)]];

constexpr word low_bits = 0x01010101u;
constexpr word high_bits = 0x80808080u;

inline bool aligned(const void *p, uintptr_t to = sizeof(word)) {
    return (reinterpret_cast<uintptr_t>(p) & (to - 1)) == 0;
}

// Bytes to the next multiple of `to` (a power of two).
inline size_t to_boundary(const void *p, uintptr_t to) {
    return (0 - reinterpret_cast<uintptr_t>(p)) & (to - 1);
}

inline word load(const void *p) { return *static_cast<const aliasing_word *>(p); }
// The load of the routines marked KEEL_WHOLE_WORD_READS, unchecked by the
// host's AddressSanitizer even where the compiler does not inline it.
KEEL_WHOLE_WORD_READS inline word load_whole(const void *p) {
    return *static_cast<const aliasing_word *>(p);
}
inline word load_unaligned(const void *p) {
    return *static_cast<const unaligned_word *>(p);
}
inline void store(void *p, word w) { *static_cast<aliasing_word *>(p) = w; }
inline void store_unaligned(void *p, word w) { *static_cast<unaligned_word *>(p) = w; }

inline word repeated(unsigned char byte) { return byte * low_bits; }

// Nonzero when some byte of w is zero. Borrows can set the high bit of
// bytes above a true zero byte, never without one, so the answer to
// "is there one" is exact.
inline word zero_bytes(word w) { return (w - low_bits) & ~w & high_bits; }

// Exactly the bytes of w that are not zero, as their high bits: the low
// seven bits of each byte plus 0x7F carry into its high bit, never beyond.
inline word nonzero_bytes(word w) { return (((w & ~high_bits) + ~high_bits) | w) & high_bits; }

// The offset of the first zero byte in a word from its nonzero
// zero_bytes mask: the lowest bit set belongs to a true zero byte.
inline size_t first_zero_byte(word mask) { return static_cast<size_t>(__builtin_ctz(mask)) >> 3; }

}  // namespace keel::words
