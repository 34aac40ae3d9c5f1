// The character-class table, read directly by the parsers and the
// case-insensitive comparisons.
#pragma once

// The class bits come from keel's ctype.h. A host build of the portable
// code must not see the host's ctype.h (its macros would rename keel's
// predicates) and takes the bits from here.
#ifndef KEEL_HOST
#include <ctype.h>
#else
#define CC_UPPER 0x01
#define CC_LOWER 0x02
#define CC_DIGIT 0x04
#define CC_XDIGIT 0x08
#define CC_SPACE 0x10
#define CC_PRINT 0x20
#define CC_PUNCT 0x40
#define CC_CNTRL 0x80
#endif

#include "locale/locale_state.h"

namespace keel {
// Entry 0 is EOF; entry c + 1 is byte value c.
extern const unsigned char char_class_table[257];

inline unsigned char char_class(int c) { return char_class_table[c + 1]; }

// White space as the number parsers and scanf skip it: the table's
// CC_SPACE, but in a UTF-8 locale the byte 0xA0 is part of a character
// ("\xC3\xA0" is a-grave), not the Latin-1 no-break space, and must not
// split it.
inline bool is_parse_space(int c) {
    return (char_class(c) & CC_SPACE) != 0 && (c < 0x80 || !ctype_is_utf8());
}

// The named classes of bracket expressions ("[[:alpha:]]"), shared by
// fnmatch and regcomp: the index of the class named by
// [name, name + length), or -1 for a name that is not a class.
int char_class_named(const unsigned char *name, unsigned length);
// Whether byte c belongs to the class of that index (never for -1).
bool char_class_named_holds(int index, unsigned char c);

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
