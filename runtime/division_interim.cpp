// INTERIM: stands in for the runtime's division routines only so that the
// formatted-output engine links before they land. Remove at merge.
#include "runtime/arithmetic.h"

namespace keel {
// Restoring shift-and-subtract division; the engine never passes a zero
// divisor, so no signal is raised here.
uint64_t divmod_u64(uint64_t dividend, uint64_t divisor, uint64_t *remainder) {
    uint64_t quotient = 0;
    if (divisor != 0) {
        uint64_t mask = 1;
        while ((divisor >> 63) == 0) {
            divisor <<= 1;
            mask <<= 1;
        }
        while (mask != 0) {
            if (dividend >= divisor) {
                dividend -= divisor;
                quotient |= mask;
            }
            divisor >>= 1;
            mask >>= 1;
        }
    }
    if (remainder != nullptr) *remainder = dividend;
    return quotient;
}
}  // namespace keel
