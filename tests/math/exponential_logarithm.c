/* exp, exp2, exp10, expm1, log, log2, log10, log1p, pow and the hyperbolic
   functions: the special cases of
   C's Annex F (signed zeros, infinities, NaNs, poles and domain errors
   with their errno), the results that must be exact, a few correctly
   rounded values worked out with 300-bit arithmetic, and the float forms'
   own overflow. The wide comparison of the same code against MPFR runs on
   the host (host/math_accuracy_check.cpp); rounded_sample.sh compares the
   two builds bit for bit. */
#define _GNU_SOURCE
#include <errno.h>
#include <fenv.h>
#include <float.h>
#include <math.h>
#include <string.h>

#include "check.h"

/* Bit pattern of a double, so -0.0 and +0.0 compare as different. Float results are widened to
   double first, which keeps their value exactly. */
static unsigned long long bits(double v) {
    unsigned long long b;
    memcpy(&b, &v, sizeof b);
    return b;
}

/* Every argument goes through a volatile, so nothing is folded. */
static double V(double x) {
    volatile double v = x;
    return v;
}

/* Codes for the expected errno. NONE requires errno to still read 0 after the call. */
enum { NONE = 0, DOM = EDOM, RANGE = ERANGE };
/* One call of a one-argument double function with its exact expected result. A NaN expected value
   accepts any NaN. */
struct row { const char *name; double (*f)(double); double x, expected; int error; };
/* exp(709.78) is finite but exp(710) overflows. exp(-740) is a nonzero subnormal and leaves errno
   0, while exp(-746) and exp2(-1075) underflow to zero with ERANGE. cosh(710) is about e^710 / 2,
   finite even though exp(710) is not. asinh(-1e300) must be finite even though squaring 1e300
   overflows. log, log2 and log10 of zero, and log1p(-1), are poles: -INFINITY with ERANGE. */
