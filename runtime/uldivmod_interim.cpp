// INTERIM, to be deleted at merge: the runtime routines provide the real
// __aeabi_uldivmod. This slow stand-in only lets test clients built with
// tests/check.h (which prints 64-bit numbers in a variable base) link
// against the image until then.
#include <stdint.h>

namespace keel::interim {
uint64_t uldivmod(uint64_t n, uint64_t d, uint64_t *remainder) {
    uint64_t q = 0, r = 0;
    for (int i = 63; i >= 0; --i) {
        r = (r << 1) | ((n >> i) & 1);
        if (r >= d) {
            r -= d;
            q |= uint64_t(1) << i;
        }
    }
    *remainder = r;
    return q;
}
}  // namespace keel::interim

// Quotient in r0:r1, remainder in r2:r3.
extern "C" [[gnu::naked]] void __aeabi_uldivmod() {
    asm("push {r4, lr}\n\t"
        "sub sp, sp, #16\n\t"
        "add r4, sp, #8\n\t"
        "str r4, [sp]\n\t"
        "bl %c0\n\t"
        "ldrd r2, r3, [sp, #8]\n\t"
        "add sp, sp, #16\n\t"
        "pop {r4, pc}" ::"i"(&keel::interim::uldivmod));
}
