/* rint and its kin in each rounding mode, nearbyint's untouched inexact
   flag, the conversions to long and long long at their edges, and the
   small exact functions (fdim, ilogb, logb, nan, nexttoward, scalbln). */
#include <errno.h>
#include <fenv.h>
#include <float.h>
#include <limits.h>
#include <math.h>
#include <string.h>

#include "check.h"

/* Comparing bit patterns tells -0.0 from 0.0 and tells NaN payloads apart, which == cannot. */
static unsigned long long bits(double v) {
    unsigned long long b;
    memcpy(&b, &v, sizeof b);
    return b;
}

/* Results land here, so that no call is dropped as unused. */
static volatile double sink;

/* Reading through a volatile keeps the compiler from folding the call at build time under its own
   rounding mode. */
static double V(double x) {
    volatile double v = x;
    return v;
}

/* The order matches columns 1 to 4 of rint_rows, which m + 1 indexes. */
static const int modes[] = {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};
/* x, then rint(x) in each of the modes above. */
static const double rint_rows[][5] = {
    {2.5, 2.0, 3.0, 2.0, 2.0},
    {3.5, 4.0, 4.0, 3.0, 3.0},
    {-2.5, -2.0, -2.0, -3.0, -2.0},
    {0.25, 0.0, 1.0, 0.0, 0.0},
    {-0.25, -0.0, -0.0, -1.0, -0.0},
    {-0.0, -0.0, -0.0, -0.0, -0.0},
    {4503599627370495.5, 4503599627370496.0, 4503599627370496.0, 4503599627370495.0, 4503599627370495.0},
    {-4503599627370495.5, -4503599627370496.0, -4503599627370495.0, -4503599627370496.0, -4503599627370495.0},
    {1e300, 1e300, 1e300, 1e300, 1e300},
    {5e-324, 0.0, 1.0, 0.0, 0.0},
    {-INFINITY, -INFINITY, -INFINITY, -INFINITY, -INFINITY},
};

