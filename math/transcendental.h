// The <math.h> functions that round a computed value, as seen from keel's
// own code and the host check, and what their files share: the float
// forms are the double forms rounded once more.
#pragma once

#include <errno.h>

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

namespace math_detail {
// A double result rounded to float, with ERANGE when that rounding alone
// overflows or vanishes.
inline float narrow(double value) {
    float result = static_cast<float>(value);
    if ((result - result != 0 && value - value == 0) || (result == 0 && value != 0)) errno = ERANGE;
    return result;
}
}  // namespace math_detail
}  // namespace keel
