// The character-class table, read directly by the parsers and the
// case-insensitive comparisons.
#pragma once

#include <ctype.h>

namespace keel {
// Entry 0 is EOF; entry c + 1 is byte value c.
extern const unsigned char char_class_table[257];

inline unsigned char char_class(int c) { return char_class_table[c + 1]; }

// Upper-case partner of a byte, the one folding rule shared by toupper and
// the case-insensitive comparisons. A lower-case letter maps to itself
// with bit 0x20 cleared, but only when that is an upper-case letter: ISO
// 8859-1 has no capitals for sharp s (0xDF) and y diaeresis (0xFF), and
// clearing the bit of 0xFF would give sharp s, a different letter.
inline unsigned char fold_to_upper(unsigned char c) {
    const unsigned char partner = static_cast<unsigned char>(c & ~0x20);
    if ((char_class_table[c + 1] & CC_LOWER) && (char_class_table[partner + 1] & CC_UPPER))
        return partner;
    return c;
}

// Lower-case partner: every upper-case letter of the set has one.
inline unsigned char fold_to_lower(unsigned char c) {
    return (char_class_table[c + 1] & CC_UPPER) ? static_cast<unsigned char>(c | 0x20) : c;
}
}  // namespace keel
