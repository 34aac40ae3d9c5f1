/* <math.h>: the classification macros, the constants and the exact
   functions, at the edges where they go wrong: signed zeros, halfway
   cases, subnormals, overflow, infinities and NaNs, with errno. */
#include <errno.h>
#include <float.h>
#include <limits.h>
#include <math.h>
#include <string.h>

#include "check.h"

/* Copies the double's bytes into an integer so the checks compare bit patterns. -0.0 and +0.0 are
   equal as doubles but differ here in the sign bit. */
static unsigned long long bits(double v) {
    unsigned long long b;
    memcpy(&b, &v, sizeof b);
    return b;
}

/* The float counterpart of bits. The float forms' results are compared through these 32 bits. */
static unsigned fbits(float v) {
    unsigned b;
    memcpy(&b, &v, sizeof b);
    return b;
}

/* The compiler could fold calls with constant arguments: every argument
   goes through a volatile (an addition of zero would lose -0). */
static volatile double zero = 0.0;
static double V(double x) {
    volatile double v = x;
    return v;
}

/* Correctly rounded and exact results worked out elsewhere (shortest
   texts that read back as the same double). */
#define SQRT_1E_320 9.99994433575849e-161
#define FMOD_MAX 2.589523889680434e-302

/* One call per row: the function through a pointer, its argument and the exact bits it must
   return. The name only labels the case. */
struct unary_row { const char *name; double (*f)(double); double x, expected; };
/* Each case here has an exact result. For example, 0.49999999999999994 + 0.5 rounds to 1.0 in
   double arithmetic, so floor(x + 0.5) would give 1 where round must give 0. 4503599627370497 is
   2^52 + 1, where adding 0.5 ties to even at 2^52 + 2. ceil(5e-324) and floor(-5e-324) carry the
   smallest subnormal to 1 and -1. sqrt(-0.0) keeps the sign. */
static const struct unary_row unary_rows[] = {
    {"floor", floor, -0.5, -1.0},
    {"floor", floor, -0.0, -0.0},
    {"floor", floor, 0.5, 0.0},
    {"floor", floor, 4503599627370495.5, 4503599627370495.0},
    {"floor", floor, -5e-324, -1.0},
    {"ceil", ceil, -0.5, -0.0},
    {"ceil", ceil, 0.5, 1.0},
    {"ceil", ceil, 5e-324, 1.0},
    {"ceil", ceil, 1e300, 1e300},
    {"trunc", trunc, -1.7, -1.0},
    {"trunc", trunc, 2.9999999999999996, 2.0},
    {"trunc", trunc, -0.9, -0.0},
    {"round", round, 0.5, 1.0},
    {"round", round, -2.5, -3.0},
    {"round", round, 2.4999999999999996, 2.0},
    {"round", round, 0.49999999999999994, 0.0},
    {"round", round, -0.3, -0.0},
    {"round", round, 4503599627370497.0, 4503599627370497.0},
    {"fabs", fabs, -0.0, 0.0},
    {"fabs", fabs, -INFINITY, INFINITY},
    {"sqrt", sqrt, 2.0, M_SQRT2},
    {"sqrt", sqrt, -0.0, -0.0},
    {"sqrt", sqrt, 1e-320, SQRT_1E_320},
    {"sqrt", sqrt, INFINITY, INFINITY},
};

