// INTERIM, to be deleted when the division routines land: unsigned 32-bit
// division by shifts and subtraction.
#include "runtime/arithmetic.h"

namespace keel {
uint32_t divide_u32(uint32_t dividend, uint32_t divisor, uint32_t *remainder) {
    uint32_t quotient = 0, rest = 0;
    for (int bit = 31; bit >= 0; --bit) {
        rest = (rest << 1) | ((dividend >> bit) & 1);
        if (rest >= divisor) {
            rest -= divisor;
            quotient |= 1u << bit;
        }
    }
    if (remainder != nullptr) *remainder = rest;
    return quotient;
}
}  // namespace keel
