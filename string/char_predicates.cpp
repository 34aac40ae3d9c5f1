// Classification and case mapping over the character-class table. The
// table-driven predicates return the masked class bits, so a true result
// is the bit that matched, not 1.

#include "internal/export.h"
#include "string/char_class.h"

namespace keel {
namespace {
// Class bits of an argument; values outside EOF and 0..255 (a sign-extended
// char, say) have no class instead of reading beside the table.
inline unsigned class_bits(int c) {
    const unsigned index = static_cast<unsigned>(c) + 1;
    return index < 257 ? char_class_table[index] : 0;
}
}  // namespace

int isalnum(int c) { return class_bits(c) & (CC_UPPER | CC_LOWER | CC_DIGIT); }
int isalpha(int c) { return class_bits(c) & (CC_UPPER | CC_LOWER); }
int isgraph(int c) { return class_bits(c) & (CC_UPPER | CC_LOWER | CC_DIGIT | CC_PUNCT); }
int iscntrl(int c) { return class_bits(c) & CC_CNTRL; }
int islower(int c) { return class_bits(c) & CC_LOWER; }
int isupper(int c) { return class_bits(c) & CC_UPPER; }
int isprint(int c) { return class_bits(c) & CC_PRINT; }
int ispunct(int c) { return class_bits(c) & CC_PUNCT; }
int isspace(int c) { return class_bits(c) & CC_SPACE; }
int isxdigit(int c) { return class_bits(c) & CC_XDIGIT; }

// These three need no table and accept any int.
int isdigit(int c) { return static_cast<unsigned>(c - '0') <= 9; }
int isascii(int c) { return (c & ~0x7F) == 0; }
int isblank(int c) { return c == ' ' || c == '\t'; }

int tolower(int c) {
    if (static_cast<unsigned>(c) > 0xFF) return c;  // EOF and out of range
    return fold_to_lower(static_cast<unsigned char>(c));
}

int toupper(int c) {
    if (static_cast<unsigned>(c) > 0xFF) return c;
    return fold_to_upper(static_cast<unsigned char>(c));
}

}  // namespace keel

KEEL_EXPORT(isalnum)
KEEL_EXPORT(isalpha)
KEEL_EXPORT(isgraph)
KEEL_EXPORT(iscntrl)
KEEL_EXPORT(islower)
KEEL_EXPORT(isupper)
KEEL_EXPORT(isprint)
KEEL_EXPORT(ispunct)
KEEL_EXPORT(isspace)
KEEL_EXPORT(isxdigit)
KEEL_EXPORT(isdigit)
KEEL_EXPORT(isascii)
KEEL_EXPORT(isblank)
KEEL_EXPORT(tolower)
KEEL_EXPORT(toupper)

// The _l forms: every keel locale classifies bytes with the same table, so
// each is its plain form, whose code never reads the second argument.
KEEL_EXPORT_AS(isalnum_l, isalnum)
KEEL_EXPORT_AS(isalpha_l, isalpha)
KEEL_EXPORT_AS(isgraph_l, isgraph)
KEEL_EXPORT_AS(iscntrl_l, iscntrl)
KEEL_EXPORT_AS(islower_l, islower)
KEEL_EXPORT_AS(isupper_l, isupper)
KEEL_EXPORT_AS(isprint_l, isprint)
KEEL_EXPORT_AS(ispunct_l, ispunct)
KEEL_EXPORT_AS(isspace_l, isspace)
KEEL_EXPORT_AS(isxdigit_l, isxdigit)
KEEL_EXPORT_AS(isdigit_l, isdigit)
KEEL_EXPORT_AS(isblank_l, isblank)
KEEL_EXPORT_AS(tolower_l, tolower)
KEEL_EXPORT_AS(toupper_l, toupper)
