// exp, exp2, exp10 and expm1, without tables.
//
// Method: x·log2(b) = k + r/ln2 with k the nearest integer and |r| <= ln2/2
// (0.35), r carried as a double-double (ln2 in three parts, the first
// with 32 bits so that k times it is exact). e^r - 1 is its Taylor series
// to the r^17 term (the first omitted term is below 2^-74 relative): the
// terms from r^5 on in double, the last four Horner steps in
// double-double, so the sum is good to about 2^-66. The result is
// 2^k·(1 + q), rounded once to double and then scaled by ldexp, which
// rounds correctly into the subnormal range; expm1 forms 2^k·q + (2^k - 1)
// in double-double so that small results keep their relative accuracy.
//
// Measured against MPFR on the host (host/math_accuracy_check.cpp, 10^6
// random inputs per function and the edge cases): in round to nearest at
// most 0.500001 ulp (exp), 0.500011 (exp2), 0.500013 (exp10), 0.500021
// (expm1); in the directed modes at most 1.000014 ulp. The float forms
// are the double results rounded again (not proven correctly rounded).
// Errors: ERANGE when the result overflows or is 0 from a nonzero value.
#include <errno.h>

#include "internal/export.h"
#include "math/double_double.h"
#include "math/exact_math.h"
#include "math/transcendental.h"

