// sinh, cosh, tanh and their inverses, over the double-double cores of
// exponential.cpp and logarithm.cpp, without tables.
//
// Method: with E = e^|x| - 1 as a double-double (no cancellation near 0),
// sinh = (E + E/(E+1))/2, cosh = ((E+1) + 1/(E+1))/2 and
// tanh = E2/(E2 + 2) with E2 = e^(2|x|) - 1; past |x| = 22 the small
// exponential is below the last bit, sinh and cosh are e^(|x| - ln2) and
// tanh is ±1. asinh = log(|x| + sqrt(x^2+1)), acosh = log(x + sqrt(x^2-1))
// and atanh = log((1+x)/(1-x))/2 form their log argument as a
// double-double, so that arguments near 0 (near 1 for acosh) keep their
// relative accuracy; past 2^28 the inverses are log(2|x|). Below 2^-28
// each odd function is x itself (the cubic term is under 2^-57 of it).
//
// Measured against MPFR on the host (host/math_accuracy_check.cpp, 10^6
// random inputs each and the edge cases): at most 0.500002 ulp in round
// to nearest (cosh, tanh), 1.000008 ulp in the directed modes (sinh).
// Errors: ERANGE when sinh or cosh overflows; EDOM and a NaN for acosh
// below 1 and atanh beyond ±1; ERANGE and ±infinity for atanh(±1).
#include <errno.h>

#include "internal/export.h"
#include "math/double_double.h"
#include "math/exact_math.h"
#include "math/transcendental.h"

namespace keel {
namespace {

constexpr dd::value ln2 = {0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56};
constexpr double small = 0x1p-28, large = 0x1p28;

double rounded(dd::value v) { return v.hi + v.lo; }
double with_sign(double magnitude, double x) { return x < 0 ? -magnitude : magnitude; }

// e^a / 2 for a > 22, with overflow reported by exp_of.
double half_exp(double a) { return math_detail::exp_of(dd::add(dd::two_sum(a, -ln2.hi), -ln2.lo)); }

// The square root of a double-double (one correction step).
dd::value root(dd::value a) {
    double s = keel::sqrt(a.hi);
    dd::value r = dd::add(a, dd::multiply(dd::two_product(s, s), -1.0));
    return dd::quick_two_sum(s, r.hi / (2 * s));
}

// log(2a) for a > 2^28.
double log_of_double(double a) {
    int k;
    return rounded(dd::add(math_detail::log_of(a, 0, k), ln2));
}

}  // namespace

double sinh(double x) {
    double a = keel::fabs(x);
    if (a != a) return x + x;
    if (a < small || a == __builtin_inf()) return x;
    if (a > 22) return with_sign(half_exp(a), x);
    dd::value e = math_detail::expm1_of(a);
    dd::value s = dd::add(e, dd::divide(e, dd::add(e, 1.0)));
    return with_sign(rounded(s) * 0.5, x);
}

double cosh(double x) {
    double a = keel::fabs(x);
    if (a != a || a == __builtin_inf()) return a;
    if (a > 22) return half_exp(a);
    dd::value e = dd::add(math_detail::expm1_of(a), 1.0);
    dd::value c = dd::add(e, dd::divide(dd::value{1.0, 0}, e));
    return rounded(c) * 0.5;
}

double tanh(double x) {
    double a = keel::fabs(x);
    if (a != a) return x + x;
    if (a < small) return x;
    if (a > 22) return with_sign(1.0, x);
    dd::value e = math_detail::expm1_of(2 * a);
    return with_sign(rounded(dd::divide(e, dd::add(e, 2.0))), x);
}

double asinh(double x) {
    double a = keel::fabs(x);
    if (a != a) return x + x;
    if (a < small || a == __builtin_inf()) return x;
    if (a > large) return with_sign(log_of_double(a), x);
    dd::value y = dd::add(root(dd::add(dd::two_product(a, a), 1.0)), a);
    int k;
    return with_sign(rounded(math_detail::log_of(y.hi, y.lo, k)), x);
}

double acosh(double x) {
    if (x != x) return x + x;
    if (x < 1) {
        errno = EDOM;
        return __builtin_nan("");
    }
    if (x == __builtin_inf()) return x;
    if (x > large) return log_of_double(x);
    if (x == 1) return 0;  // +0 in every rounding mode
    // x^2 - 1 as (x - 1)(x + 1): x - 1 is exact, so the product keeps its
    // relative accuracy near 1 in every rounding mode.
    dd::value y = dd::add(root(dd::multiply(dd::two_sum(x, 1.0), x - 1)), x);
    int k;
    return rounded(math_detail::log_of(y.hi, y.lo, k));
}

double atanh(double x) {
    double a = keel::fabs(x);
    if (a != a) return x + x;
    if (a < small) return x;
    if (a >= 1) {
        if (a > 1) {
            errno = EDOM;
            return __builtin_nan("");
        }
        errno = ERANGE;  // a pole
        return with_sign(__builtin_inf(), x);
    }
    dd::value q = dd::divide(dd::two_sum(1.0, a), dd::two_sum(1.0, -a));
    int k;
    return with_sign(rounded(math_detail::log_of(q.hi, q.lo, k)) * 0.5, x);
}

float sinhf(float x) { return math_detail::narrow(keel::sinh(x)); }
float coshf(float x) { return math_detail::narrow(keel::cosh(x)); }
float tanhf(float x) { return static_cast<float>(keel::tanh(x)); }
float asinhf(float x) { return static_cast<float>(keel::asinh(x)); }
float acoshf(float x) { return static_cast<float>(keel::acosh(x)); }
float atanhf(float x) { return static_cast<float>(keel::atanh(x)); }

}  // namespace keel

KEEL_EXPORT(sinh)
KEEL_EXPORT(cosh)
KEEL_EXPORT(tanh)
KEEL_EXPORT(asinh)
KEEL_EXPORT(acosh)
KEEL_EXPORT(atanh)
KEEL_EXPORT(sinhf)
KEEL_EXPORT(coshf)
KEEL_EXPORT(tanhf)
KEEL_EXPORT(asinhf)
KEEL_EXPORT(acoshf)
KEEL_EXPORT(atanhf)
// long double is double.
KEEL_EXPORT_AS(sinhl, sinh)
KEEL_EXPORT_AS(coshl, cosh)
KEEL_EXPORT_AS(tanhl, tanh)
KEEL_EXPORT_AS(asinhl, asinh)
KEEL_EXPORT_AS(acoshl, acosh)
KEEL_EXPORT_AS(atanhl, atanh)