static const struct row rows[] = {
    {"exp", exp, 0.0, 1.0, NONE},
    {"exp", exp, -0.0, 1.0, NONE},
    {"exp", exp, INFINITY, INFINITY, NONE},
    {"exp", exp, -INFINITY, 0.0, NONE},
    {"exp", exp, 710.0, INFINITY, RANGE},
    {"exp", exp, -746.0, 0.0, RANGE},
    {"exp", exp, 1.0, 0x1.5bf0a8b145769p+1, NONE},
    {"exp", exp, -740.0, 0x0.0000000000055p-1022, NONE},
    {"exp", exp, 709.78, 0x1.fe9ce5c4c52b4p+1023, NONE},
    {"exp2", exp2, -0.0, 1.0, NONE},
    {"exp2", exp2, 1023.0, 0x1p1023, NONE},
    {"exp2", exp2, -1074.0, 0x1p-1074, NONE},
    {"exp2", exp2, -1075.0, 0.0, RANGE},
    {"exp2", exp2, 1024.0, INFINITY, RANGE},
    {"exp2", exp2, 0.5, 0x1.6a09e667f3bcdp+0, NONE},
    {"exp2", exp2, -INFINITY, 0.0, NONE},
    {"exp10", exp10, 22.0, 1e22, NONE},
    {"exp10", exp10, -5.0, 1e-5, NONE},
    {"exp10", exp10, 309.0, INFINITY, RANGE},
    {"exp10", exp10, -0.0, 1.0, NONE},
    {"expm1", expm1, -0.0, -0.0, NONE},
    {"expm1", expm1, 0.0, 0.0, NONE},
    {"expm1", expm1, 1e-10, 0x1.b7cdfd9dda4e3p-34, NONE},
    {"expm1", expm1, 5e-324, 5e-324, NONE},
    {"expm1", expm1, -INFINITY, -1.0, NONE},
    {"expm1", expm1, -50.0, -1.0, NONE},
    {"expm1", expm1, INFINITY, INFINITY, NONE},
    {"expm1", expm1, 710.0, INFINITY, RANGE},
    {"log", log, 1.0, 0.0, NONE},
    {"log", log, 0.0, -INFINITY, RANGE},
    {"log", log, -0.0, -INFINITY, RANGE},
    {"log", log, -1.0, NAN, DOM},
    {"log", log, -INFINITY, NAN, DOM},
    {"log", log, INFINITY, INFINITY, NONE},
    {"log", log, 10.0, 0x1.26bb1bbb55516p+1, NONE},
    {"log", log, 5e-324, -0x1.74385446d71c3p+9, NONE},
    {"log2", log2, 0x1p-1074, -1074.0, NONE},
    {"log2", log2, 0x1p1023, 1023.0, NONE},
    {"log2", log2, 1.0, 0.0, NONE},
    {"log2", log2, -0.0, -INFINITY, RANGE},
    {"log2", log2, -2.0, NAN, DOM},
    {"log10", log10, 1e22, 22.0, NONE},
    {"log10", log10, 1e-300, -300.0, NONE},
    {"log10", log10, 2.0, 0x1.34413509f79ffp-2, NONE},
    {"log10", log10, 0.0, -INFINITY, RANGE},
    {"log1p", log1p, -0.0, -0.0, NONE},
    {"log1p", log1p, 1e-10, 0x1.b7cdfd9d1d693p-34, NONE},
    {"log1p", log1p, -1.0, -INFINITY, RANGE},
    {"log1p", log1p, -2.0, NAN, DOM},
    {"log1p", log1p, INFINITY, INFINITY, NONE},
    {"log1p", log1p, DBL_MAX, 0x1.62e42fefa39efp+9, NONE},
    {"sinh", sinh, -0.0, -0.0, NONE},
    {"sinh", sinh, -INFINITY, -INFINITY, NONE},
    {"sinh", sinh, 711.0, INFINITY, RANGE},
    {"sinh", sinh, -711.0, -INFINITY, RANGE},
    {"sinh", sinh, 1e-20, 1e-20, NONE},
    {"sinh", sinh, 1.0, 0x1.2cd9fc44eb982p+0, NONE},
    {"cosh", cosh, -0.0, 1.0, NONE},
    {"cosh", cosh, -INFINITY, INFINITY, NONE},
    {"cosh", cosh, -711.0, INFINITY, RANGE},
    {"cosh", cosh, 710.0, 0x1.3e21a464507f9p+1023, NONE},
    {"tanh", tanh, -0.0, -0.0, NONE},
    {"tanh", tanh, -INFINITY, -1.0, NONE},
    {"tanh", tanh, 30.0, 1.0, NONE},
    {"tanh", tanh, 0.5, 0x1.d9353d7568af3p-2, NONE},
    {"asinh", asinh, -0.0, -0.0, NONE},
    {"asinh", asinh, -INFINITY, -INFINITY, NONE},
    {"asinh", asinh, -1e300, -0x1.59bbfd8b83e44p+9, NONE},
    {"acosh", acosh, 1.0, 0.0, NONE},
    {"acosh", acosh, 0.5, NAN, DOM},
    {"acosh", acosh, -INFINITY, NAN, DOM},
    {"acosh", acosh, INFINITY, INFINITY, NONE},
    {"atanh", atanh, -0.0, -0.0, NONE},
    {"atanh", atanh, 1.0, INFINITY, RANGE},
    {"atanh", atanh, -1.0, -INFINITY, RANGE},
    {"atanh", atanh, 1.5, NAN, DOM},
    {"atanh", atanh, 0.5, 0x1.193ea7aad030bp-1, NONE},
};

/* The float forms against float limits. expf(89) overflows although 89 is far inside the double
   range. expf(-104) falls below half the smallest float subnormal, 2^-149, and so rounds to zero. */
