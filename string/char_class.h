// The character-class table, read directly by the parsers and the
// case-insensitive comparisons.
#pragma once

#include <ctype.h>

namespace keel {
// Entry 0 is EOF; entry c + 1 is byte value c.
extern const unsigned char char_class_table[257];

inline unsigned char char_class(int c) { return char_class_table[c + 1]; }

// Upper-case form of a byte, the one folding rule shared by toupper and
// the case-insensitive comparisons: a lower-case letter loses bit 0x20.
// Sharp s (0xDF) already has it clear and stays; y diaeresis (0xFF),
// which has no capital in ISO 8859-1, becomes 0xDF like the rest of its
// column.
inline unsigned char fold_to_upper(unsigned char c) {
    return (char_class_table[c + 1] & CC_LOWER) ? static_cast<unsigned char>(c & ~0x20) : c;
}

// Lower-case partner: every upper-case letter of the set has one.
inline unsigned char fold_to_lower(unsigned char c) {
    return (char_class_table[c + 1] & CC_UPPER) ? static_cast<unsigned char>(c | 0x20) : c;
}
}  // namespace keel