int main(void) {
    for (unsigned m = 0; m < 4; m++) {
        check_case("rint and nearbyint in each mode");
        fesetround(modes[m]);
        for (unsigned i = 0; i < sizeof rint_rows / sizeof rint_rows[0]; i++) {
            /* 4503599627370495.5 is 2^52 - 0.5, a tie at the top of the range where doubles still
               have a fraction bit; to nearest it goes to the even 2^52. */
            double x = V(rint_rows[i][0]), expected = rint_rows[i][m + 1];
            CHECK_UINT(bits(rint(x)), bits(expected));
            feclearexcept(FE_ALL_EXCEPT);
            CHECK_UINT(bits(nearbyint(x)), bits(expected));
            /* nearbyint must not raise inexact, even for the rows whose value moves. */
            CHECK_INT(fetestexcept(FE_INEXACT), 0);
        }
        /* 2.5 goes to 3 only in FE_UPWARD; to nearest it ties to the even 2, and downward and
           toward zero give 2. */
        CHECK(rintf(V(2.5)) == (m == 1 ? 3.0f : 2.0f));
        check_case("lrint and llrint follow the mode");
        /* -2.5 gives -2 to nearest (even), upward and toward zero, and -3 only downward (m == 2). */
        CHECK_INT(lrint(V(-2.5)), m == 1 || m == 3 ? -2 : m == 0 ? -2 : -3);
        /* 2^52 - 0.5 rounds to 2^52 to nearest (even) and upward, and to 2^52 - 1 downward and
           toward zero. */
        CHECK(llrint(V(4503599627370495.5)) == (m == 0 || m == 1 ? 4503599627370496LL : 4503599627370495LL));
    }
    fesetround(FE_TONEAREST);
    check_case("rint raises inexact only when it moved, nearbyint keeps a raised flag");
    feclearexcept(FE_ALL_EXCEPT);
    sink = rint(V(2.0));
    CHECK_INT(fetestexcept(FE_INEXACT), 0);
    sink = rint(V(2.5));
    CHECK_INT(fetestexcept(FE_INEXACT), FE_INEXACT);
    sink = nearbyint(V(2.5));
    CHECK_INT(fetestexcept(FE_INEXACT), FE_INEXACT);

    check_case("conversions at their edges");
    /* These rows expect a 32-bit long: 2147483647.5 rounds to 2^31, which does not fit and gives
       LONG_MIN, as NaN does. */
    CHECK_INT(lrint(V(2147483647.0)), 2147483647L);
    CHECK_INT(lrint(V(-2147483648.4)), LONG_MIN);
    CHECK_INT(lrint(V(2147483647.5)), LONG_MIN);
    CHECK_INT(lrint(V(NAN)), LONG_MIN);
    CHECK(llrint(V(-0x1p63)) == LLONG_MIN);
    /* 0x1.fffffffffffffp62 is the largest double below 2^63 and converts exactly to
       0x7ffffffffffffc00; 2^63 itself is out of range. */
    CHECK(llrint(V(0x1.fffffffffffffp62)) == 0x7ffffffffffffc00LL);
    CHECK(llrint(V(0x1p63)) == LLONG_MIN);
    CHECK(llround(V(-2.5)) == -3);
    /* 0.49999999999999994 is the largest double below 0.5; adding 0.5 to it would round the sum to
       1.0, yet llround must give 0. */
    CHECK(llround(V(0.49999999999999994)) == 0);
    /* The literal is not representable: 2^53 + 1 ties between 2^53 and 2^53 + 2 and goes to even,
       so the value is already -2^53. */
    CHECK(llround(V(-9007199254740993.0)) == -9007199254740992LL);
    CHECK(llround(V(123456789012.5)) == 123456789013LL);
    CHECK(llround(V(INFINITY)) == LLONG_MIN);
    /* 1e10 is exact in float and lies beyond a 32-bit long, which is why the long long form is
       used. */
    CHECK(llroundf(-1e10f) == -10000000000LL);
    CHECK_INT(lrintf(-3.5f), -4);

    check_case("fdim");
    CHECK_UINT(bits(fdim(V(3.0), V(1.0))), bits(2.0));
    CHECK_UINT(bits(fdim(V(1.0), V(3.0))), bits(0.0));
    /* -0 - 0 is not above zero, so the result is +0, not -0. */
    CHECK_UINT(bits(fdim(V(-0.0), V(0.0))), bits(0.0));
    CHECK(isnan(fdim(V(NAN), V(1.0))));
    errno = 0;
    /* A finite difference that overflows sets ERANGE; an infinite argument giving infinity sets
       nothing. */
    CHECK(fdim(V(DBL_MAX), V(-DBL_MAX)) == INFINITY);
    CHECK_INT(errno, ERANGE);
    errno = 0;
    CHECK(fdim(V(INFINITY), V(1.0)) == INFINITY);
    CHECK_INT(errno, 0);
    CHECK(fdimf(5.0f, 2.0f) == 3.0f);

    check_case("ilogb and logb");
    CHECK_INT(ilogb(V(1.0)), 0);
    CHECK_INT(ilogb(V(-0.75)), -1);
    CHECK_INT(ilogb(V(DBL_MAX)), 1023);
    /* 5e-324 is the smallest subnormal, 2^-1074, so ilogb reports its true exponent rather than
       the exponent field's. */
    CHECK_INT(ilogb(V(5e-324)), -1074);
    errno = 0;
    CHECK_INT(ilogb(V(0.0)), FP_ILOGB0);
    CHECK_INT(errno, EDOM);
    CHECK_INT(ilogb(V(NAN)), FP_ILOGBNAN);
    CHECK_INT(ilogb(V(-INFINITY)), INT_MAX);
    CHECK_INT(ilogbf(0x1p-149f), -149);
    /* |-1024.5| lies in [2^10, 2^11), so logb gives 10. */
    CHECK_UINT(bits(logb(V(-1024.5))), bits(10.0));
    CHECK_UINT(bits(logb(V(0x1p-1060))), bits(-1060.0));
    CHECK_UINT(bits(logb(V(-INFINITY))), bits(INFINITY));
    errno = 0;
    /* Zero is a pole for logb: -infinity with ERANGE. */
    CHECK_UINT(bits(logb(V(-0.0))), bits(-INFINITY));
    CHECK_INT(errno, ERANGE);

    check_case("nan");
    CHECK_UINT(bits(nan("")), 0x7ff8000000000000ull);
    /* The payload text is read as hex after 0x, as octal after a leading 0 and as decimal
       otherwise, so 0x2a, 42 and 052 are each 42. */
    CHECK_UINT(bits(nan("0x2a")), 0x7ff800000000002aull);
    CHECK_UINT(bits(nan("42")), 0x7ff800000000002aull);
    CHECK_UINT(bits(nan("052")), 0x7ff800000000002aull);
    /* Text that is not wholly a number gives payload 0. */
    CHECK_UINT(bits(nan("4x")), 0x7ff8000000000000ull);
    CHECK(isnan(nanf("7")));
    CHECK(isnan((double)nanl("")));

    check_case("nexttoward and scalbln");
    /* One step above 1.0 is 1 + 2^-52. */
    CHECK_UINT(bits(nexttoward(V(1.0), 2.0L)), bits(0x1.0000000000001p0));
    CHECK_UINT(bits(nexttoward(V(-0.0), 1.0L)), bits(5e-324));
    /* The target is above 1 yet far closer than float's next value, and the comparison is made in
       long double, so the step still goes to 1 + 2^-23. */
    float f = nexttowardf(1.0f, 1.0000000000000002L);
    CHECK(f == 0x1.000002p0f);
    /* When both are equal the result is the target itself. */
    CHECK(nexttowardf(1.0f, 1.0L) == 1.0f);
    /* Stepping down from the smallest float subnormal reaches zero. */
    CHECK(nexttowardf(0x1p-149f, -1.0L) == 0.0f);
    CHECK_UINT(bits(scalbln(V(3.0), 4L)), bits(48.0));
    errno = 0;
    CHECK(scalbln(V(1.0), LONG_MAX) == INFINITY);
    CHECK_INT(errno, ERANGE);
    /* 2^-150 lies exactly halfway between 0 and 2^-149, and the tie goes to the even value, 0. */
    CHECK(scalblnf(1.0f, -150L) == 0.0f);
    return check_done();
}