struct float_row { const char *name; float (*f)(float); float x, expected; int error; };
static const struct float_row float_rows[] = {
    {"expf", expf, 89.0f, INFINITY, RANGE},
    {"expf", expf, -104.0f, 0.0f, RANGE},
    {"expf", expf, 1.0f, 0x1.5bf0a8p+1f, NONE},
    {"exp2f", exp2f, 127.0f, 0x1p127f, NONE},
    {"exp2f", exp2f, -149.0f, 0x1p-149f, NONE},
    {"exp10f", exp10f, 10.0f, 1e10f, NONE},
    {"expm1f", expm1f, -0.0f, -0.0f, NONE},
    {"logf", logf, 0.0f, -INFINITY, RANGE},
    {"log2f", log2f, 0x1p-149f, -149.0f, NONE},
    {"log10f", log10f, 1000.0f, 3.0f, NONE},
    {"log1pf", log1pf, -1.5f, NAN, DOM},
};

/* A zero exponent or a base of 1 gives 1 even with a NaN, and -1 to ±infinity gives 1. An odd
   integer exponent keeps a negative base's sign, so (-0)^-3 and (-2)^1025 are -INFINITY. 1e300 is
   an even integer, as every double from 2^53 up is, so (-2)^1e300 is +INFINITY. A negative base
   with a non-integer exponent, such as 0.5 or 1/3, is a domain error. */
struct pow_row { double x, y, expected; int error; };
/* 3^33 is 5559060566555523, below 2^53, so it must come out exact. (1 + 2^-52)^(2^60) is about
   e^(2^8), which is near 2^369. With 2^70 the result is about e^(2^18), which overflows. */
static const struct pow_row pow_rows[] = {
    {NAN, 0.0, 1.0, NONE},
    {NAN, -0.0, 1.0, NONE},
    {1.0, NAN, 1.0, NONE},
    {1.0, INFINITY, 1.0, NONE},
    {-1.0, INFINITY, 1.0, NONE},
    {-1.0, -INFINITY, 1.0, NONE},
    {NAN, 2.0, NAN, NONE},
    {2.0, NAN, NAN, NONE},
    {-0.0, -3.0, -INFINITY, RANGE},
    {0.0, -3.0, INFINITY, RANGE},
    {-0.0, -2.0, INFINITY, RANGE},
    {-0.0, -0.5, INFINITY, RANGE},
    {-0.0, -INFINITY, INFINITY, RANGE},
    {-0.0, 3.0, -0.0, NONE},
    {-0.0, 2.0, 0.0, NONE},
    {-0.0, 0.5, 0.0, NONE},
    {0.5, -INFINITY, INFINITY, NONE},
    {-2.0, -INFINITY, 0.0, NONE},
    {-0.5, INFINITY, 0.0, NONE},
    {2.0, INFINITY, INFINITY, NONE},
    {-INFINITY, -3.0, -0.0, NONE},
    {-INFINITY, -2.0, 0.0, NONE},
    {-INFINITY, 3.0, -INFINITY, NONE},
    {-INFINITY, 2.5, INFINITY, NONE},
    {INFINITY, -0.5, 0.0, NONE},
    {INFINITY, 0.5, INFINITY, NONE},
    {-2.0, 0.5, NAN, DOM},
    {-8.0, 1.0 / 3, NAN, DOM},
    {-2.0, 3.0, -8.0, NONE},
    {-2.0, -1.0, -0.5, NONE},
    {-2.0, 1e300, INFINITY, RANGE},
    {-2.0, 1025.0, -INFINITY, RANGE},
    {-2.0, -1077.0, -0.0, RANGE},
    {2.0, -1074.0, 0x1p-1074, NONE},
    {10.0, 22.0, 1e22, NONE},
    {3.0, 33.0, 5559060566555523.0, NONE},
    {1e-10, 0.5, 1e-5, NONE},
    {0x1.0000000000001p0, 0x1p70, INFINITY, RANGE},
    {0x1.fffffffffffffp-1, -0x1p70, INFINITY, RANGE},
    {0x1.0000000000001p0, 0x1p60, 0x1.41c7a8814be19p+369, NONE},
    {2.0, 0.5, 0x1.6a09e667f3bcdp+0, NONE},
};