namespace keel {
namespace {

constexpr double ln2_first = 0x1.62e42fee00000p-1;  // 32 bits
constexpr double ln2_second = 0x1.a39ef35793c76p-33;
constexpr double ln2_third = 0x1.cc01f97b57a08p-87;
constexpr dd::value ln2 = {0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56};
constexpr double inverse_ln2 = 0x1.71547652b82fep+0;
constexpr double log2_10[3] = {0x1.a934f0979a371p+1, 0x1.7f2495fb7fa6dp-53, 0x1.fb699b2d8abfcp-107};

// The nearest integer to x, ties away from zero; |x| < 2^31.
int nearest_integer(double x) { return static_cast<int>(x < 0 ? x - 0.5 : x + 0.5); }

// e^r - 1 for r = hi + lo, |hi| <= 0.36, with its relative accuracy.
dd::value exp_minus_one_reduced(dd::value r) {
    // 1/n! for n = 17 down to 5.
    constexpr double inverse_factorials[] = {
        0x1.952c77030ad4ap-49, 0x1.ae7f3e733b81fp-45, 0x1.ae7f3e733b81fp-41, 0x1.93974a8c07c9dp-37,
        0x1.6124613a86d09p-33, 0x1.1eed8eff8d898p-29, 0x1.ae64567f544e4p-26, 0x1.27e4fb7789f5cp-22,
        0x1.71de3a556c734p-19, 0x1.a01a01a01a01ap-16, 0x1.a01a01a01a01ap-13, 0x1.6c16c16c16c17p-10,
        0x1.1111111111111p-7};
    double x = r.hi;
    double tail = 0;
    for (double c : inverse_factorials) tail = tail * x + c;
    dd::value sum = dd::add(dd::value{0x1.5555555555555p-5, 0x1.5555555555555p-59}, tail * x);
    sum = dd::add(dd::multiply(sum, x), dd::value{0x1.5555555555555p-3, 0x1.5555555555555p-57});
    sum = dd::add(dd::multiply(sum, x), 0.5);
    sum = dd::add(dd::multiply(sum, x), 1.0);
    sum = dd::multiply(sum, x);
    // e^(hi+lo) - 1 = q + lo·(1 + q), lo^2 being far below the last bit.
    return dd::add(sum, r.lo + r.lo * sum.hi);
}

// x - k·ln2 as a double-double.
dd::value reduce_by_ln2(double x, int k) {
    dd::value r = dd::add(dd::two_sum(x, -k * ln2_first), dd::two_product(-k, ln2_second));
    return {r.hi, r.lo - k * ln2_third};
}

// The results past the ends of the range: infinity or 0, with ERANGE.
double overflow() { return keel::ldexp(1.0, 4000); }
double vanish() { return keel::ldexp(1.0, -4000); }

bool is_nan(double x) { return x != x; }

}  // namespace

// 2^k·e^r, rounded once. Into the subnormal range the double-double is
// rounded straight to a multiple of 2^-1074 (rounding it to a double
// first and then to fewer bits could round twice the same way); ldexp
// reports overflow.
double math_detail::scaled_exp(dd::value r, int k) {
    dd::value e = dd::add(exp_minus_one_reduced(r), 1.0);  // [0.7, 1.42]
    if (k > -1022 || (k == -1022 && e.hi >= 1)) return keel::ldexp(e.hi + e.lo, k);
    if (k < -1076) return keel::ldexp(1.0, -4000);  // below half of 2^-1074
    // In units of 2^-1074: high < 2^52, so adding 2^52 rounds it to an
    // integer (ties to even), and the low part settles what is left.
    double high = keel::ldexp(e.hi, k + 1074), low = keel::ldexp(e.lo, k + 1074);  // exact
    double units = (high + 0x1p52) - 0x1p52;
    double left = (high - units) + low;
    if (left > 0.5 || (left == 0.5 && low > 0))
        units += 1;
    else if (left < -0.5 || (left == -0.5 && low < 0))
        units -= 1;
    if (units == 0) errno = ERANGE;
    return units * 0x1p-1074;  // exact
}


double math_detail::exp_of(dd::value t) {
    if (t.hi > 709.8) return overflow();
    if (t.hi < -745.2) return vanish();
    int k = nearest_integer(t.hi * inverse_ln2);
    dd::value r = reduce_by_ln2(t.hi, k);
    return scaled_exp(dd::add(r, t.lo), k);
}

double exp(double x) {
    if (is_nan(x)) return x + x;
    if (x > 709.8) return x == __builtin_inf() ? x : overflow();
    if (x < -745.2) return x == -__builtin_inf() ? 0.0 : vanish();
    int k = nearest_integer(x * inverse_ln2);
    return math_detail::scaled_exp(reduce_by_ln2(x, k), k);
}

double exp2(double x) {
    if (is_nan(x)) return x + x;
    if (x > 1024.5) return x == __builtin_inf() ? x : overflow();
    if (x < -1075.5) return x == -__builtin_inf() ? 0.0 : vanish();
    int k = nearest_integer(x);
    double r = x - k;  // exact
    return math_detail::scaled_exp(dd::multiply(ln2, r), k);
}

double exp10(double x) {
    if (is_nan(x)) return x + x;
    if (x > 308.5) return x == __builtin_inf() ? x : overflow();
    if (x < -324) return x == -__builtin_inf() ? 0.0 : vanish();
    // x·log2(10) = k + fraction, to about 2^-100 of its size.
    dd::value y = dd::two_product(x, log2_10[0]);
    y.lo += x * log2_10[1] + x * log2_10[2];
    int k = nearest_integer(y.hi);
    dd::value fraction = dd::add(dd::two_sum(y.hi, -k), y.lo);
    return math_detail::scaled_exp(dd::multiply(fraction, ln2), k);
}

dd::value math_detail::expm1_of(double x) {
    int k = nearest_integer(x * inverse_ln2);
    dd::value q = exp_minus_one_reduced(reduce_by_ln2(x, k));
    if (k == 0) return q;
    // 2^k·q + (2^k - 1): both parts are exact scalings or sums.
    double power = keel::ldexp(1.0, k);
    return dd::add(dd::value{q.hi * power, q.lo * power}, dd::two_sum(power, -1.0));
}

double expm1(double x) {
    if (is_nan(x)) return x + x;
    if (x > 709.8) return x == __builtin_inf() ? x : overflow();
    // Below 2^-54 the correctly rounded result is x itself (and -0 stays).
    if (x < 0x1p-54 && x > -0x1p-54) return x;
    // Below -38, e^x is under half an ulp of 1.
    if (x < -38) return -1.0;
    if (x > 700) return exp(x);  // the -1 is far below the last bit
    dd::value result = math_detail::expm1_of(x);
    return result.hi + result.lo;
}

float expf(float x) { return math_detail::narrow(keel::exp(x)); }
float exp2f(float x) { return math_detail::narrow(keel::exp2(x)); }
float exp10f(float x) { return math_detail::narrow(keel::exp10(x)); }
float expm1f(float x) { return math_detail::narrow(keel::expm1(x)); }

}  // namespace keel

KEEL_EXPORT(exp)
KEEL_EXPORT(exp2)
KEEL_EXPORT(exp10)
KEEL_EXPORT(expm1)
KEEL_EXPORT(expf)
KEEL_EXPORT(exp2f)
KEEL_EXPORT(exp10f)
KEEL_EXPORT(expm1f)
// long double is double.
KEEL_EXPORT_AS(expl, exp)
KEEL_EXPORT_AS(exp2l, exp2)
KEEL_EXPORT_AS(exp10l, exp10)
KEEL_EXPORT_AS(expm1l, expm1)
