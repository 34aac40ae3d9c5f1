// keel's rounded math functions against MPFR: for each function, edge
// inputs and a seeded random sample, the error of every result in ulps of
// the exact value (computed by MPFR to 160 bits), the largest reported
// per function and held to the bound its source file states. The sample
// is run again in the three directed rounding modes, held to 1.0001 ulp
// (one directed rounding of a value good to about 2^-66).
//
//   math_accuracy_check [COUNT]     COUNT random inputs per function
//                                   (default 100000; millions by hand)
#include <fenv.h>
#include <math.h>
#include <mpfr.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "check_count.h"
#include "math/transcendental.h"

namespace {

uint64_t state = 0x9e3779b97f4a7c15;
uint64_t next_random() {  // xorshift64*
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return state * 0x2545f4914f6cdd1d;
}
double uniform(double lo, double hi) { return lo + (hi - lo) * (next_random() >> 11) * 0x1p-53; }

// A random double of magnitude 2^[emin, emax), either sign when asked.
double spread(int emin, int emax, bool both_signs) {
    double m = 1 + (next_random() >> 12) * 0x1p-52;
    int e = emin + static_cast<int>(next_random() % static_cast<uint64_t>(emax - emin));
    double v = ldexp(m, e);
    return both_signs && (next_random() & 1) ? -v : v;
}

struct function_under_test {
    const char *name;
    double (*keel)(double);
    int (*oracle)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
    double (*sample)();
    double bound;  // ulps, in round to nearest
    const double *edges;
    int edge_count;
};

// The error of got against the exact value, in ulps of the exact value
// (ulps of the subnormal range below it). Infinities, NaNs and results
// beyond the double range count as 0 when the result is what correct
// rounding gives, and as a huge error when not.
double ulp_error(double got, mpfr_srcptr exact) {
    double nearest = mpfr_get_d(exact, MPFR_RNDN);
    if (mpfr_nan_p(exact)) return got != got ? 0 : 1e9;
    if (!isfinite(nearest) || !isfinite(got) || mpfr_zero_p(exact))
        return memcmp(&got, &nearest, sizeof got) == 0 || (got == nearest && got != 0) ? 0 : 1e9;
    long e = mpfr_get_exp(exact) - 1;  // exact = 1.xxx * 2^e
    if (e < -1022) e = -1022;
    mpfr_t difference;
    mpfr_init2(difference, 200);
    mpfr_set_d(difference, got, MPFR_RNDN);
    mpfr_sub(difference, difference, exact, MPFR_RNDN);
    mpfr_mul_2si(difference, difference, 52 - e, MPFR_RNDN);
    double error = fabs(mpfr_get_d(difference, MPFR_RNDN));
    mpfr_clear(difference);
    return error;
}

double worst_error(const function_under_test &f, double x, mpfr_ptr exact, double &worst, double &worst_x) {
    mpfr_set_d(exact, x, MPFR_RNDN);
    f.oracle(exact, exact, MPFR_RNDN);
    double error = ulp_error(f.keel(x), exact);
    if (error > worst || worst_x != worst_x) {
        worst = error;
        worst_x = x;
    }
    return error;
}

constexpr double directed_bound = 1.0001;
constexpr double inf = __builtin_inf();
const double exp_edges[] = {0, -0.0, 1, -1, 709.782712893384, 709.7827128933841, 709.79, -708.3964185322641,
                           -708.4, -745.1332191019411, -745.1332191019412, -745.2, 1e-300, -1e-300, 0x1p-54,
                           0x1.62e42fefa39efp-2, -0x1.62e42fefa39efp-2, 0.5, inf, -inf, NAN};
const double exp2_edges[] = {0, -0.0, 1, -1, 0.5, 1023, 1023.9999999999999, 1024, -1022, -1074, -1074.5,
                            -1075, -1075.1, 1e-20, -1e-20, inf, -inf, NAN};
const double exp10_edges[] = {0, -0.0, 1, 2, 22, 23, -1, -22, 308, 308.25, 308.26, -307, -323, -323.3,
                             -323.31, 1e-20, inf, -inf, NAN};
const double expm1_edges[] = {0, -0.0, 0x1p-54, -0x1p-54, 0x1p-53, 1e-300, 5e-324, -5e-324, 1e-10, -1e-10,
                             0.34657359027997264, -0.34657359027997264, -37.5, -38.5, 709.78, 709.8,
                             inf, -inf, NAN};
const double log_edges[] = {1, 0x1.0000000000001p0, 0x1.fffffffffffffp-1, 2, 0.5, 0x1.6a09e667f3bccp-1,
                           0x1.6a09e667f3bcdp-1, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308,
                           10, 1000, 1e-300, 0, -0.0, -1, inf, -inf, NAN};
const double log1p_edges[] = {0, -0.0, 0x1p-54, -0x1p-54, 5e-324, 1e-300, -0.5, -0x1.fffffffffffffp-1,
                             0x1.fffffffffffffp-1, -0.29289321881345254, 0.41421356237309515, 1e300,
                             1.7976931348623157e308, -1, -2, inf, -inf, NAN};

const double hyperbolic_edges[] = {0, -0.0, 0x1p-28, -0x1p-28, 0x1.0000000000001p-28, 1e-300, 5e-324, 0.5, -0.5,
                                  1, 1.0000000000000002, 0.9999999999999999, 22, 22.000000000000004, 710.47,
                                  710.5, -710.4758600739439, 0x1p28, 0x1.0000000000001p28, 1e300, -1e300,
                                  inf, -inf, NAN};
#define EDGES(a) a, static_cast<int>(sizeof a / sizeof a[0])
const function_under_test functions[] = {
    {"exp", keel::exp, mpfr_exp, [] { return next_random() & 1 ? uniform(-746, 710) : spread(-60, 3, true); },
     0.5001, EDGES(exp_edges)},
    {"exp2", keel::exp2, mpfr_exp2,
     [] { return next_random() & 1 ? uniform(-1076, 1025) : spread(-60, 3, true); }, 0.5001, EDGES(exp2_edges)},
    {"exp10", keel::exp10, mpfr_exp10,
     [] { return next_random() & 1 ? uniform(-324, 309) : spread(-60, 3, true); }, 0.5001, EDGES(exp10_edges)},
    {"expm1", keel::expm1, mpfr_expm1,
     [] { return next_random() & 1 ? uniform(-40, 710) : spread(-80, 3, true); }, 0.5001, EDGES(expm1_edges)},
    {"log", keel::log, mpfr_log, [] { return next_random() & 1 ? uniform(0.5, 2) : spread(-1074, 1024, false); },
     0.5001, EDGES(log_edges)},
    {"log2", keel::log2, mpfr_log2,
     [] { return next_random() & 1 ? uniform(0.5, 2) : spread(-1074, 1024, false); }, 0.5001, EDGES(log_edges)},
    {"log10", keel::log10, mpfr_log10,
     [] { return next_random() & 1 ? uniform(0.5, 2) : spread(-1074, 1024, false); }, 0.5001, EDGES(log_edges)},
    {"log1p", keel::log1p, mpfr_log1p,
     [] { return next_random() & 1 ? uniform(-1, 2) : spread(-80, 1024, true); }, 0.5001, EDGES(log1p_edges)},
    {"sinh", keel::sinh, mpfr_sinh, [] { return next_random() & 1 ? uniform(-711, 711) : spread(-60, 5, true); },
     0.5001, EDGES(hyperbolic_edges)},
    {"cosh", keel::cosh, mpfr_cosh, [] { return next_random() & 1 ? uniform(-711, 711) : spread(-60, 5, true); },
     0.5001, EDGES(hyperbolic_edges)},
    {"tanh", keel::tanh, mpfr_tanh, [] { return next_random() & 1 ? uniform(-23, 23) : spread(-60, 5, true); },
     0.5001, EDGES(hyperbolic_edges)},
    {"asinh", keel::asinh, mpfr_asinh, [] { return spread(-60, 1024, true); }, 0.5001, EDGES(hyperbolic_edges)},
    {"acosh", keel::acosh, mpfr_acosh,
     [] { return next_random() & 1 ? 1 + spread(-52, 4, false) : spread(0, 1024, false); }, 0.5001,
     EDGES(hyperbolic_edges)},
    {"atanh", keel::atanh, mpfr_atanh, [] { return next_random() & 1 ? uniform(-1, 1) : spread(-60, 0, true); },
     0.5001, EDGES(hyperbolic_edges)},
};

// pow over positive x of every size with moderate y, negative x with
// integral y, x near 1 with large y, and results that are doubles (which
// must come back exact).
void check_pow(long count, mpfr_ptr exact) {
    mpfr_t base, exponent;
    mpfr_init2(base, 64);
    mpfr_init2(exponent, 64);
    double worst = 0, worst_x = 0, worst_y = 0;
    double directed_worst = 0, directed_x = 0, directed_y = 0;
    for (long i = 0; i < count; i++) {
        double x, y;
        switch (i % 4) {
        case 0: x = spread(-1074, 1024, false), y = uniform(-2, 2); break;
        case 1: x = spread(-30, 30, false), y = uniform(-40, 40); break;
        case 2: x = -spread(-10, 10, false), y = floor(uniform(-60, 60)); break;
        default: x = 1 + uniform(-0x1p-20, 0x1p-20), y = uniform(-0x1p29, 0x1p29); break;
        }
        mpfr_set_d(base, x, MPFR_RNDN);
        mpfr_set_d(exponent, y, MPFR_RNDN);
        mpfr_pow(exact, base, exponent, MPFR_RNDN);
        double error = ulp_error(keel::pow(x, y), exact);
        if (error > worst) worst = error, worst_x = x, worst_y = y;
        // A tenth of the sample again in a directed mode.
        if (i % 10 == 0) {
            static const int modes[] = {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};
            fesetround(modes[i / 10 % 3]);
            double got = keel::pow(x, y);
            fesetround(FE_TONEAREST);
            error = ulp_error(got, exact);
            if (error > directed_worst) directed_worst = error, directed_x = x, directed_y = y;
        }
    }
    printf("pow    max %.6f ulp at (%a, %a) (directed modes, %ld inputs)\n", directed_worst, directed_x,
           directed_y, count / 10);
    check(directed_worst <= directed_bound, "pow in the directed modes");
    printf("pow    max %.6f ulp at (%a, %a) (round to nearest, %ld random inputs)\n", worst, worst_x, worst_y,
           count);
    check(worst <= 0.5001, "pow");
    // Exact powers: small integers, their reciprocals' powers of two, and
    // square roots of squares.
    for (int b = 2; b <= 30; b++)
        for (int e = -60; e <= 60; e++) {
            double x = b, y = e, expected = 1;
            for (int j = 0; j < (e < 0 ? -e : e); j++) expected *= b;
            if (expected >= 0x1p53) continue;
            if (e < 0) {
                if (b & (b - 1)) continue;  // only powers of two have exact reciprocals
                expected = 1 / expected;
            }
            char what[64];
            snprintf(what, sizeof what, "pow(%d, %d) exact", b, e);
            check(keel::pow(x, y) == expected, what);
            if (e > 0 && e % 2 == 0) {
                snprintf(what, sizeof what, "pow(%g, 0.5) exact", expected);
                double half = 1;
                for (int j = 0; j < e / 2; j++) half *= b;
                check(keel::pow(expected, 0.5) == half, what);
            }
        }
    mpfr_clear(base);
    mpfr_clear(exponent);
}

}  // namespace