static void test_unary(void) {
    for (unsigned i = 0; i < sizeof unary_rows / sizeof unary_rows[0]; i++) {
        check_case(unary_rows[i].name);
        /* Compared as bit patterns, so a row that expects -0.0 fails if the call gives +0.0. */
        CHECK_UINT(bits(unary_rows[i].f(V(unary_rows[i].x))), bits(unary_rows[i].expected));
    }
    check_case("NaN in, NaN out");
    /* A NaN's payload and sign are not fixed, so NaN results are checked with isnan rather than by
       bits. */
    CHECK(isnan(floor(V(NAN))) && isnan(ceil(V(NAN))) && isnan(round(V(NAN))));
    CHECK(isnan(trunc(V(NAN))) && isnan(fabs(V(NAN))));

    check_case("lround");
    CHECK_INT(lround(V(2.5)), 3);
    CHECK_INT(lround(V(-2.5)), -3);
    CHECK_INT(lround(V(-0.4)), 0);
    /* 2147483647.4 rounds to 2147483647, the largest 32-bit long. 3e9 lies beyond it, and the
       check expects LONG_MIN as the out-of-range result. */
    CHECK_INT(lround(V(2147483647.4)), 2147483647);
    CHECK_INT(lround(V(3e9)), LONG_MIN);
    /* The float argument escapes folding through its sum with the volatile zero. Since 2.5f is
       nonzero, the addition changes neither value nor sign. */
    CHECK_INT(lroundf(2.5f + (float)zero), 3);

    check_case("sqrt of a negative number");
    /* errno is cleared first so a value left by an earlier call cannot satisfy the EDOM check. */
    errno = 0;
    CHECK(isnan(sqrt(V(-1.0))));
    CHECK_INT(errno, EDOM);
}

static void test_fmod(void) {
    /* fmod is exact and takes the sign of x: -4 by 2 gives -0.0, and 5.5 by -2 gives +1.5. In
       units of the smallest subnormal, 25e-324 is 5 units and 1e-323 is 2, so the remainder is 1
       unit, 5e-324. An infinite y gives x back unchanged. */
    static const struct { double x, y, expected; } rows[] = {
        {5.5, 2.0, 1.5},
        {-5.5, 2.0, -1.5},
        {5.5, -2.0, 1.5},
        {-4.0, 2.0, -0.0},
        {1.0, 3.0, 1.0},
        {1e308, 3.0, 2.0},
        {DBL_MAX, 1e-300, FMOD_MAX},
        {25e-324, 1e-323, 5e-324},
        {0.1, INFINITY, 0.1},
        {-0.0, 1.0, -0.0},
    };
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        check_case("fmod");
        CHECK_UINT(bits(fmod(V(rows[i].x), V(rows[i].y))), bits(rows[i].expected));
    }
    check_case("fmod domain errors");
    /* A zero divisor and an infinite dividend are both domain errors that set EDOM. The two cases
       after them check only that the result is a NaN, not errno. */
    errno = 0;
    CHECK(isnan(fmod(V(1.0), V(0.0))));
    CHECK_INT(errno, EDOM);
    errno = 0;
    CHECK(isnan(fmod(V(INFINITY), V(1.0))));
    CHECK_INT(errno, EDOM);
    CHECK(isnan(fmod(V(INFINITY), V(INFINITY))));
    CHECK(isnan(fmod(V(NAN), V(1.0))));
    /* fmodf keeps the same sign rule in float: -7.5 by 2 leaves -1.5. */
    CHECK_UINT(fbits(fmodf(-7.5f + (float)zero, 2.0f)), fbits(-1.5f));
}

