// log, log2, log10 and log1p, without tables.
//
// Method: x = 2^k·m with m in [sqrt(1/2), sqrt(2)), and
// log(m) = 2·atanh(s) = 2s + 2s^3/3 + 2s^5/5 + ..., s = (m-1)/(m+1),
// |s| <= 0.172. s is a double-double quotient; the series runs to the
// s^29 term (the first omitted term is below 2^-75 of the sum), the terms
// from s^7 on in double, the first three in double-double, so log(m) is
// good to about 2^-75 of its size. k·ln2 is added in double-double, and
// log2 and log10 multiply by 1/ln2 or 1/ln10 in double-double before the
// one final rounding. log1p takes 1 + x as an exact double-double, so
// small arguments keep their relative accuracy.
//
// Measured against MPFR on the host (host/math_accuracy_check.cpp, 10^6
// random inputs per function and the edge cases): every result in round
// to nearest within 0.5 ulp (correctly rounded on every input tried, not
// proven), within 1 ulp in the directed modes. log2 of a power of two is
// its exact exponent.
// The float forms are the double results rounded again (not proven
// correctly rounded).
// Errors: EDOM and a NaN below 0 (below -1 for log1p), ERANGE and -inf
// at 0 (at -1).
#include <errno.h>

#include "internal/export.h"
#include "math/double_double.h"
#include "math/exact_math.h"
#include "math/transcendental.h"

namespace keel {
namespace {

constexpr dd::value ln2 = {0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56};
constexpr dd::value inverse_ln2 = {0x1.71547652b82fep+0, 0x1.777d0ffda0d24p-56};
constexpr dd::value inverse_ln10 = {0x1.bcb7b1526e50ep-2, 0x1.95355baaafad3p-57};

}  // namespace

// log(hi + lo) for hi positive and finite, |lo| at most half an ulp of
// hi; exponent receives k (for log2's exact powers of two).
dd::value math_detail::log_of(double hi, double lo, int &exponent) {
    int k;
    double m = keel::frexp(hi, &k);  // [0.5, 1)
    if (m < 0x1.6a09e667f3bcdp-1) {
        m *= 2;
        k -= 1;
    }
    double m_lo = lo == 0 ? 0 : keel::ldexp(lo, -k);
    exponent = k;
    // m - 1 is exact (m is within a factor 2 of 1); m + 1 is not.
    dd::value numerator = dd::two_sum(m - 1, m_lo);
    dd::value denominator = dd::add(dd::two_sum(m, 1.0), m_lo);
    dd::value s = dd::divide(numerator, denominator);
    // 2/j for odd j = 29 down to 7.
    constexpr double inverse_odds[] = {
        0x1.1a7b9611a7b96p-4, 0x1.2f684bda12f68p-4, 0x1.47ae147ae147bp-4, 0x1.642c8590b2164p-4,
        0x1.8618618618618p-4, 0x1.af286bca1af28p-4, 0x1.e1e1e1e1e1e1ep-4, 0x1.1111111111111p-3,
        0x1.3b13b13b13b14p-3, 0x1.745d1745d1746p-3, 0x1.c71c71c71c71cp-3, 0x1.2492492492492p-2};
    dd::value square = dd::multiply(s, s);
    double z = square.hi;
    double tail = 0;
    for (double c : inverse_odds) tail = tail * z + c;
    dd::value series = dd::add(dd::value{0x1.999999999999ap-2, -0x1.999999999999ap-56}, z * tail);
    series = dd::add(dd::multiply(series, square), dd::value{0x1.5555555555555p-1, 0x1.5555555555555p-55});
    series = dd::multiply(dd::multiply(series, square), s);
    dd::value result = dd::add(dd::value{2 * s.hi, 2 * s.lo}, series);
    return k == 0 ? result : dd::add(dd::multiply(ln2, static_cast<double>(k)), result);
}

namespace {


// The cases of x <= 0, infinities and NaNs; false for the rest.
bool special_log(double x, double &result) {
    if (x != x) {
        result = x + x;
    } else if (x == 0) {
        errno = ERANGE;
        result = -__builtin_inf();
    } else if (x < 0) {
        errno = EDOM;
        result = __builtin_nan("");
    } else if (x == __builtin_inf()) {
        result = x;
    } else if (x == 1) {
        result = 0;  // +0 in every rounding mode
    } else {
        return false;
    }
    return true;
}

double rounded(dd::value v) { return v.hi + v.lo; }

}  // namespace

double log(double x) {
    double special;
    if (special_log(x, special)) return special;
    int k;
    return rounded(math_detail::log_of(x, 0, k));
}

double log2(double x) {
    double special;
    if (special_log(x, special)) return special;
    int k;
    dd::value l = math_detail::log_of(x, 0, k);
    if (keel::ldexp(x, -k) == 1) return k;  // a power of two: exact
    return rounded(dd::multiply(l, inverse_ln2));
}

double log10(double x) {
    double special;
    if (special_log(x, special)) return special;
    int k;
    return rounded(dd::multiply(math_detail::log_of(x, 0, k), inverse_ln10));
}

double log1p(double x) {
    double special = 0;
    if (x <= -1 || x == __builtin_inf()) {
        special_log(x + 1, special);  // -1 is the pole, below it no result
        return special;
    }
    if (x != x) return x + x;
    // Below 2^-30, x - x^2/2 + x^3/3 is within 2^-90 of log(1+x), and
    // its one rounding is the last (1 + x as a double-double would not be
    // exact outside round to nearest).
    if (x == 0) return x;  // -0 too, in every rounding mode
    if (x < 0x1p-30 && x > -0x1p-30) return x + x * x * (x * (1.0 / 3) - 0.5);
    // Far above 2^53, 1 + x is taken as x with a low part of 1 (the sum
    // itself could round up to infinity outside round to nearest).
    dd::value sum = x > 0x1p60 ? dd::value{x, 1.0} : dd::two_sum(1.0, x);
    int k;
    return rounded(math_detail::log_of(sum.hi, sum.lo, k));
}

float logf(float x) { return static_cast<float>(keel::log(x)); }
float log2f(float x) { return static_cast<float>(keel::log2(x)); }
float log10f(float x) { return static_cast<float>(keel::log10(x)); }
float log1pf(float x) { return static_cast<float>(keel::log1p(x)); }

}  // namespace keel

KEEL_EXPORT(log)
KEEL_EXPORT(log2)
KEEL_EXPORT(log10)
KEEL_EXPORT(log1p)
KEEL_EXPORT(logf)
KEEL_EXPORT(log2f)
KEEL_EXPORT(log10f)
KEEL_EXPORT(log1pf)
// long double is double.
KEEL_EXPORT_AS(logl, log)
KEEL_EXPORT_AS(log2l, log2)
KEEL_EXPORT_AS(log10l, log10)
KEEL_EXPORT_AS(log1pl, log1p)
