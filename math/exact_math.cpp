// The <math.h> functions whose result is exact, or correctly rounded by one
// operation: they work on the bit patterns, so each is written once for
// both float and double. Results that need rounding (a scaled value below
// the normal range) go through the same rounding as strtod.

// Built for size: these conversions are not on any hot path.
#pragma GCC optimize("Os")

#include <errno.h>
#include <limits.h>
#include <stdint.h>

#include "format/float_conversion.h"
#include "internal/export.h"
#include "math/exact_math.h"

namespace keel {
namespace {

template <class T> struct ieee;
template <> struct ieee<double> {
    using bits_type = uint64_t;
    static constexpr int fraction_bits = 52;
    static constexpr int bias = 1023;
    static constexpr float_kind kind = float_kind::dual;
};
template <> struct ieee<float> {
    using bits_type = uint32_t;
    static constexpr int fraction_bits = 23;
    static constexpr int bias = 127;
    static constexpr float_kind kind = float_kind::single;
};

template <class T> typename ieee<T>::bits_type bits_of(T x) {
    typename ieee<T>::bits_type b;
    __builtin_memcpy(&b, &x, sizeof b);
    return b;
}

template <class T> T from_bits(typename ieee<T>::bits_type b) {
    T x;
    __builtin_memcpy(&x, &b, sizeof x);
    return x;
}

template <class T> constexpr typename ieee<T>::bits_type sign_mask() {
    return typename ieee<T>::bits_type{1} << (sizeof(T) * 8 - 1);
}

// The biased exponent field.
template <class T> int field_of(typename ieee<T>::bits_type b) {
    return static_cast<int>((b & ~sign_mask<T>()) >> ieee<T>::fraction_bits);
}

template <class T> constexpr int max_field() { return 2 * ieee<T>::bias + 1; }

// A finite nonzero magnitude as integer * 2^exponent.
template <class T> void split(typename ieee<T>::bits_type b, uint64_t &integer, int &exponent) {
    int field = field_of<T>(b);
    integer = b & ((typename ieee<T>::bits_type{1} << ieee<T>::fraction_bits) - 1);
    if (field != 0)
        integer |= uint64_t{1} << ieee<T>::fraction_bits;
    else
        field = 1;
    exponent = field - ieee<T>::bias - ieee<T>::fraction_bits;
}

// integer * 2^exponent with the given sign, rounded to T.
template <class T> T compose(bool negative, uint64_t integer, int exponent) {
    parsed_float r = round_to_binary(integer, exponent, false, ieee<T>::kind);
    auto b = static_cast<typename ieee<T>::bits_type>(r.bits);
    return from_bits<T>(negative ? b | sign_mask<T>() : b);
}

template <class T> T truncate(T x) {
    auto b = bits_of(x);
    int e = field_of<T>(b) - ieee<T>::bias;  // exponent of the leading bit
    if (e >= ieee<T>::fraction_bits) return x;  // integral, infinite or NaN
    if (e < 0) return from_bits<T>(b & sign_mask<T>());
    auto below_point = (typename ieee<T>::bits_type{1} << (ieee<T>::fraction_bits - e)) - 1;
    return from_bits<T>(b & ~below_point);
}

// Around a truncation every step is exact: the fraction x - t is exact and
// t +- 1 is an integer below 2^fraction_bits.
template <class T> T floor_of(T x) {
    T t = truncate(x);
    return x < t ? t - 1 : t;
}

template <class T> T ceil_of(T x) {
    T t = truncate(x);
    return x > t ? t + 1 : t;
}

template <class T> T round_of(T x) {
    T t = truncate(x);
    T fraction = x - t;
    if (fraction >= T(0.5)) return t + 1;
    if (fraction <= T(-0.5)) return t - 1;
    return t;
}

template <class T> long lround_of(T x) {
    T r = round_of(x);
    if (!(r >= T(-2147483648.0) && r < T(2147483648.0))) return LONG_MIN;
    return static_cast<long>(r);
}

template <class T> T copysign_of(T x, T y) {
    return from_bits<T>((bits_of(x) & ~sign_mask<T>()) | (bits_of(y) & sign_mask<T>()));
}

// The remainder by exact long division, one bit of the quotient per step.
template <class T> T fmod_of(T x, T y) {
    auto bx = bits_of(x), by = bits_of(y);
    bool negative = (bx & sign_mask<T>()) != 0;
    auto ax = bx & ~sign_mask<T>(), ay = by & ~sign_mask<T>();
    if (field_of<T>(ax) == max_field<T>() || ay == 0 || field_of<T>(ay) == max_field<T>()) {
        if (x != x || y != y) return x + y;
        if (field_of<T>(ax) != max_field<T>() && ay != 0) return x;  // finite x, infinite y
        errno = EDOM;
        return (x - x) / (x - x);  // a NaN, raised as invalid
    }
    if (ax < ay) return x;
    uint64_t mx, my;
    int ex, ey;
    split<T>(ax, mx, ex);
    split<T>(ay, my, ey);
    // Both with their leading bit in the same place, so that equal
    // exponents mean mx < 2 * my.
    int shift = __builtin_clzll(mx) - (63 - ieee<T>::fraction_bits);
    mx <<= shift;
    ex -= shift;
    shift = __builtin_clzll(my) - (63 - ieee<T>::fraction_bits);
    my <<= shift;
    ey -= shift;
    uint64_t r = mx;
    for (; ex > ey; --ex) {
        if (r >= my) r -= my;
        r <<= 1;
    }
    if (r >= my) r -= my;
    return compose<T>(negative, r, ey);
}

template <class T> T scale(T x, int n) {
    auto b = bits_of(x);
    int field = field_of<T>(b);
    if (field == max_field<T>() || (b & ~sign_mask<T>()) == 0) return x;
    uint64_t m;
    int e;
    split<T>(b, m, e);
    // Beyond these the result is infinite or zero in any case.
    if (n > 4000) n = 4000;
    if (n < -4000) n = -4000;
    T r = compose<T>((b & sign_mask<T>()) != 0, m, e + n);
    // A range error is a result that overflowed or vanished.
    auto magnitude = bits_of(r) & ~sign_mask<T>();
    if (magnitude == 0 || field_of<T>(magnitude) == max_field<T>()) errno = ERANGE;
    return r;
}

template <class T> T frexp_of(T x, int *exponent) {
    auto b = bits_of(x);
    if (field_of<T>(b) == max_field<T>() || (b & ~sign_mask<T>()) == 0) {
        *exponent = 0;
        return x;
    }
    uint64_t m;
    int e;
    split<T>(b, m, e);
    int lead = 63 - __builtin_clzll(m);  // m = 2^lead + ...
    *exponent = e + lead + 1;
    return compose<T>((b & sign_mask<T>()) != 0, m, -lead - 1);
}

template <class T> T modf_of(T x, T *whole) {
    T t = truncate(x);
    *whole = t;
    if (x != x) return x;
    // Zero fractions keep the sign of x (also for infinities).
    return copysign_of(t == x ? T(0) : x - t, x);
}

template <class T> T nextafter_of(T x, T y) {
    if (x != x || y != y) return x + y;
    if (x == y) return y;
    auto b = bits_of(x);
    if ((b & ~sign_mask<T>()) == 0) {
        b = (bits_of(y) & sign_mask<T>()) | 1;  // the smallest subnormal toward y
    } else if ((x < y) == ((b & sign_mask<T>()) == 0)) {
        ++b;  // away from zero
    } else {
        --b;
    }
    int field = field_of<T>(b);
    if (field == max_field<T>() || field == 0) errno = ERANGE;
    return from_bits<T>(b);
}

// A signaling NaN: all exponent bits, fraction nonzero, its top bit clear.
template <class T> bool is_signaling(T x) {
    auto b = bits_of(x) & ~sign_mask<T>();
    auto quiet = typename ieee<T>::bits_type{1} << (ieee<T>::fraction_bits - 1);
    return x != x && (b & quiet) == 0;
}

// A quiet NaN argument gives the other one, a signaling NaN gives a NaN;
// -0 counts as below +0.
template <class T> T fmin_of(T x, T y) {
    if (is_signaling(x) || is_signaling(y)) return x + y;
    if (x != x) return y;
    if (y != y) return x;
    if (x == y) return (bits_of(x) & sign_mask<T>()) ? x : y;
    return x < y ? x : y;
}

template <class T> T fmax_of(T x, T y) {
    if (is_signaling(x) || is_signaling(y)) return x + y;
    if (x != x) return y;
    if (y != y) return x;
    if (x == y) return (bits_of(x) & sign_mask<T>()) ? y : x;
    return x > y ? x : y;
}

}  // namespace

static_assert(sizeof(double) == 8 && sizeof(float) == 4, "IEEE binary64 and binary32");

double fabs(double x) { return from_bits<double>(bits_of(x) & ~sign_mask<double>()); }
double copysign(double x, double y) { return copysign_of(x, y); }
double floor(double x) { return floor_of(x); }
double ceil(double x) { return ceil_of(x); }
double trunc(double x) { return truncate(x); }
double round(double x) { return round_of(x); }
long lround(double x) { return lround_of(x); }
double fmod(double x, double y) { return fmod_of(x, y); }
double ldexp(double x, int n) { return scale(x, n); }
double frexp(double x, int *exponent) { return frexp_of(x, exponent); }
double modf(double x, double *whole) { return modf_of(x, whole); }
double nextafter(double x, double y) { return nextafter_of(x, y); }
double fmin(double x, double y) { return fmin_of(x, y); }
double fmax(double x, double y) { return fmax_of(x, y); }

// Every float is exactly a double, and each of these results is exactly a
// float again, or (ldexpf, a float result below the normal range) rounded
// once on the way back: the float forms are the double ones.
float fabsf(float x) { return from_bits<float>(bits_of(x) & ~sign_mask<float>()); }
float copysignf(float x, float y) { return copysign_of(x, y); }
float floorf(float x) { return static_cast<float>(floor(x)); }
float ceilf(float x) { return static_cast<float>(ceil(x)); }
float truncf(float x) { return static_cast<float>(trunc(x)); }
float roundf(float x) { return static_cast<float>(round(x)); }
long lroundf(float x) { return lround(x); }
float fmodf(float x, float y) { return static_cast<float>(fmod(x, y)); }
float ldexpf(float x, int n) { return scale(x, n); }
float frexpf(float x, int *exponent) { return static_cast<float>(frexp(x, exponent)); }
float modff(float x, float *whole) {
    double w;
    float fraction = static_cast<float>(modf(x, &w));
    *whole = static_cast<float>(w);
    return fraction;
}
float nextafterf(float x, float y) { return nextafter_of(x, y); }
float fminf(float x, float y) { return fmin_of(x, y); }
float fmaxf(float x, float y) { return fmax_of(x, y); }

// The VFP square root is correctly rounded. A negative argument gives a
// NaN and EDOM (-0 is its own root).
double sqrt(double x) {
    if (x < 0) errno = EDOM;
#ifdef KEEL_HOST
    return __builtin_sqrt(x);
#else
    double r;
    asm("vsqrt.f64 %P0, %P1" : "=w"(r) : "w"(x));
    return r;
#endif
}

float sqrtf(float x) {
    if (x < 0) errno = EDOM;
#ifdef KEEL_HOST
    return __builtin_sqrtf(x);
#else
    float r;
    asm("vsqrt.f32 %0, %1" : "=t"(r) : "t"(x));
    return r;
#endif
}

}  // namespace keel

