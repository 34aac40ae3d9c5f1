// The <math.h> functions that round a computed value, as seen from keel's
// own code and the host check, and what their files share: the float
// forms are the double forms rounded once more.
#pragma once

#include <errno.h>

#include "math/double_double.h"

namespace keel {
double exp(double x);
double exp2(double x);
double exp10(double x);
double expm1(double x);
double log(double x);
double log2(double x);
double log10(double x);
double log1p(double x);
float expf(float x);
float exp2f(float x);
float exp10f(float x);
float expm1f(float x);
float logf(float x);
float log2f(float x);
float log10f(float x);
float log1pf(float x);
double pow(double x, double y);
double sinh(double x);
double cosh(double x);
double tanh(double x);
double asinh(double x);
double acosh(double x);
double atanh(double x);
float powf(float x, float y);

namespace math_detail {
// log(hi + lo) as a double-double good to about 2^-75 of its size, for hi
// positive and finite and |lo| at most an ulp of hi; exponent receives
// the power of two taken out of hi.
dd::value log_of(double hi, double lo, int &exponent);
// 2^k·e^r for |r.hi| <= 0.36, rounded once (correctly into the subnormal
// range); ERANGE when it overflows or rounds to 0.
double scaled_exp(dd::value r, int k);
// e^x - 1 as a double-double good to about 2^-66 of its size, for
// |x| <= 700.
dd::value expm1_of(double x);
// e^t for a double-double t, rounded once, with ERANGE as exp.
double exp_of(dd::value t);

// A double result rounded to float, with ERANGE when that rounding alone
// overflows or vanishes.
inline float narrow(double value) {
    float result = static_cast<float>(value);
    if ((result - result != 0 && value - value == 0) || (result == 0 && value != 0)) errno = ERANGE;
    return result;
}
}  // namespace math_detail
}  // namespace keel
