/* <fenv.h>: the flags that real operations raise, the four rounding modes
   as seen in real divisions, and the environment saved, held, restored
   and merged. Every operand goes through a volatile so the compiler
   cannot fold an operation at the default mode. */
#include <fenv.h>
#include <float.h>
#include <string.h>

#include "check.h"

static volatile double one = 1.0, three = 3.0, ten = 10.0, zero = 0.0, big = DBL_MAX, tiny = DBL_MIN;
/* Results land here, so no operation is dropped as unused. */
static volatile double sink;

static unsigned long long bits(double v) {
    unsigned long long b;
    memcpy(&b, &v, sizeof b);
    return b;
}

struct flag_row { const char *name; double (*operation)(void); int raised; };
static double divide_by_zero(void) { return one / zero; }
static double zero_by_zero(void) { return zero / zero; }
static double overflow(void) { return big * three; }
static double underflow(void) { return tiny / three; }
static double inexact(void) { return one / three; }
static double exact(void) { return one + three; }
static const struct flag_row flag_rows[] = {
    {"1/0", divide_by_zero, FE_DIVBYZERO},
    {"0/0", zero_by_zero, FE_INVALID},
    {"DBL_MAX*3", overflow, FE_OVERFLOW | FE_INEXACT},
    {"DBL_MIN/3", underflow, FE_UNDERFLOW | FE_INEXACT},
    {"1/3", inexact, FE_INEXACT},
    {"1+3", exact, 0},
};

/* 1/3 in each mode: below and above the true value differ by one ulp. */
struct round_row { int mode; double third, negative_third; };
#define THIRD_DOWN 0x3fd5555555555555ull
#define THIRD_UP 0x3fd5555555555556ull
#define NEG 0x8000000000000000ull

int main(void) {
    for (unsigned i = 0; i < sizeof flag_rows / sizeof flag_rows[0]; i++) {
        check_case(flag_rows[i].name);
        CHECK_INT(feclearexcept(FE_ALL_EXCEPT), 0);
        CHECK_INT(fetestexcept(FE_ALL_EXCEPT), 0);
        sink = flag_rows[i].operation();
        CHECK_INT(fetestexcept(FE_ALL_EXCEPT), flag_rows[i].raised);
        /* Only the asked flags come back. */
        CHECK_INT(fetestexcept(FE_INEXACT), flag_rows[i].raised & FE_INEXACT);
    }

    check_case("raise, save and restore flags");
    feclearexcept(FE_ALL_EXCEPT);
    CHECK_INT(feraiseexcept(FE_OVERFLOW | FE_INVALID), 0);
    CHECK_INT(fetestexcept(FE_ALL_EXCEPT), FE_OVERFLOW | FE_INVALID);
    fexcept_t saved;
    CHECK_INT(fegetexceptflag(&saved, FE_OVERFLOW | FE_UNDERFLOW), 0);
    feclearexcept(FE_ALL_EXCEPT);
    feraiseexcept(FE_UNDERFLOW | FE_INEXACT);
    /* Sets overflow, clears underflow, leaves inexact alone. */
    CHECK_INT(fesetexceptflag(&saved, FE_OVERFLOW | FE_UNDERFLOW), 0);
    CHECK_INT(fetestexcept(FE_ALL_EXCEPT), FE_OVERFLOW | FE_INEXACT);
    CHECK_INT(feclearexcept(FE_OVERFLOW), 0);
    CHECK_INT(fetestexcept(FE_ALL_EXCEPT), FE_INEXACT);

    static const struct { int mode; unsigned long long third, negative; } modes[] = {
        {FE_TONEAREST, THIRD_DOWN, NEG | THIRD_DOWN},
        {FE_UPWARD, THIRD_UP, NEG | THIRD_DOWN},
        {FE_DOWNWARD, THIRD_DOWN, NEG | THIRD_UP},
        {FE_TOWARDZERO, THIRD_DOWN, NEG | THIRD_DOWN},
    };
    check_case("rounding modes");
    CHECK_INT(fegetround(), FE_TONEAREST);
    for (unsigned i = 0; i < 4; i++) {
        CHECK_INT(fesetround(modes[i].mode), 0);
        CHECK_INT(fegetround(), modes[i].mode);
        CHECK_UINT(bits(one / three), modes[i].third);
        CHECK_UINT(bits(-one / three), modes[i].negative);
    }
    /* 1/10 rounds up to nearest: that tells nearest from toward zero. */
    fesetround(FE_TOWARDZERO);
    double tenth_chopped = one / ten;
    fesetround(FE_TONEAREST);
    CHECK_UINT(bits(one / ten), 0x3fb999999999999aull);
    CHECK_UINT(bits(tenth_chopped), 0x3fb9999999999999ull);
    check_case("fesetround refuses what is not a mode");
    CHECK(fesetround(0x1) != 0);
    CHECK(fesetround(-1) != 0);
    CHECK(fesetround(FE_UPWARD | 0x100) != 0);
    CHECK_INT(fegetround(), FE_TONEAREST);

    check_case("fegetenv, fesetenv");
    fenv_t env;
    fesetround(FE_DOWNWARD);
    feclearexcept(FE_ALL_EXCEPT);
    feraiseexcept(FE_DIVBYZERO);
    CHECK_INT(fegetenv(&env), 0);
    fesetround(FE_UPWARD);
    feraiseexcept(FE_INVALID);
    CHECK_INT(fesetenv(&env), 0);
    CHECK_INT(fegetround(), FE_DOWNWARD);
    CHECK_INT(fetestexcept(FE_ALL_EXCEPT), FE_DIVBYZERO);

    check_case("FE_DFL_ENV");
    CHECK_INT(fesetenv(FE_DFL_ENV), 0);
    CHECK_INT(fegetround(), FE_TONEAREST);
    CHECK_INT(fetestexcept(FE_ALL_EXCEPT), 0);
    CHECK_UINT(bits(one / three), THIRD_DOWN);

    check_case("feholdexcept, feupdateenv");
    fesetround(FE_UPWARD);
    feclearexcept(FE_ALL_EXCEPT);
    feraiseexcept(FE_UNDERFLOW);
    CHECK_INT(feholdexcept(&env), 0);
    CHECK_INT(fetestexcept(FE_ALL_EXCEPT), 0);
    CHECK_INT(fegetround(), FE_UPWARD);
    sink = divide_by_zero();
    CHECK_INT(feupdateenv(&env), 0);
    /* The held flag comes back and the new one is merged in. */
    CHECK_INT(fetestexcept(FE_ALL_EXCEPT), FE_UNDERFLOW | FE_DIVBYZERO);
    CHECK_INT(fegetround(), FE_UPWARD);
    CHECK_INT(feholdexcept(&env), 0);
    CHECK_INT(feupdateenv(FE_DFL_ENV), 0);
    CHECK_INT(fegetround(), FE_TONEAREST);
    CHECK_INT(fetestexcept(FE_ALL_EXCEPT), 0);
    return check_done();
}