int main(void) {
    /* Each row resets errno, compares bits unless a NaN is expected, then requires errno to equal
       the row's code. */
    for (unsigned i = 0; i < sizeof pow_rows / sizeof pow_rows[0]; i++) {
        const struct pow_row *r = &pow_rows[i];
        check_case("pow");
        errno = 0;
        double got = pow(V(r->x), V(r->y));
        if (isnan(r->expected))
            CHECK(isnan(got));
        else
            CHECK_UINT(bits(got), bits(r->expected));
        CHECK_INT(errno, r->error);
    }
    check_case("powf overflows as a float");
    errno = 0;
    /* Volatile operands keep powf from being folded. 1e39 fits a double but exceeds FLT_MAX, so
       powf must overflow and set ERANGE. */
    volatile float ten = 10.0f, thirty_nine = 39.0f;
    CHECK(powf(ten, thirty_nine) == INFINITY);
    CHECK_INT(errno, ERANGE);
    /* powl(3, 4) must give exactly 81 once narrowed to double. */
    CHECK_UINT(bits((double)powl(V(3.0), V(4.0))), bits(81.0));

    /* The same scheme as the pow loop, applied to the one-argument rows. */
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        const struct row *r = &rows[i];
        check_case(r->name);
        errno = 0;
        double got = r->f(V(r->x));
        if (isnan(r->expected))
            CHECK(isnan(got));
        else
            CHECK_UINT(bits(got), bits(r->expected));
        CHECK_INT(errno, r->error);
    }
    for (unsigned i = 0; i < sizeof float_rows / sizeof float_rows[0]; i++) {
        const struct float_row *r = &float_rows[i];
        check_case(r->name);
        errno = 0;
        /* The float result is widened to double for the bit comparison, which keeps its value
           exactly. */
        float got = r->f(r->x);
        if (isnan(r->expected))
            CHECK(isnan(got));
        else
            CHECK_UINT(bits(got), bits(r->expected));
        CHECK_INT(errno, r->error);
    }

    check_case("a NaN comes back a NaN, errno untouched");
    /* Each one-argument function again, so that a NaN in must give a NaN out with errno still 0. */
    double (*const all[])(double) = {exp,  exp2, exp10, expm1, log,   log2,  log10,
                                     log1p, sinh, cosh,  tanh,  asinh, acosh, atanh};
    for (unsigned i = 0; i < sizeof all / sizeof all[0]; i++) {
        errno = 0;
        CHECK(isnan(all[i](V(NAN))));
        CHECK_INT(errno, 0);
    }

    check_case("the l forms are the double functions");
    /* The l forms must match the double functions bit for bit after narrowing. */
    CHECK_UINT(bits((double)expl(V(1.0))), bits(exp(V(1.0))));
    CHECK_UINT(bits((double)log1pl(V(0.25))), bits(log1p(V(0.25))));

    /* Within 1 ulp in every mode, toward the mode's side where that
       matters, and log(1) stays +0. */
    static const int modes[] = {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};
    /* Three passes, one for each directed mode in modes. */
    for (unsigned m = 0; m < 3; m++) {
        check_case("other rounding modes");
        fesetround(modes[m]);
        double e = exp(V(1.0)), l = log(V(10.0)), one = log(V(1.0));
        double t = log1p(V(DBL_MAX));
        /* Round to nearest is restored before the checks, so they and the next pass's setup do not
           run under a directed mode. */
        fesetround(FE_TONEAREST);
        unsigned long long near = bits(0x1.5bf0a8b145769p+1);
        /* The unsigned arithmetic accepts exactly near - 1, near and near + 1: bits(e) = near + 1
           gives 2, and anything below near - 1 wraps to a huge value. For positive doubles,
           neighbouring patterns are neighbouring values, so this means within 1 ulp. */
        CHECK(bits(e) - near + 1 <= 2);
        CHECK(bits(l) - bits(0x1.26bb1bbb55516p+1) + 1 <= 2);
        /* log(1) must be +0 with all bits clear, even when rounding downward. */
        CHECK_UINT(bits(one), 0);
        CHECK(bits(t) - bits(0x1.62e42fefa39efp+9) + 1 <= 2);
    }
    /* check_done's result becomes the exit status. */
    return check_done();
}
