// The <math.h> functions that depend on the current rounding mode (rint,
// nearbyint, lrint, llrint) and the small exact ones that came with them
// (llround, fdim, ilogb, logb, nan, scalbln, nexttoward).
//
// rint adds and takes away 2^52 with the sign of x: below 2^52 that sum
// has no bits below the point, so the VFP rounds x to an integer in the
// current mode, raising inexact when it moved; every other step is exact.
// nearbyint is rint with the inexact flag put back as it was.
#include <errno.h>
#include <fenv.h>
#include <limits.h>
#include <stdint.h>

#include "internal/export.h"
#include "math/exact_math.h"
#include "math/float_environment.h"

namespace keel {
namespace {

uint64_t bits_of(double x) {
    uint64_t b;
    __builtin_memcpy(&b, &x, sizeof b);
    return b;
}

constexpr double two_52 = 0x1p52;

// An integral double in [-2^63, 2^63) as a long long, by its bits (the
// image has no conversion helper for 64-bit integers).
long long integral_to_long_long(double r) {
    uint64_t b = bits_of(r);
    int field = static_cast<int>(b >> 52 & 0x7ff);
    if (field == 0) return 0;
    uint64_t m = (b & ((uint64_t{1} << 52) - 1)) | uint64_t{1} << 52;
    int shift = field - 1075;
    uint64_t magnitude = shift >= 0 ? m << shift : m >> -shift;
    return static_cast<long long>(b >> 63 ? 0 - magnitude : magnitude);
}

// LLONG_MIN for results that do not fit (and NaNs), as lround does.
long long to_long_long(double r) {
    if (!(r >= -0x1p63 && r < 0x1p63)) return LLONG_MIN;
    return integral_to_long_long(r);
}

long to_long(double r) {
    if (!(r >= -2147483648.0 && r < 2147483648.0)) return LONG_MIN;
    return static_cast<long>(r);
}

}  // namespace

double rint(double x) {
    double magnitude = keel::fabs(x);
    if (!(magnitude < two_52)) return x;  // integral, infinite or NaN
    double shift = keel::copysign(two_52, x);
    // The sign of x survives a result of 0 (rint(-0.25) is -0).
    return keel::copysign((x + shift) - shift, x);
}

double nearbyint(double x) {
    int inexact_before = keel::fetestexcept(FE_INEXACT);
    double r = keel::rint(x);
    if (!inexact_before) keel::feclearexcept(FE_INEXACT);
    return r;
}

long lrint(double x) { return to_long(keel::rint(x)); }
long long llrint(double x) { return to_long_long(keel::rint(x)); }
long long llround(double x) { return to_long_long(keel::round(x)); }

float rintf(float x) { return static_cast<float>(keel::rint(x)); }
float nearbyintf(float x) { return static_cast<float>(keel::nearbyint(x)); }
long lrintf(float x) { return keel::lrint(x); }
long long llrintf(float x) { return keel::llrint(x); }
long long llroundf(float x) { return keel::llround(x); }

// x - y when x > y, else +0; ERANGE when the difference overflows.
template <class T> T positive_difference(T x, T y) {
    if (x != x || y != y) return x + y;
    if (!(x > y)) return T(0);
    T d = x - y;
    if (d - d != 0 && x - x == 0 && y - y == 0) errno = ERANGE;
    return d;
}

double fdim(double x, double y) { return positive_difference(x, y); }
float fdimf(float x, float y) { return positive_difference(x, y); }

// The unbiased exponent, subnormals by their leading bit; EDOM for 0,
// infinities and NaNs.
int ilogb(double x) {
    if (x == 0 || x != x) {
        errno = EDOM;
        return INT_MIN;  // FP_ILOGB0 and FP_ILOGBNAN
    }
    if (x - x != 0) {
        errno = EDOM;
        return INT_MAX;
    }
    int e;
    keel::frexp(x, &e);
    return e - 1;
}

double logb(double x) {
    if (x != x) return x + x;
    if (x == 0) {
        errno = ERANGE;  // a pole
        return -__builtin_inf();
    }
    if (x - x != 0) return keel::fabs(x);
    int e;
    keel::frexp(x, &e);
    return e - 1;
}

int ilogbf(float x) { return keel::ilogb(x); }
float logbf(float x) { return static_cast<float>(keel::logb(x)); }

// A quiet NaN; a string of digits (decimal, 0x hexadecimal or 0 octal, as
// strtoull reads them) becomes its payload, anything else gives payload 0.
double nan(const char *payload) {
    uint64_t value = 0;
    int base = 10;
    const char *p = payload;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        base = 16;
        p += 2;
    } else if (p[0] == '0') {
        base = 8;
    }
    for (; *p; ++p) {
        int digit = *p >= '0' && *p <= '9'   ? *p - '0'
                    : *p >= 'a' && *p <= 'f' ? *p - 'a' + 10
                    : *p >= 'A' && *p <= 'F' ? *p - 'A' + 10
                                             : 99;
        if (digit >= base) {
            value = 0;
            break;
        }
        value = value * base + digit;
    }
    uint64_t b = 0x7ff8000000000000ull | (value & ((uint64_t{1} << 51) - 1));
    double r;
    __builtin_memcpy(&r, &b, sizeof r);
    return r;
}

