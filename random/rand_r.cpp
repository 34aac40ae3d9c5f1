// rand_r: the caller's one word of state through x <- 1103515245 x + 12345
// (mod 2^32) three times a call, taking 11, 10 and 10 bits from bits 16 and
// up of the three results: a value in [0, 2^31), the sequence glibc gives.
#include "internal/export.h"
#include "random/random.h"

namespace keel {

int rand_r(unsigned *seed) {
    uint32_t x = *seed;
    uint32_t result = 0;
    constexpr uint32_t bits[3] = {11, 10, 10};
    for (uint32_t taken : bits) {
        x = x * 1103515245u + 12345u;
        result = result << taken ^ ((x >> 16) & ((1u << taken) - 1));
    }
    *seed = x;
    return static_cast<int>(result);
}

}  // namespace keel

KEEL_EXPORT(rand_r)