static void test_scaling(void) {
    /* range says whether ERANGE must be set. Below the normal range, rounding is to even. 2^-1075
       is half the smallest subnormal and goes to 0.0. 1.5 × 2^-1074 lies halfway between one and
       two units and goes to two, 1e-323. 3 × 2^-1076 is three quarters of a unit and rounds up to
       5e-324. INT_MAX and INT_MIN push n as far as an int reaches and must still give infinity and
       zero. */
    static const struct { double x; int n; double expected; int range; } rows[] = {
        {1.0, 1023, 0x1p1023, 0},
        {1.0, 1024, INFINITY, 1},
        {-1.0, 5000, -INFINITY, 1},
        {1.0, -1074, 5e-324, 0},
        {1.0, -1075, 0.0, 1},
        {3.0, -1076, 5e-324, 0},
        {1.5, -1074, 1e-323, 0},
        {5e-324, 1074, 1.0, 0},
        {5e-324, INT_MAX, INFINITY, 1},
        {DBL_MAX, INT_MIN, 0.0, 1},
        {0.0, 100, 0.0, 0},
        {INFINITY, -100, INFINITY, 0},
    };
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        check_case("ldexp");
        errno = 0;
        CHECK_UINT(bits(ldexp(V(rows[i].x), rows[i].n)), bits(rows[i].expected));
        /* Only ldexp's errno is checked. errno is not reset before scalbn, whose result alone must
           match the same row. */
        CHECK_INT(errno, rows[i].range ? ERANGE : 0);
        CHECK_UINT(bits(scalbn(V(rows[i].x), rows[i].n)), bits(rows[i].expected));
    }
    check_case("ldexpf rounds to even below the normal range");
    /* 3 × 2^-150 is 1.5 float units of 2^-149 and ties to two units, 2^-148. 3 × 2^-151 is 0.75
       units and rounds up to one. */
    CHECK_UINT(fbits(ldexpf(3.0f + (float)zero, -150)), fbits(0x1p-148f));
    CHECK_UINT(fbits(ldexpf(3.0f + (float)zero, -151)), fbits(0x1p-149f));

    check_case("frexp");
    /* e starts at 99 so that a call leaving it unset cannot pass a check for 0 or 4. */
    int e = 99;
    /* 8 = 0.5 × 2^4. The smallest subnormal is 0.5 × 2^-1073, so a subnormal is normalized too. A
       zero returns itself with its sign and exponent 0. 0.75 is already in [0.5, 1). */
    CHECK_UINT(bits(frexp(V(8.0), &e)), bits(0.5));
    CHECK_INT(e, 4);
    CHECK_UINT(bits(frexp(V(-5e-324), &e)), bits(-0.5));
    CHECK_INT(e, -1073);
    CHECK_UINT(bits(frexp(V(-0.0), &e)), bits(-0.0));
    CHECK_INT(e, 0);
    CHECK_UINT(fbits(frexpf(0.75f + (float)zero, &e)), fbits(0.75f));
    CHECK_INT(e, 0);

    check_case("modf");
    double whole;
    /* modf returns the fraction and stores the whole part, both with the sign of x. -3.0 has
       fraction -0.0, and -INFINITY has fraction -0.0 with whole part -INFINITY. */
    CHECK_UINT(bits(modf(V(-3.5), &whole)), bits(-0.5));
    CHECK_UINT(bits(whole), bits(-3.0));
    CHECK_UINT(bits(modf(V(-3.0), &whole)), bits(-0.0));
    CHECK_UINT(bits(modf(V(-INFINITY), &whole)), bits(-0.0));
    CHECK_UINT(bits(whole), bits(-INFINITY));
    float fwhole;
    CHECK_UINT(fbits(modff(2.25f + (float)zero, &fwhole)), fbits(0.25f));
    CHECK_UINT(fbits(fwhole), fbits(2.0f));
}

static void test_neighbours(void) {
    check_case("nextafter");
    /* nextafter steps one unit toward y: from -0.0 down to the negative smallest subnormal, and
       from infinity to DBL_MAX. When x equals y it returns y, so 0.0 toward -0.0 gives -0.0. */
    CHECK_UINT(bits(nextafter(V(1.0), 2.0)), bits(1.0000000000000002));
    CHECK_UINT(bits(nextafter(V(1.0), 0.0)), bits(0.99999999999999989));
    CHECK_UINT(bits(nextafter(V(-0.0), -1.0)), bits(-5e-324));
    CHECK_UINT(bits(nextafter(V(0.0), -0.0)), bits(-0.0));
    CHECK_UINT(bits(nextafter(V(INFINITY), 0.0)), bits(DBL_MAX));
    /* Stepping past DBL_MAX gives infinity, an overflow that must set ERANGE. */
    errno = 0;
    CHECK_UINT(bits(nextafter(V(DBL_MAX), INFINITY)), bits(INFINITY));
    CHECK_INT(errno, ERANGE);
    CHECK(isnan(nextafter(V(NAN), 1.0)));
    CHECK_UINT(fbits(nextafterf(1.0f + (float)zero, 2.0f)), fbits(1.00000012f));

    check_case("fmin, fmax");
    /* A single NaN is treated as missing and the other argument comes back. Between zeros, fmin
       gives -0.0 and fmax gives +0.0 in either order. */
    CHECK_UINT(bits(fmin(V(NAN), 1.0)), bits(1.0));
    CHECK_UINT(bits(fmax(V(1.0), NAN)), bits(1.0));
    CHECK_UINT(bits(fmin(V(-0.0), 0.0)), bits(-0.0));
    CHECK_UINT(bits(fmin(V(0.0), -0.0)), bits(-0.0));
    CHECK_UINT(bits(fmax(V(-0.0), 0.0)), bits(0.0));
    CHECK_UINT(bits(fmax(V(-INFINITY), -1.0)), bits(-1.0));
    CHECK_UINT(fbits(fminf(2.0f + (float)zero, 3.0f)), fbits(2.0f));
    CHECK_UINT(fbits(fmaxf(2.0f + (float)zero, 3.0f)), fbits(3.0f));

    check_case("copysign");
    /* Only the sign bit of y is taken, so -0.0 makes the result negative. */
    CHECK_UINT(bits(copysign(V(3.0), -0.0)), bits(-3.0));
    CHECK_UINT(fbits(copysignf(-3.0f + (float)zero, 1.0f)), fbits(3.0f));
}

