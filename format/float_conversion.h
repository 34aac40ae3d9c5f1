// The exact floating-point conversions shared by printf, scanf and strtod.
//
// Output: float_layout_make turns a double and a conversion (f F e E g G a A)
// into pieces of text, runs of zeros and a sign; the formatting engine adds
// the width padding and stores them. Input: parse_float reads the longest
// valid number at the start of a text (at most `bound` bytes) and rounds it
// correctly to double or to float.
#pragma once

#include <stdint.h>

namespace keel {

enum : unsigned {
    FLOAT_ALTERNATE = 0x1,  // '#'
    FLOAT_PLUS = 0x2,       // '+'
    FLOAT_SPACE = 0x4,      // ' '
};

// The most decimal digits an exact double can need: its 53-bit significand
// times 5^1074 for the smallest exponent has 767, and rounding may carry one.
inline constexpr unsigned FLOAT_DIGITS_MAX = 770;

// text is the characters to store, or null for `length` zeros.
struct float_piece {
    const char *text;
    uint32_t length;
};

struct float_layout {
    char sign;           // '-', '+', ' ' or 0
    bool finite;         // infinities and NaNs take no zero padding
    const char *prefix;  // "0x"/"0X" for %a; padding zeros go after it
    unsigned count;
    float_piece pieces[7];
    char exponent[8];
    char digits[FLOAT_DIGITS_MAX];
};

// precision is -1 when the format gives none.
void float_layout_make(float_layout &layout, double value, char conversion,
                       unsigned options, int precision);

enum class float_kind { single, dual };  // float, double

struct parsed_float {
    uint64_t bits;     // the IEEE bit pattern of the chosen kind
    bool range_error;  // overflow, or an inexact result below the normal range
                       // (tiny after rounding)
};

// Rounds (mantissa + sticky fraction) * 2^exponent to the kind, ties to
// even, with gradual underflow; the sticky fraction lies below one unit of
// mantissa and is nonzero exactly when sticky is set. The sign bit is
// left clear.
parsed_float round_to_binary(uint64_t mantissa, int exponent, bool sticky, float_kind kind);

// Returns the end of the number, or s when there is none (bits is +0 then).
// Leading white space is skipped when skip_space is set; it counts against
// bound.
const char *parse_float(const char *s, uint32_t bound, float_kind kind,
                        bool skip_space, parsed_float &result);

double strtod(const char *s, char **end);
float strtof(const char *s, char **end);
double atof(const char *s);

}  // namespace keel
