// The one character-class table: EOF, then all 256 byte values, the upper
// half after ISO 8859-1.

#include "string/char_class.h"

#include "internal/export.h"

namespace keel {
namespace {

// Each byte gets one combined mask of the CC_ bits. Control characters carry only CC_CNTRL, so
// they are neither printable nor punctuation, and a class test is a single AND against the mask.
constexpr unsigned char control = CC_CNTRL;
// The controls 0x09 to 0x0D are space but not printable, while blank (0x20 and 0xA0) is space and
// printable; that is why "graph" must exclude CC_SPACE.
constexpr unsigned char space = CC_CNTRL | CC_SPACE;
constexpr unsigned char blank = CC_SPACE | CC_PRINT;
constexpr unsigned char punct = CC_PRINT | CC_PUNCT;
constexpr unsigned char digit = CC_PRINT | CC_XDIGIT | CC_DIGIT;
constexpr unsigned char upper_hex = CC_PRINT | CC_XDIGIT | CC_UPPER;
constexpr unsigned char upper = CC_PRINT | CC_UPPER;
constexpr unsigned char lower_hex = CC_PRINT | CC_XDIGIT | CC_LOWER;
constexpr unsigned char lower = CC_PRINT | CC_LOWER;

struct class_range {
    unsigned first, last;
    unsigned char flags;
};

// The ranges run in ascending order and together cover every byte from 0x00 to 0xFF once.
// build_table applies them in array order, so an overlap would let the later range win and a gap
// would leave its bytes with mask 0.
constexpr class_range ranges[] = {
    {0x00, 0x08, control},   {0x09, 0x0D, space},     {0x0E, 0x1F, control},
    {0x20, 0x20, blank},     {0x21, 0x2F, punct},     {0x30, 0x39, digit},
    {0x3A, 0x40, punct},     {0x41, 0x46, upper_hex}, {0x47, 0x5A, upper},
    {0x5B, 0x60, punct},     {0x61, 0x66, lower_hex}, {0x67, 0x7A, lower},
    {0x7B, 0x7E, punct},     {0x7F, 0x9F, control},   {0xA0, 0xA0, blank},
    {0xA1, 0xBF, punct},     {0xC0, 0xD6, upper},     {0xD7, 0xD7, punct},
    {0xD8, 0xDE, upper},     {0xDF, 0xF6, lower},     {0xF7, 0xF7, punct},
    {0xF8, 0xFF, lower},
};

struct class_table {
    unsigned char entries[257];
};

// Byte c is stored at index c + 1; entry 0, for EOF (-1), is never written and keeps the zero from
// t{}.
constexpr class_table build_table() {
    class_table t{};
    for (const class_range &r : ranges)
        for (unsigned c = r.first; c <= r.last; ++c) t.entries[c + 1] = r.flags;
    return t;
}

constexpr class_table table = build_table();
static_assert(table.entries[0] == 0, "EOF has no class");
// With the bit values listed in char_class.h, 'a' is lower_hex, 0x20 | 0x08 | 0x02 = 0x2A, and
// 0xA0 is blank, 0x10 | 0x20 = 0x30.
static_assert(table.entries['a' + 1] == 0x2A && table.entries[0xA0 + 1] == 0x30);

}  // namespace

// Built at compile time, stored as constant data.
constinit const unsigned char char_class_table[257] = {
#define KEEL_ROW(i) table.entries[i], table.entries[i + 1], table.entries[i + 2], \
    table.entries[i + 3], table.entries[i + 4], table.entries[i + 5],             \
    table.entries[i + 6], table.entries[i + 7]
#define KEEL_ROWS32(i) KEEL_ROW(i), KEEL_ROW(i + 8), KEEL_ROW(i + 16), KEEL_ROW(i + 24)
    KEEL_ROWS32(0), KEEL_ROWS32(32), KEEL_ROWS32(64), KEEL_ROWS32(96),
    KEEL_ROWS32(128), KEEL_ROWS32(160), KEEL_ROWS32(192), KEEL_ROWS32(224),
    table.entries[256],
#undef KEEL_ROWS32
#undef KEEL_ROW
};

namespace {
// Each named class by its table bits: a byte belongs when it has one of
// any_of and none of none_of.
struct class_name {
    char name[7];
    unsigned char any_of;
    unsigned char none_of;
};
constexpr class_name class_names[] = {
    {"alpha", CC_UPPER | CC_LOWER, 0},
    {"digit", CC_DIGIT, 0},
    {"alnum", CC_UPPER | CC_LOWER | CC_DIGIT, 0},
    {"upper", CC_UPPER, 0},
    {"lower", CC_LOWER, 0},
    {"space", CC_SPACE, 0},
    {"punct", CC_PUNCT, 0},
    {"print", CC_PRINT, 0},
    {"graph", CC_PRINT, CC_SPACE},
    {"cntrl", CC_CNTRL, 0},
    {"xdigit", CC_XDIGIT, 0},
    {"blank", 0, 0},  // space and tab only: handled by name below
};
}  // namespace

// The name need not be terminated. A match needs all length bytes equal and the entry ending right
// after them, so "alph" with length 4 fails because entry[4] is 'a'. The returned index is the
// position in class_names.
int char_class_named(const unsigned char *name, unsigned length) {
    for (int index = 0; index < int(sizeof class_names / sizeof class_names[0]); ++index) {
        const char *entry = class_names[index].name;
        unsigned i = 0;
        while (i < length && entry[i] == static_cast<char>(name[i])) ++i;
        if (i == length && entry[i] == '\0') return index;
    }
    return -1;
}

bool char_class_named_holds(int index, unsigned char c) {
    if (index < 0) return false;
    const class_name &entry = class_names[index];
    // Only "blank" has any_of 0, and the table has no bit for space and tab alone, so those two
    // bytes are tested directly.
    if (entry.any_of == 0) return c == ' ' || c == '\t';
    unsigned bits = char_class(c);
    return (bits & entry.any_of) && !(bits & entry.none_of);
}

}  // namespace keel

KEEL_EXPORT(char_class_table)