float nanf(const char *payload) {
    uint64_t b = bits_of(keel::nan(payload));
    uint32_t f = 0x7fc00000u | static_cast<uint32_t>(b & ((1u << 22) - 1));
    float r;
    __builtin_memcpy(&r, &f, sizeof r);
    return r;
}

// The second argument is a long double, which is double here.
float nexttowardf(float x, double y) {
    if (x != x || y != y) return static_cast<float>(x + y);
    if (x == y) return static_cast<float>(y);
    return keel::nextafterf(x, y > x ? __builtin_inff() : -__builtin_inff());
}

double nexttoward(double x, double y) { return keel::nextafter(x, y); }

// ldexp's count, clamped where long is wider than int (the host build).
int clamp_count(long n) { return n > INT_MAX ? INT_MAX : n < INT_MIN ? INT_MIN : static_cast<int>(n); }
double scalbln(double x, long n) { return keel::ldexp(x, clamp_count(n)); }
float scalblnf(float x, long n) { return keel::ldexpf(x, clamp_count(n)); }

}  // namespace keel

KEEL_EXPORT(rint)
KEEL_EXPORT(rintf)
KEEL_EXPORT(nearbyint)
KEEL_EXPORT(nearbyintf)
KEEL_EXPORT(lrint)
KEEL_EXPORT(lrintf)
KEEL_EXPORT(llrint)
KEEL_EXPORT(llrintf)
KEEL_EXPORT(llround)
KEEL_EXPORT(llroundf)
KEEL_EXPORT(fdim)
KEEL_EXPORT(fdimf)
KEEL_EXPORT(ilogb)
KEEL_EXPORT(ilogbf)
KEEL_EXPORT(logb)
KEEL_EXPORT(logbf)
KEEL_EXPORT(nan)
KEEL_EXPORT(nanf)
KEEL_EXPORT(nexttowardf)
// long double is double.
KEEL_EXPORT_AS(rintl, rint)
KEEL_EXPORT_AS(nearbyintl, nearbyint)
KEEL_EXPORT_AS(lrintl, lrint)
KEEL_EXPORT_AS(llrintl, llrint)
KEEL_EXPORT_AS(llroundl, llround)
KEEL_EXPORT_AS(fdiml, fdim)
KEEL_EXPORT_AS(ilogbl, ilogb)
KEEL_EXPORT_AS(logbl, logb)
KEEL_EXPORT_AS(nanl, nan)
KEEL_EXPORT(nexttoward)
KEEL_EXPORT_AS(nexttowardl, nexttoward)
KEEL_EXPORT(scalbln)
KEEL_EXPORT(scalblnf)
KEEL_EXPORT_AS(scalblnl, scalbln)
