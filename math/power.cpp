// pow: x^y = e^(y·log|x|), the sign from an odd integral y.
//
// Method: log|x| as a double-double good to about 2^-75 of its size
// (logarithm.cpp), times y in double-double, then e^t from the reduction
// and series of exponential.cpp with the low part of t carried along.
// Where the result is not over- or underflowing |y·log x| < 746, so the
// 2^-75 becomes at most 2^-65 of the result: within 0.5 + 2^-13 ulp, and
// a result that is itself a double comes back exact in round to nearest.
// Measured against MPFR on the host (host/math_accuracy_check.cpp, 10^6
// random pairs): at most 0.500033 ulp in round to nearest, 1.00006 ulp in
// the directed modes; every exact power tried came back exact.
//
// The special cases follow C's Annex F: pow(x, ±0) and pow(1, y) are 1
// even for NaNs; 0 to a negative power is a pole (ERANGE, infinity with
// the sign of x for odd integral y); a negative finite x to a finite
// non-integral y is a domain error (EDOM, NaN); the infinite cases give
// 0 or infinity by |x| against 1, and pow(-1, ±inf) is 1.
#include <errno.h>

#include "internal/export.h"
#include "math/double_double.h"
#include "math/exact_math.h"
#include "math/transcendental.h"

namespace keel {
namespace {

constexpr double inf = __builtin_inf();

// Whether y is integral; works in every rounding mode (an integer below
// 2^52 survives adding and taking away 2^52 exactly, anything else does
// not).
bool is_integer(double y) {
    double a = y < 0 ? -y : y;
    return a >= 0x1p52 || (a + 0x1p52) - 0x1p52 == a;
}

bool is_odd_integer(double y) {
    double a = y < 0 ? -y : y;
    return a < 0x1p53 && is_integer(a) && !is_integer(a * 0.5);
}

}  // namespace

double pow(double x, double y) {
    if (y == 0 || x == 1) return 1.0;
    if (x != x || y != y) return x + y;
    if (y == 1) return x;  // exact in every rounding mode
    bool odd = is_odd_integer(y);
    double magnitude = x < 0 ? -x : x;
    if (x == 0) {
        if (y > 0) return odd ? x : 0.0;
        errno = ERANGE;  // a pole
        return odd ? 1 / x : inf;
    }
    if (y == inf || y == -inf) {
        if (magnitude == 1) return 1.0;
        return (magnitude > 1) == (y > 0) ? inf : 0.0;
    }
    if (magnitude == inf) {
        double result = y > 0 ? inf : 0.0;
        return x < 0 && odd ? -result : result;
    }
    if (x < 0 && !is_integer(y)) {
        errno = EDOM;
        return __builtin_nan("");
    }
    int k;
    dd::value l = math_detail::log_of(magnitude, 0, k);
    // |log x| >= 2^-53 here, so a huge y overflows or vanishes before the
    // double-double product could overflow its splitting.
    double estimate = l.hi * y;
    double result = estimate > 746    ? keel::ldexp(1.0, 4000)
                    : estimate < -746 ? keel::ldexp(1.0, -4000)
                                      : math_detail::exp_of(dd::multiply(l, y));
    return x < 0 && odd ? -result : result;
}

float powf(float x, float y) { return math_detail::narrow(keel::pow(x, y)); }

}  // namespace keel

KEEL_EXPORT(pow)
KEEL_EXPORT(powf)
KEEL_EXPORT_AS(powl, pow)