static void test_float_forms(void) {
    /* z is a float zero read from the volatile. It is added to each constant so the call is not
       folded. */
    float z = (float)zero;
    check_case("float forms");
    CHECK_UINT(fbits(floorf(-0.5f + z)), fbits(-1.0f));
    CHECK_UINT(fbits(ceilf(-0.5f + z)), fbits(-0.0f));
    CHECK_UINT(fbits(truncf(-2.5f + z)), fbits(-2.0f));
    CHECK_UINT(fbits(roundf(-2.5f + z)), fbits(-3.0f));
    CHECK_UINT(fbits(fabsf(-2.5f + z)), fbits(2.5f));
    CHECK_UINT(fbits(sqrtf(2.0f + z)), fbits(1.41421354f));
    /* 8388607.5 lies just under 2^23, where floats still hold halves, and floorf must drop the
       half. */
    CHECK_UINT(fbits(floorf(8388607.5f + z)), fbits(8388607.0f));
}

static void test_classification(void) {
    /* Both zeros are FP_ZERO, 5e-324 is subnormal, and DBL_MIN is the smallest normal. */
    static const struct { double x; int kind; } rows[] = {
        {0.0, FP_ZERO}, {-0.0, FP_ZERO}, {5e-324, FP_SUBNORMAL},
        {DBL_MIN, FP_NORMAL}, {-1.0, FP_NORMAL}, {INFINITY, FP_INFINITE},
        {NAN, FP_NAN},
    };
    check_case("fpclassify");
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++)
        CHECK_INT(fpclassify(V(rows[i].x)), rows[i].kind);
    check_case("predicates");
    CHECK(isnan(V(NAN)) && !isnan(V(INFINITY)));
    CHECK(isinf(V(-INFINITY)) && !isinf(V(DBL_MAX)));
    CHECK(isfinite(V(DBL_MAX)) && !isfinite(V(NAN)));
    CHECK(isnormal(V(DBL_MIN)) && !isnormal(V(5e-324)));
    CHECK(signbit(V(-0.0)) && !signbit(V(0.0)));
    /* isunordered is true with a NaN operand. isgreater must give false for a NaN rather than an
       ordered answer. */
    CHECK(isunordered(V(NAN), 1.0) && isless(V(1.0), 2.0) && !isgreater(V(NAN), 1.0));
    /* HUGE_VAL must be exactly +infinity, and each constant must match its bit pattern exactly. */
    CHECK_UINT(bits(HUGE_VAL), bits(INFINITY));
    CHECK_UINT(bits(M_PI), 0x400921fb54442d18ULL);
    CHECK_UINT(bits(M_E), 0x4005bf0a8b145769ULL);
}

/* Runs each group in turn. check_done's result becomes the exit status. */
int main(void) {
    test_unary();
    test_fmod();
    test_scaling();
    test_neighbours();
    test_float_forms();
    test_classification();
    return check_done();
}
