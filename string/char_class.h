// The character-class table, read directly by the parsers and the
// case-insensitive comparisons.
#pragma once

#include <ctype.h>

namespace keel {
// Entry 0 is EOF; entry c + 1 is byte value c.
extern const unsigned char char_class_table[257];

inline unsigned char char_class(int c) { return char_class_table[c + 1]; }
}  // namespace keel