int main(int argc, char **argv) {
    long count = argc > 1 ? atol(argv[1]) : 100000;
    mpfr_t exact;
    mpfr_init2(exact, 160);
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(mpfr_get_emax_max());
    for (const auto &f : functions) {
        double worst = 0, worst_x = 0;
        for (int i = 0; i < f.edge_count; i++) {
            char what[64];
            snprintf(what, sizeof what, "%s(%a) within its bound", f.name, f.edges[i]);
            check(worst_error(f, f.edges[i], exact, worst, worst_x) <= f.bound, what, i);
        }
        for (long i = 0; i < count; i++) {
            double x = f.sample();
            if (worst_error(f, x, exact, worst, worst_x) > f.bound) {
                char what[96];
                snprintf(what, sizeof what, "%s(%a) within %.4f ulp", f.name, x, f.bound);
                check(false, what, static_cast<unsigned long long>(i));
            }
        }
        printf("%-6s max %.6f ulp at %a (round to nearest, %ld random inputs)\n", f.name, worst, worst_x, count);
        check(worst <= f.bound, f.name);
        // The other rounding modes, on a tenth of the sample.
        static const int modes[] = {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};
        static const char *mode_names[] = {"upward", "downward", "toward zero"};
        for (int m = 0; m < 3; m++) {
            double directed_worst = 0, directed_x = 0;
            for (long i = 0; i < count / 10 + f.edge_count; i++) {
                double x = i < f.edge_count ? f.edges[i] : f.sample();
                fesetround(modes[m]);
                double got = f.keel(x);
                fesetround(FE_TONEAREST);
                mpfr_set_d(exact, x, MPFR_RNDN);
                f.oracle(exact, exact, MPFR_RNDN);
                double error = ulp_error(got, exact);
                if (error > directed_worst) {
                    directed_worst = error;
                    directed_x = x;
                }
            }
            printf("%-6s max %.6f ulp at %a (%s)\n", f.name, directed_worst, directed_x, mode_names[m]);
            check(directed_worst <= directed_bound, f.name);
        }
    }
    check_pow(count, exact);
    mpfr_clear(exact);
    mpfr_free_cache();
    printf("%d passed, %d failed\n", passed, failed);
    return failed != 0;
}