KEEL_EXPORT(fabs)
KEEL_EXPORT(fabsf)
KEEL_EXPORT(copysign)
KEEL_EXPORT(copysignf)
KEEL_EXPORT(floor)
KEEL_EXPORT(floorf)
KEEL_EXPORT(ceil)
KEEL_EXPORT(ceilf)
KEEL_EXPORT(trunc)
KEEL_EXPORT(truncf)
KEEL_EXPORT(round)
KEEL_EXPORT(roundf)
KEEL_EXPORT(lround)
KEEL_EXPORT(lroundf)
KEEL_EXPORT(fmod)
KEEL_EXPORT(fmodf)
KEEL_EXPORT(sqrt)
KEEL_EXPORT(sqrtf)
KEEL_EXPORT(ldexp)
KEEL_EXPORT(ldexpf)
// With a binary radix scalbn is ldexp.
KEEL_EXPORT_AS(scalbn, ldexp)
KEEL_EXPORT_AS(scalbnf, ldexpf)
KEEL_EXPORT(frexp)
KEEL_EXPORT(frexpf)
KEEL_EXPORT(modf)
KEEL_EXPORT(modff)
KEEL_EXPORT(nextafter)
KEEL_EXPORT(nextafterf)
KEEL_EXPORT(fmin)
KEEL_EXPORT(fminf)
KEEL_EXPORT(fmax)
KEEL_EXPORT(fmaxf)
