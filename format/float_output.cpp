// Exact text of a double for the %f %e %g %a conversions.
//
// A finite double is m * 2^e with an integer m < 2^53. For e >= 0 it is
// the integer m * 2^e; for e < 0 it is m * 5^-e / 10^-e. Either way an
// integer N and a decimal point position give the exact decimal expansion.
// N is built in a byte array of decimal digits by repeated multiplication
// with 2^28 or 5^12, the largest powers for which digit * factor + carry
// stays within 32 bits, so no 64-bit division is ever needed. Rounding to
// the precision is then done on those exact digits, ties to even. N has at
// most 767 digits (2^53 * 5^1074), so the digits of any double fit the
// layout's own 770-byte array: no heap and about 1 KiB of stack.
//
// %a needs no arithmetic beyond a shift: the 52 stored bits are 13 hex
// digits.

// Built for size: these conversions are not on any hot path.
#pragma GCC optimize("Os")

#include <stdint.h>

#include "format/float_conversion.h"

namespace keel {
namespace {

constexpr uint32_t POWER_OF_TWO_STEP = 28;
constexpr uint32_t POWER_OF_FIVE_STEP = 12;
constexpr uint32_t FIVE_TO_THE_STEP = 244140625;  // 5^12

inline uint64_t bits_of(double v) {
    uint64_t bits;
    __builtin_memcpy(&bits, &v, sizeof bits);
    return bits;
}

// d[0..n) is a number in decimal, least significant digit first, each byte
// a digit value. Multiplies it by factor and adds addend (both below
// 2^32 / 10, which keeps every step within 32 bits); returns the new length.
unsigned multiply_digits(char *d, unsigned n, uint32_t factor, uint32_t addend) {
    uint32_t carry = addend;
    for (unsigned i = 0; i < n; ++i) {
        uint32_t x = static_cast<uint32_t>(d[i]) * factor + carry;
        carry = x / 10;
        d[i] = static_cast<char>(x - carry * 10);
    }
    for (; carry != 0; carry /= 10) d[n++] = static_cast<char>(carry % 10);
    return n;
}

// The exact decimal digits of a finite, nonzero magnitude: characters
// '0'..'9' in d, most significant first, without trailing zeros. Sets point
// so that the value is 0.d[0]d[1]... * 10^point; returns the digit count.
unsigned exact_digits(char *d, uint64_t bits, int &point) {
    int field = static_cast<int>((bits >> 52) & 0x7ff);
    uint64_t m = bits & ((uint64_t{1} << 52) - 1);
    if (field != 0)
        m |= uint64_t{1} << 52;
    else
        field = 1;
    int e = field - 1075;
    // Factors of two in m shorten the work for negative exponents.
    while ((m & 1) == 0) {
        m >>= 1;
        ++e;
    }

    // m enters as its top 32 bits, then a shift by 21 that adds the rest.
    unsigned n = 0;
    for (uint32_t high = static_cast<uint32_t>(m >> 21); high != 0; high /= 10)
        d[n++] = static_cast<char>(high % 10);
    n = multiply_digits(d, n, 1u << 21, static_cast<uint32_t>(m) & 0x1fffff);

    if (e >= 0) {
        for (; e >= static_cast<int>(POWER_OF_TWO_STEP); e -= POWER_OF_TWO_STEP)
            n = multiply_digits(d, n, 1u << POWER_OF_TWO_STEP, 0);
        if (e != 0) n = multiply_digits(d, n, 1u << e, 0);
        point = static_cast<int>(n);
    } else {
        int shift = -e;
        for (; e <= -static_cast<int>(POWER_OF_FIVE_STEP); e += POWER_OF_FIVE_STEP)
            n = multiply_digits(d, n, FIVE_TO_THE_STEP, 0);
        uint32_t rest = 1;
        for (; e < 0; ++e) rest *= 5;
        if (rest != 1) n = multiply_digits(d, n, rest, 0);
        point = static_cast<int>(n) - shift;
    }

    // Reverse into characters, dropping the low zeros.
    unsigned low = 0;
    while (d[low] == 0) ++low;
    unsigned count = n - low;
    for (unsigned i = 0, j = n - 1; i < j; ++i, --j) {
        char t = d[i];
        d[i] = d[j];
        d[j] = t;
    }
    for (unsigned i = 0; i < count; ++i) d[i] = static_cast<char>(d[i] + '0');
    return count;
}

// Keeps the first `keep` digits, rounding the rest away with ties to even;
// a carry out of the first digit makes "1" and moves the point. Trailing
// zeros are dropped, so n is 0 when the value rounds to zero.
void round_digits(char *d, unsigned &n, int64_t keep, int &point) {
    if (keep >= static_cast<int64_t>(n)) return;
    unsigned kept = keep < 0 ? 0 : static_cast<unsigned>(keep);
    bool up = false;
    if (keep >= 0) {
        char first = d[kept];
        if (first != '5')
            up = first > '5';
        else  // digits stored after the 5 are nonzero; else a tie
            up = n > kept + 1 || (kept > 0 && ((d[kept - 1] - '0') & 1));
    }
    unsigned i = kept;
    if (up) {
        while (i > 0 && d[i - 1] == '9') --i;
        if (i == 0) {
            d[0] = '1';
            i = 1;
            ++point;
        } else {
            ++d[i - 1];
        }
    }
    while (i > 0 && d[i - 1] == '0') --i;
    n = i;
}

void add_piece(float_layout &layout, const char *text, uint64_t length) {
    if (length != 0)
        layout.pieces[layout.count++] = {text, static_cast<uint32_t>(length)};
}

// "e+05", "P-1074": the letter, a sign and at least min_digits digits.
unsigned exponent_text(char *out, char letter, int value, unsigned min_digits) {
    out[0] = letter;
    out[1] = value < 0 ? '-' : '+';
    unsigned magnitude = static_cast<unsigned>(value < 0 ? -value : value);
    char reversed[6];
    unsigned n = 0;
    do {
        reversed[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0 || n < min_digits);
    for (unsigned i = 0; i < n; ++i) out[2 + i] = reversed[n - 1 - i];
    return 2 + n;
}

// Fixed notation with `precision` fraction digits of 0.d * 10^point.
void layout_fixed(float_layout &layout, unsigned n, int point, uint64_t precision, bool alternate) {
    const char *d = layout.digits;
    if (point <= 0) {
        add_piece(layout, nullptr, 1);
    } else {
        unsigned whole = n < static_cast<unsigned>(point) ? n : static_cast<unsigned>(point);
        add_piece(layout, d, whole);
        add_piece(layout, nullptr, static_cast<unsigned>(point) - whole);
    }
    if (precision != 0 || alternate) add_piece(layout, ".", 1);
    uint64_t lead = point < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(point)) : 0;
    if (lead > precision) lead = precision;
    add_piece(layout, nullptr, lead);
    unsigned from = point > 0 ? static_cast<unsigned>(point) : 0;
    uint64_t take = n > from ? n - from : 0;
    if (take > precision - lead) take = precision - lead;
    add_piece(layout, d + from, take);
    add_piece(layout, nullptr, precision - lead - take);
}

// Scientific notation with `precision` fraction digits.
void layout_scientific(float_layout &layout, unsigned n, int point, uint64_t precision,
                       bool alternate, bool upper) {
    const char *d = layout.digits;
    add_piece(layout, n != 0 ? d : nullptr, 1);
    if (precision != 0 || alternate) add_piece(layout, ".", 1);
    uint64_t take = n > 1 ? n - 1 : 0;
    if (take > precision) take = precision;
    add_piece(layout, d + 1, take);
    add_piece(layout, nullptr, precision - take);
    unsigned length = exponent_text(layout.exponent, upper ? 'E' : 'e',
                                    n != 0 ? point - 1 : 0, 2);
    add_piece(layout, layout.exponent, length);
}

void layout_hex(float_layout &layout, uint64_t bits, int precision, bool alternate, bool upper) {
    const char *digit_set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    int field = static_cast<int>((bits >> 52) & 0x7ff);
    uint64_t m = bits & ((uint64_t{1} << 52) - 1);
    int exponent = 0;
    if (field != 0) {
        m |= uint64_t{1} << 52;
        exponent = field - 1023;
    } else if (m != 0) {
        exponent = -1022;  // subnormals keep their leading 0
    }

    unsigned fraction_digits = 13;
    if (precision >= 0 && precision < 13) {
        // Round the 53-bit m to `precision` hex digits, ties to even.
        unsigned drop = 52 - 4 * static_cast<unsigned>(precision);
        uint64_t rest = m & ((uint64_t{1} << drop) - 1);
        uint64_t half = uint64_t{1} << (drop - 1);
        m >>= drop;
        if (rest > half || (rest == half && (m & 1))) ++m;
        fraction_digits = static_cast<unsigned>(precision);
    } else if (precision < 0) {
        while (fraction_digits > 0 && (m & 15) == 0) {
            m >>= 4;
            --fraction_digits;
        }
    }
    // m now holds the leading digit (which rounding may have made 2) and
    // fraction_digits hex digits below it.
    char *d = layout.digits;
    d[0] = digit_set[m >> (4 * fraction_digits)];
    for (unsigned i = 0; i < fraction_digits; ++i)
        d[1 + i] = digit_set[(m >> (4 * (fraction_digits - 1 - i))) & 15];

    layout.prefix = upper ? "0X" : "0x";
    add_piece(layout, d, 1);
    uint64_t wanted = precision >= 0 ? static_cast<uint64_t>(precision) : fraction_digits;
    if (wanted != 0 || alternate) add_piece(layout, ".", 1);
    add_piece(layout, d + 1, fraction_digits);
    add_piece(layout, nullptr, wanted - fraction_digits);
    unsigned length = exponent_text(layout.exponent, upper ? 'P' : 'p', exponent, 1);
    add_piece(layout, layout.exponent, length);
}

}  // namespace

void float_layout_make(float_layout &layout, double value, char conversion,
                       unsigned options, int precision) {
    uint64_t bits = bits_of(value);
    bool upper = conversion >= 'A' && conversion <= 'Z';
    char kind = static_cast<char>(conversion | 0x20);
    bool alternate = (options & FLOAT_ALTERNATE) != 0;

    layout.sign = 0;
    if (bits >> 63)
        layout.sign = '-';
    else if (options & FLOAT_PLUS)
        layout.sign = '+';
    else if (options & FLOAT_SPACE)
        layout.sign = ' ';
    layout.prefix = nullptr;
    layout.count = 0;
    bits &= ~(uint64_t{1} << 63);

    if ((bits >> 52) == 0x7ff) {
        layout.finite = false;
        const char *name = (bits << 12) != 0 ? (upper ? "NAN" : "nan") : (upper ? "INF" : "inf");
        add_piece(layout, name, 3);
        return;
    }
    layout.finite = true;
    if (kind == 'a') {
        layout_hex(layout, bits, precision, alternate, upper);
        return;
    }

    int point = 1;
    unsigned n = bits != 0 ? exact_digits(layout.digits, bits, point) : 0;
    uint64_t p = precision < 0 ? 6 : static_cast<uint64_t>(precision);

    if (kind == 'f') {
        round_digits(layout.digits, n, point + static_cast<int64_t>(p), point);
        layout_fixed(layout, n, point, p, alternate);
    } else if (kind == 'e') {
        round_digits(layout.digits, n, static_cast<int64_t>(p) + 1, point);
        layout_scientific(layout, n, point, p, alternate, upper);
    } else {
        // %g: P significant digits; fixed notation when the exponent X
        // after rounding satisfies -4 <= X < P. Without '#' the fraction
        // shows only the digits that are not trailing zeros.
        if (p == 0) p = 1;
        round_digits(layout.digits, n, static_cast<int64_t>(p), point);
        int64_t x = n != 0 ? point - 1 : 0;
        if (x >= -4 && x < static_cast<int64_t>(p)) {
            uint64_t fraction = p - 1 - static_cast<uint64_t>(x);
            if (!alternate) fraction = static_cast<int64_t>(n) > point ? n - point : 0;
            layout_fixed(layout, n, point, fraction, alternate);
        } else {
            uint64_t fraction = p - 1;
            if (!alternate) fraction = n > 1 ? n - 1 : 0;
            layout_scientific(layout, n, point, fraction, alternate, upper);
        }
    }
}

}  // namespace keel
