/* abs and div at their boundaries: the quotient rounds toward zero and
   the remainder keeps the dividend's sign, in all three widths. */
#include <limits.h>
#include <stdlib.h>

#include "check.h"

/* Each call goes through a volatile pointer, so the compiler cannot compute the results itself and
   the library routines run. */
static __typeof__(div) *volatile k_div = div;
static __typeof__(ldiv) *volatile k_ldiv = ldiv;
static __typeof__(lldiv) *volatile k_lldiv = lldiv;
static __typeof__(abs) *volatile k_abs = abs;
static __typeof__(llabs) *volatile k_llabs = llabs;

int main(void) {
    /* Each row is also checked through ldiv, where the int values widen to long. INT_MAX / -1
       gives -INT_MAX without overflow. */
    static const struct {
        int n, d, quot, rem;
    } rows[] = {
        {7, 2, 3, 1},   {-7, 2, -3, -1}, {7, -2, -3, 1},          {-7, -2, 3, -1},
        {0, 5, 0, 0},   {1, INT_MAX, 0, 1}, {INT_MIN, 1, INT_MIN, 0}, {INT_MIN, 2, INT_MIN / 2, 0},
        {INT_MAX, -1, -INT_MAX, 0},
    };
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        check_case("div and ldiv table");
        div_t q = k_div(rows[i].n, rows[i].d);
        CHECK_INT(q.quot, rows[i].quot);
        CHECK_INT(q.rem, rows[i].rem);
        ldiv_t l = k_ldiv(rows[i].n, rows[i].d);
        CHECK_INT(l.quot, rows[i].quot);
        CHECK_INT(l.rem, rows[i].rem);
    }

    check_case("lldiv beyond 32 bits");
    lldiv_t big = k_lldiv(-10000000000001LL, 3);
    CHECK_INT(big.quot, -3333333333333LL);
    CHECK_INT(big.rem, -2);
    /* LLONG_MIN / 10 truncates to -922337203685477580, and 10 times that leaves -8 short of the
       dividend. */
    big = k_lldiv(LLONG_MIN, 10);
    CHECK_INT(big.quot, LLONG_MIN / 10);
    CHECK_INT(big.rem, -8);

    check_case("abs, labs, llabs");
    CHECK_INT(k_abs(-5), 5);
    CHECK_INT(k_abs(5), 5);
    CHECK_INT(k_abs(-INT_MAX), INT_MAX);
    CHECK_INT(labs(-123456789L), 123456789L);
    CHECK_INT(k_llabs(-9000000000LL), 9000000000LL);
    /* -LLONG_MAX is the most negative input whose absolute value fits. */
    CHECK_INT(k_llabs(-LLONG_MAX), LLONG_MAX);
    return check_done();
}
