// Text to float and double, correctly rounded: strtod and its kin, and the
// core that formatted input shares with them.
//
// Short decimal inputs take Clinger's fast path: a significand that fits
// the target's precision times a power of ten that is itself exact is one
// correctly rounded multiplication or division in the hardware. Everything
// else goes through an exact decimal number: up to 780 significant digits
// and a flag for nonzero digits beyond them, which is enough to settle
// every rounding decision (the halfway points between doubles have at most
// 768 significant digits). It is scaled by powers of two, shifting the
// decimal digits themselves, until it lies in [1/2, 1); its first 64 bits
// and a sticky bit then go through the same rounding as hexadecimal input.

// Built for size: these conversions are not on any hot path.
#pragma GCC optimize("Os")

#include <errno.h>
#include <stdint.h>

#include "format/float_conversion.h"
#include "internal/export.h"
#include "string/char_class.h"

namespace keel {
namespace {

constexpr unsigned DECIMAL_SIGNIFICANT = 780;  // digits taken from the text
constexpr unsigned DECIMAL_CAPACITY = 800;     // digits kept while scaling
constexpr unsigned LARGEST_SHIFT = 28;         // 10 * 2^28 fits 32 bits

// The two binary formats: significand bits (with the leading one) and the
// exponent of the smallest normal value 1.0 * 2^min_exponent.
struct binary_format {
    int precision;
    int min_exponent;
    int max_exponent;
};
constexpr binary_format DOUBLE_FORMAT{53, -1022, 1023};
constexpr binary_format FLOAT_FORMAT{24, -126, 127};

inline const binary_format &format_of(float_kind kind) {
    return kind == float_kind::dual ? DOUBLE_FORMAT : FLOAT_FORMAT;
}

// The bit pattern of infinity in a format, with the sign bit below it.
inline uint64_t infinity_bits(const binary_format &f) {
    return uint64_t(2 * f.max_exponent + 1) << (f.precision - 1);
}

// A decimal number 0.d[0]d[1]...d[count-1] * 10^point, digit values 0..9,
// with truncated set when nonzero digits were dropped past the end.
struct decimal_number {
    uint8_t d[DECIMAL_CAPACITY];
    unsigned count;
    int point;
    bool truncated;
};

void trim_decimal(decimal_number &a) {
    while (a.count > 0 && a.d[a.count - 1] == 0) --a.count;
    if (a.count == 0) a.point = 0;
}

// a /= 2^k, for 1 <= k <= 28.
void decimal_shift_right(decimal_number &a, unsigned k) {
    uint32_t mask = (uint32_t{1} << k) - 1;
    unsigned read = 0;
    uint32_t n = 0;
    // Take digits until the accumulated value has a quotient digit.
    while ((n >> k) == 0) {
        if (read < a.count) {
            n = n * 10 + a.d[read++];
        } else {
            if (n == 0) return;  // the number is zero
            while ((n >> k) == 0) {
                n *= 10;
                ++read;
            }
            break;
        }
    }
    a.point -= static_cast<int>(read) - 1;
    unsigned write = 0;
    for (; read < a.count; ++read) {
        a.d[write++] = static_cast<uint8_t>(n >> k);
        n = (n & mask) * 10 + a.d[read];
    }
    while (n != 0) {
        uint32_t digit = n >> k;
        if (write < DECIMAL_CAPACITY)
            a.d[write++] = static_cast<uint8_t>(digit);
        else if (digit != 0)
            a.truncated = true;
        n = (n & mask) * 10;
    }
    a.count = write;
    trim_decimal(a);
}

// a *= 2^k, for 1 <= k <= 28; the product has at most 9 more digits.
void decimal_shift_left(decimal_number &a, unsigned k) {
    constexpr unsigned growth = 9;
    uint32_t carry = 0;
    unsigned end = a.count + growth;  // one past the last digit written
    for (unsigned r = a.count; r-- > 0;) {
        uint32_t x = (uint32_t{a.d[r]} << k) + carry;
        carry = x / 10;
        uint32_t digit = x - carry * 10;
        unsigned w = r + growth;
        if (w < DECIMAL_CAPACITY)
            a.d[w] = static_cast<uint8_t>(digit);
        else if (digit != 0)
            a.truncated = true;
    }
    unsigned w = growth;
    for (; carry != 0; carry /= 10) a.d[--w] = static_cast<uint8_t>(carry % 10);
    // w positions at the front are unused: move the digits down over them.
    if (end > DECIMAL_CAPACITY) end = DECIMAL_CAPACITY;
    for (unsigned i = w; i < end; ++i) a.d[i - w] = a.d[i];
    a.count = end - w;
    a.point += static_cast<int>(growth - w);
    trim_decimal(a);
}

// The largest shift by which 10^digits bounds 2^shift (1 for none).
inline unsigned safe_shift(int digits) {
    if (digits >= 9) return LARGEST_SHIFT;
    if (digits <= 0) return 1;
    return static_cast<unsigned>(digits) * 3322 / 1000;  // log2(10)
}

parsed_float decimal_to_binary(decimal_number &a, float_kind kind) {
    const binary_format &f = format_of(kind);
    parsed_float r{0, false};
    if (a.count == 0) return r;
    // Far outside the range: 10^310 overflows and 10^-330 is below half
    // the smallest subnormal of either format.
    if (a.point > 310) {
        r.bits = infinity_bits(f);
        r.range_error = true;
        return r;
    }
    if (a.point < -330) {
        r.range_error = true;
        return r;
    }
    // Scale into [1/2, 1), counting the powers of two.
    int exponent = 0;
    while (a.point > 0) {
        unsigned k = safe_shift(a.point);
        decimal_shift_right(a, k);
        exponent += static_cast<int>(k);
    }
    while (a.point < 0 || (a.point == 0 && a.d[0] < 5)) {
        unsigned k = safe_shift(-a.point);
        decimal_shift_left(a, k);
        exponent -= static_cast<int>(k);
    }
    // The first 64 bits, then whatever remains is the sticky fraction.
    decimal_shift_left(a, 28);
    decimal_shift_left(a, 28);
    decimal_shift_left(a, 8);
    uint64_t mantissa = 0;
    unsigned i = 0;
    for (; static_cast<int>(i) < a.point; ++i)
        mantissa = mantissa * 10 + (i < a.count ? a.d[i] : 0);
    bool sticky = a.truncated || i < a.count;
    return round_to_binary(mantissa, exponent - 64, sticky, kind);
}

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

inline int hex_value(char c) {
    if (is_digit(c)) return c - '0';
    char lower = static_cast<char>(c | 0x20);
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return -1;
}

// The text seen through a length bound: bytes at or past it read as 0.
struct bounded_text {
    const char *s;
    uint32_t bound;
    char at(uint32_t i) const { return i < bound ? s[i] : 0; }
};

// Whether the text at i starts with the lower-case word, in any case.
bool has_word(const bounded_text &t, uint32_t i, const char *word) {
    for (; *word != 0; ++word, ++i)
        if ((t.at(i) | 0x20) != *word) return false;
    return true;
}

// Reads an exponent's optional sign and digits at i. Returns the position
// after it, or i when there are no digits (the exponent is then not part
// of the number). The value is held at a bound far beyond any format.
uint32_t read_exponent(const bounded_text &t, uint32_t i, int &value) {
    bool negative = false;
    uint32_t j = i;
    if (t.at(j) == '+' || t.at(j) == '-') negative = t.at(j++) == '-';
    if (!is_digit(t.at(j))) return i;
    int v = 0;
    for (; is_digit(t.at(j)); ++j)
        if (v < 100000000) v = v * 10 + (t.at(j) - '0');
    value = negative ? -v : v;
    return j;
}

// Hexadecimal significand after the "0x", with optional 'p' exponent.
uint32_t parse_hex(const bounded_text &t, uint32_t i, float_kind kind, parsed_float &r) {
    uint64_t mantissa = 0;
    int exponent = 0;
    bool sticky = false;
    bool any = false;
    bool after_point = false;
    for (;; ++i) {
        char c = t.at(i);
        if (c == '.' && !after_point) {
            after_point = true;
            continue;
        }
        int v = hex_value(c);
        if (v < 0) break;
        any = true;
        if ((mantissa >> 60) == 0) {
            mantissa = mantissa << 4 | static_cast<unsigned>(v);
            if (after_point) exponent -= 4;
        } else {
            sticky |= v != 0;
            if (!after_point) exponent += 4;
        }
    }
    if (!any) return 0;
    if ((t.at(i) | 0x20) == 'p') {
        int e = 0;
        uint32_t j = read_exponent(t, i + 1, e);
        if (j != i + 1) {
            exponent += e;
            i = j;
        }
    }
    r = round_to_binary(mantissa, exponent, sticky, kind);
    return i;
}

// Clinger's fast path: w exact in the format and 10^|e| exact as well.
bool parse_fast(uint64_t w, int e, float_kind kind, parsed_float &r) {
    if (kind == float_kind::dual) {
        if (w > (uint64_t{1} << 53) || e < -22 || e > 22) return false;
        double v = static_cast<double>(static_cast<uint32_t>(w >> 32)) * 4294967296.0 +
                   static_cast<double>(static_cast<uint32_t>(w));
        double power = 1;
        for (int k = e < 0 ? -e : e; k > 0; --k) power *= 10;
        v = e < 0 ? v / power : v * power;
        __builtin_memcpy(&r.bits, &v, sizeof v);
    } else {
        if (w > (uint64_t{1} << 24) || e < -10 || e > 10) return false;
        float v = static_cast<float>(static_cast<uint32_t>(w));
        float power = 1;
        for (int k = e < 0 ? -e : e; k > 0; --k) power *= 10;
        v = e < 0 ? v / power : v * power;
        uint32_t b;
        __builtin_memcpy(&b, &v, sizeof b);
        r.bits = b;
    }
    r.range_error = false;
    return true;
}

// Decimal significand and optional exponent.
uint32_t parse_decimal(const bounded_text &t, uint32_t i, float_kind kind, parsed_float &r) {
    uint32_t start = i;
    uint64_t w = 0;           // the first 19 significant digits
    unsigned significant = 0; // significant digits seen, leading zeros excluded
    int point = 0;            // digits before the point, counted from the first significant one
    bool any = false;
    bool after_point = false;
    for (;; ++i) {
        char c = t.at(i);
        if (c == '.' && !after_point) {
            after_point = true;
            continue;
        }
        if (!is_digit(c)) break;
        any = true;
        if (significant == 0 && c == '0') {
            if (after_point && point > -100000000) --point;
            continue;
        }
        if (significant < 19) w = w * 10 + static_cast<unsigned>(c - '0');
        if (significant < 100000000) ++significant;
        if (!after_point && point < 100000000) ++point;
    }
    if (!any) return 0;
    uint32_t end = i;
    int exponent = 0;
    if ((t.at(i) | 0x20) == 'e') end = read_exponent(t, i + 1, exponent);
    if (end == i + 1) end = i;

    r = parsed_float{0, false};
    if (significant == 0) return end;
    if (significant <= 19 &&
        parse_fast(w, point + exponent - static_cast<int>(significant), kind, r))
        return end;

    decimal_number a;
    a.count = 0;
    a.truncated = false;
    a.point = point + exponent;
    for (uint32_t j = start; j < i; ++j) {
        char c = t.at(j);
        if (c == '.' || (a.count == 0 && c == '0')) continue;
        if (a.count < DECIMAL_SIGNIFICANT)
            a.d[a.count++] = static_cast<uint8_t>(c - '0');
        else if (c != '0')
            a.truncated = true;
    }
    trim_decimal(a);
    r = decimal_to_binary(a, kind);
    return end;
}

// The n-char-sequence of "nan(...)": letters, digits and '_'. Returns the
// position after the ')' or i when the parenthesis does not close.
uint32_t skip_nan_payload(const bounded_text &t, uint32_t i) {
    if (t.at(i) != '(') return i;
    uint32_t j = i + 1;
    for (char c = t.at(j); is_digit(c) || c == '_' || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
         c = t.at(++j)) {
    }
    return t.at(j) == ')' ? j + 1 : i;
}

}  // namespace

parsed_float round_to_binary(uint64_t mantissa, int exponent, bool sticky, float_kind kind) {
    const binary_format &f = format_of(kind);
    parsed_float r{0, false};
    if (mantissa == 0) return r;
    int lead = __builtin_clzll(mantissa);
    mantissa <<= lead;
    exponent -= lead;
    int top = exponent + 63;  // the value lies in [2^top, 2^(top+1))
    if (top > f.max_exponent) {
        r.bits = infinity_bits(f);
        r.range_error = true;
        return r;
    }
    bool tiny = top < f.min_exponent;
    // Bits kept: the full precision, fewer below the normal range.
    int keep = tiny ? f.precision - (f.min_exponent - top) : f.precision;
    uint64_t quotient = 0;
    bool up;
    bool inexact;
    if (keep >= 1) {
        unsigned drop = static_cast<unsigned>(64 - keep);
        uint64_t rest = mantissa & ((uint64_t{1} << drop) - 1);
        uint64_t half = uint64_t{1} << (drop - 1);
        quotient = mantissa >> drop;
        up = rest > half || (rest == half && (sticky || (quotient & 1)));
        inexact = rest != 0 || sticky;
    } else {
        // Below half the smallest subnormal unless keep is exactly 0, when
        // the leading bit is the half.
        up = keep == 0 && ((mantissa << 1) != 0 || sticky);
        inexact = true;
    }
    if (up) ++quotient;
    // A carry out of the significand lands in the exponent field, which is
    // the correct encoding both at the top of a binade and when the largest
    // subnormal rounds up to the smallest normal.
    uint64_t base = tiny ? 0 : uint64_t(top - f.min_exponent) << (f.precision - 1);
    r.bits = base + quotient;
    if (r.bits >= infinity_bits(f)) {
        r.bits = infinity_bits(f);
        r.range_error = true;
    } else if (tiny && inexact) {
        // Underflow is judged after rounding: a value just below the
        // smallest normal that rounds up to it at full precision (its
        // leading precision + 1 bits all ones) is not tiny.
        uint64_t ones = (uint64_t{2} << f.precision) - 1;
        r.range_error = !(top == f.min_exponent - 1 && (mantissa >> (63 - f.precision)) == ones);
    }
    return r;
}

const char *parse_float(const char *s, uint32_t bound, float_kind kind, bool skip_space,
                        parsed_float &result) {
    bounded_text t{s, bound};
    const binary_format &f = format_of(kind);
    result = parsed_float{0, false};
    uint32_t i = 0;
    if (skip_space)
        while (i < bound && is_parse_space(static_cast<unsigned char>(s[i]))) ++i;
    bool negative = false;
    if (t.at(i) == '+' || t.at(i) == '-') negative = t.at(i++) == '-';

    uint32_t end = 0;
    if (has_word(t, i, "inf")) {
        end = has_word(t, i + 3, "inity") ? i + 8 : i + 3;
        result.bits = infinity_bits(f);
    } else if (has_word(t, i, "nan")) {
        end = skip_nan_payload(t, i + 3);
        // The quiet NaN: all exponent bits and the top significand bit.
        result.bits = infinity_bits(f) | uint64_t{1} << (f.precision - 2);
    } else if (t.at(i) == '0' && (t.at(i + 1) | 0x20) == 'x') {
        end = parse_hex(t, i + 2, kind, result);
        if (end == 0) end = i + 1;  // just the "0"
    } else {
        end = parse_decimal(t, i, kind, result);
    }
    if (end == 0) return s;
    if (negative) result.bits |= uint64_t{1} << (kind == float_kind::dual ? 63 : 31);
    return s + end;
}

double strtod(const char *s, char **end) {
    parsed_float r;
    const char *stop = parse_float(s, 0xFFFFFFFFu, float_kind::dual, true, r);
    if (end != nullptr) *end = const_cast<char *>(stop);
    if (r.range_error) errno = ERANGE;
    double v;
    __builtin_memcpy(&v, &r.bits, sizeof v);
    return v;
}

float strtof(const char *s, char **end) {
    parsed_float r;
    const char *stop = parse_float(s, 0xFFFFFFFFu, float_kind::single, true, r);
    if (end != nullptr) *end = const_cast<char *>(stop);
    if (r.range_error) errno = ERANGE;
    uint32_t bits = static_cast<uint32_t>(r.bits);
    float v;
    __builtin_memcpy(&v, &bits, sizeof v);
    return v;
}

double atof(const char *s) { return strtod(s, nullptr); }

}  // namespace keel

KEEL_EXPORT(strtod)
KEEL_EXPORT(strtof)
// long double is double on this target.
KEEL_EXPORT_AS(strtold, strtod)
KEEL_EXPORT(atof)
// Every keel locale keeps '.' as the radix character; the locale argument
// of the _l forms, in a register the plain form never reads, is ignored.
KEEL_EXPORT_AS(strtod_l, strtod)
KEEL_EXPORT_AS(strtof_l, strtof)
KEEL_EXPORT_AS(strtold_l, strtod)
