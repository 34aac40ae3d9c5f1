/* imaxabs and imaxdiv over intmax_t (64 bits): the quotient rounds toward
   zero and the remainder takes the dividend's sign, across the 32-bit
   boundary and at the ends of the range. */
#include <inttypes.h>
#include <stdint.h>

#include "check.h"

int main(void) {
    static const struct {
        intmax_t n, d, quot, rem;
    } cases[] = {
        {7, 2, 3, 1},
        {-7, 2, -3, -1},
        {7, -2, -3, 1},
        {-7, -2, 3, -1},
        {0x123456789abLL, 0x10000, 0x1234567, 0x89ab},
        {INTMAX_MAX, 1000000007, INTMAX_MAX / 1000000007, INTMAX_MAX % 1000000007},
        {INTMAX_MIN, -INTMAX_MAX, 1, -1},
        {INTMAX_MIN, 3, INTMAX_MIN / 3, INTMAX_MIN % 3},
    };
    for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        check_case("imaxdiv");
        imaxdiv_t r = imaxdiv(cases[i].n, cases[i].d);
        CHECK_INT(r.quot, cases[i].quot);
        CHECK_INT(r.rem, cases[i].rem);
    }
    static const struct {
        intmax_t value, absolute;
    } absolutes[] = {{0, 0}, {-1, 1}, {5, 5}, {-0x100000000LL, 0x100000000LL}, {-INTMAX_MAX, INTMAX_MAX}};
    for (unsigned i = 0; i < sizeof absolutes / sizeof absolutes[0]; i++) {
        check_case("imaxabs");
        CHECK_INT(imaxabs(absolutes[i].value), absolutes[i].absolute);
    }
    return check_done();
}
