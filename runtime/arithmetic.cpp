// Division, and the compiler's 32-bit division entry points.
//
// Every "/" and "%" on a variable divisor, in the image and in its
// clients, ends up here. Processors with the divide instructions use
// them; the others take the software path: a shift-and-subtract over just
// the quotient's bits for 32 bits, and for 64 bits long division a word
// (or half-word) at a time built on the 32-bit division. Nothing here may
// be written as "/" or "%" on a variable: the compiler would call back
// into these routines.

#include <signal.h>

#include "internal/export.h"
#include "process/signals.h"
#include "runtime/arithmetic.h"

namespace keel {

constinit bool hardware_divide = false;

// The single spot that reports a zero divisor.
[[gnu::cold, gnu::noinline]] void raise_divide_by_zero() { keel::raise(SIGFPE); }

namespace {

uint64_t join(uint32_t high, uint32_t low) { return static_cast<uint64_t>(high) << 32 | low; }

// A quotient and remainder as the quotient-and-remainder entry points
// return them: quotient in r0 (the low word), remainder in r1.
uint64_t pair(uint32_t quotient, uint32_t remainder) { return join(remainder, quotient); }

inline unsigned leading_zeros(uint32_t x) { return static_cast<unsigned>(__builtin_clz(x)); }

// Quotient of n / d for d != 0, remainder left in n. The divisor is lined
// up under the dividend's top bit and taken out once per quotient bit;
// entering the unrolled steps at the first useful one skips the bits the
// quotient cannot have. Each step subtracts the shifted divisor, shifts
// the outcome (the carry) into the quotient, and adds the divisor back
// through a mask when it did not fit: five instructions a bit on the
// target, none of them conditional. (A conditional subtract is one fewer,
// but an emulator runs it as a branch of its own, which the host guesses
// wrong for about half of the bits of a quotient; that made the whole
// division take twice as long under qemu.) Every step falls through to
// the next, down to k = 0.
#ifndef KEEL_HOST
#define KEEL_QUOTIENT_BIT(k)                                            \
    [[fallthrough]];                                                    \
    case k: {                                                           \
        /* t: n less the shifted divisor; m: 0 if that fitted, else all \
           ones, so that n gets the divisor back. */                    \
        uint32_t t, m;                                                  \
        asm("subs %[t], %[n], %[d], lsl #" #k "\n\t"                    \
            "adc %[q], %[q], %[q]\n\t"                                  \
            "sbc %[m], %[m], %[m]\n\t"                                  \
            "and %[m], %[m], %[d], lsl #" #k "\n\t"                     \
            "add %[n], %[t], %[m]"                                      \
            : [n] "+r"(n), [q] "+r"(q), [t] "=&r"(t), [m] "=&r"(m)      \
            : [d] "r"(d)                                                \
            : "cc");                                                    \
    }
#else
#define KEEL_QUOTIENT_BIT(k)                    \
    [[fallthrough]];                            \
    case k: {                                   \
        const bool fits = n >= (d << k);        \
        if (fits) n -= d << k;                  \
        q = q + q + fits;                       \
    }
#endif
// A dividend below the divisor never has fewer leading zeros than it; the
// step count, clamped at 0, then makes the one step at k = 0, which leaves
// q = 0 and n as it was. So the jump into the steps is the only branch.
// Quotient and remainder come back together, as __aeabi_uidivmod returns
// them (quotient in the low word), so that it can end in this call.
[[gnu::noinline]] uint64_t software_divmod_u32(uint32_t n, uint32_t d) {
    uint32_t q = 0;
    // n | 1 has n's leading zeros for every n but 0, which it gives 31.
    const int steps = static_cast<int>(leading_zeros(d)) - static_cast<int>(leading_zeros(n | 1));
    // The mask tells the compiler what the clamp already ensures.
    switch ((steps < 0 ? 0 : steps) & 31) {
        default:
            __builtin_unreachable();  // 0 <= steps <= 31
        KEEL_QUOTIENT_BIT(31) KEEL_QUOTIENT_BIT(30) KEEL_QUOTIENT_BIT(29) KEEL_QUOTIENT_BIT(28)
        KEEL_QUOTIENT_BIT(27) KEEL_QUOTIENT_BIT(26) KEEL_QUOTIENT_BIT(25) KEEL_QUOTIENT_BIT(24)
        KEEL_QUOTIENT_BIT(23) KEEL_QUOTIENT_BIT(22) KEEL_QUOTIENT_BIT(21) KEEL_QUOTIENT_BIT(20)
        KEEL_QUOTIENT_BIT(19) KEEL_QUOTIENT_BIT(18) KEEL_QUOTIENT_BIT(17) KEEL_QUOTIENT_BIT(16)
        KEEL_QUOTIENT_BIT(15) KEEL_QUOTIENT_BIT(14) KEEL_QUOTIENT_BIT(13) KEEL_QUOTIENT_BIT(12)
        KEEL_QUOTIENT_BIT(11) KEEL_QUOTIENT_BIT(10) KEEL_QUOTIENT_BIT(9) KEEL_QUOTIENT_BIT(8)
        KEEL_QUOTIENT_BIT(7) KEEL_QUOTIENT_BIT(6) KEEL_QUOTIENT_BIT(5) KEEL_QUOTIENT_BIT(4)
        KEEL_QUOTIENT_BIT(3) KEEL_QUOTIENT_BIT(2) KEEL_QUOTIENT_BIT(1) KEEL_QUOTIENT_BIT(0)
    }
#undef KEEL_QUOTIENT_BIT
    return pair(q, n);
}

// n / d for d != 0 with the divide instruction, remainder left in n.
inline uint32_t hardware_quotient_u32(uint32_t &n, uint32_t d) {
    uint32_t q;
#ifdef KEEL_HOST
    q = n / d;
#else
    asm(".arch_extension idiv\n\tudiv %0, %1, %2" : "=r"(q) : "r"(n), "r"(d));
#endif
    n -= q * d;
    return q;
}

// n / d for d != 0, remainder left in n.
inline uint32_t quotient_u32(uint32_t &n, uint32_t d) {
    if (hardware_divide) return hardware_quotient_u32(n, d);
    const uint64_t both = software_divmod_u32(n, d);
    n = static_cast<uint32_t>(both >> 32);
    return static_cast<uint32_t>(both);
}

// (high:low) / d where high < d, so the quotient fits one word; the
// remainder is left in high. Long division by half-words: d is shifted up
// until its top bit is set, and each quotient half-word is estimated from
// the divisor's top half, then corrected (at most twice) so that it does
// not take out more than is there.
uint32_t divide_two_words(uint32_t &high, uint32_t low, uint32_t d) {
    const unsigned shift = leading_zeros(d);
    d <<= shift;
    uint32_t top = shift == 0 ? high : high << shift | low >> (32 - shift);
    low <<= shift;
    const uint32_t d1 = d >> 16, d0 = d & 0xffff;

    uint32_t digits[2];
    for (int i = 0; i < 2; ++i) {
        const uint32_t next = i == 0 ? low >> 16 : low & 0xffff;
        uint32_t rest = top;
        uint32_t q = quotient_u32(rest, d1);
        // q is at most two too big: the divisor's lower half was left out.
        while (q > 0xffff || q * d0 > (rest << 16 | next)) {
            --q;
            rest += d1;
            if (rest > 0xffff) break;
        }
        digits[i] = q;
        top = (top << 16 | next) - q * d;
    }
    high = top >> shift;
    return digits[0] << 16 | digits[1];
}

}  // namespace

uint32_t divide_u32(uint32_t dividend, uint32_t divisor, uint32_t *remainder) {
    uint32_t q;
    // One test for the common case of a processor that divides and a
    // divisor that is not 0.
    if (hardware_divide & (divisor != 0)) {
        q = hardware_quotient_u32(dividend, divisor);
    } else if (divisor == 0) {
        // After a zero divisor (and a handler that returns) the quotient
        // is 0 and no remainder is written.
        raise_divide_by_zero();
        return 0;
    } else {
        q = quotient_u32(dividend, divisor);
    }
    if (remainder != nullptr) *remainder = dividend;
    return q;
}

uint64_t divmod_u64(uint64_t dividend, uint64_t divisor, uint64_t *remainder) {
    if (divisor == 0) {
        raise_divide_by_zero();
        return 0;
    }
    uint32_t n1 = static_cast<uint32_t>(dividend >> 32), n0 = static_cast<uint32_t>(dividend);
    uint32_t d1 = static_cast<uint32_t>(divisor >> 32), d0 = static_cast<uint32_t>(divisor);
    uint64_t q, r;
    if (d1 == 0) {
        if (n1 == 0) {
            q = quotient_u32(n0, d0);
            r = n0;
        } else {
            // The high word first, then what is left of it with the low one.
            uint32_t q1 = n1 < d0 ? 0 : quotient_u32(n1, d0);
            uint32_t q0;
            if (d0 <= 0xffff) {
                // A small divisor leaves n1 < 2^16: two half-word steps,
                // each a plain 32-bit division.
                uint32_t part = n1 << 16 | n0 >> 16;
                uint32_t upper = quotient_u32(part, d0);
                part = part << 16 | (n0 & 0xffff);
                q0 = upper << 16 | quotient_u32(part, d0);
                n1 = part;
            } else {
                q0 = divide_two_words(n1, n0, d0);
            }
            q = join(q1, q0);
            r = n1;
        }
    } else if (dividend < divisor) {
        q = 0;
        r = dividend;
    } else {
        // A divisor of two words leaves a one-word quotient. Estimated
        // from the top 32 bits of the divisor (shifted so its top bit is
        // set) and half the dividend, it is exact or one too big after the
        // shift back; the estimate minus one is then at most one short.
        const unsigned shift = leading_zeros(d1);
        const uint32_t top = static_cast<uint32_t>((divisor << shift) >> 32);
        const uint64_t half = dividend >> 1;
        uint32_t high = static_cast<uint32_t>(half >> 32);
        uint32_t estimate = divide_two_words(high, static_cast<uint32_t>(half), top);
        uint64_t q0 = (static_cast<uint64_t>(estimate) << shift) >> 31;
        if (q0 != 0) --q0;
        r = dividend - q0 * divisor;
        if (r >= divisor) {
            ++q0;
            r -= divisor;
        }
        q = q0;
    }
    if (remainder != nullptr) *remainder = r;
    return q;
}

uint64_t divide_u64(uint64_t dividend, uint64_t divisor) {
    return divmod_u64(dividend, divisor, nullptr);
}

// After a zero divisor (and a handler that returns) divmod_u64 leaves the
// remainder alone: start from 0 so that is what comes back.
uint64_t remainder_u64(uint64_t dividend, uint64_t divisor) {
    uint64_t remainder = 0;
    divmod_u64(dividend, divisor, &remainder);
    return remainder;
}

namespace {
// |value| as an unsigned number; the most negative value becomes 2^63.
uint64_t magnitude(int64_t value) {
    return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}
uint32_t magnitude(int32_t value) {
    return value < 0 ? 0 - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
}
}  // namespace

// The quotient is truncated toward zero; its sign is negative when exactly
// one operand is. The most negative value divided by -1 comes back as
// itself (2^63 does not fit, and wraps).
int64_t divide_s64(int64_t dividend, int64_t divisor) {
    uint64_t quotient = divmod_u64(magnitude(dividend), magnitude(divisor), nullptr);
    bool negative = (dividend < 0) != (divisor < 0);
    return static_cast<int64_t>(negative ? 0 - quotient : quotient);
}

// The remainder carries the sign of the dividend, so that
// dividend == quotient * divisor + remainder with the truncated quotient.
int64_t remainder_s64(int64_t dividend, int64_t divisor) {
    uint64_t remainder = 0;
    divmod_u64(magnitude(dividend), magnitude(divisor), &remainder);
    return static_cast<int64_t>(dividend < 0 ? 0 - remainder : remainder);
}

// Narrow down by halves: 16, 8, 4, 2, 1 bits. Both 0 and 1 give 31.
unsigned count_leading_zeros32(uint32_t x) {
    unsigned count;
    uint32_t half;
    if ((x >> 16) == 0) {
        count = 31;
        half = x;
    } else {
        count = 15;
        half = x >> 16;
    }
    if ((half & 0xff00u) != 0) {
        count -= 8;
        half >>= 8;
    }
    if ((half & 0xf0u) != 0) {
        count -= 4;
        half >>= 4;
    }
    if ((half & 0xcu) != 0) {
        count -= 2;
        half >>= 2;
    }
    if ((half & 0x2u) != 0) count -= 1;
    return count;
}

// The compiler's 32-bit division entry points (run-time ABI for the ARM
// architecture). The quotient-and-remainder forms return the quotient in
// r0 and the remainder in r1: exactly how a 64-bit result comes back, low
// word first. The remainder is dividend - quotient * divisor, like the
// 64-bit entry points compute it; after a zero divisor whose SIGFPE
// handler returns, the quotient is 0 and so the remainder is the dividend.
uint32_t aeabi_uidiv(uint32_t dividend, uint32_t divisor) {
    return divide_u32(dividend, divisor, nullptr);
}

uint64_t aeabi_uidivmod(uint32_t dividend, uint32_t divisor) {
    // Without the divide instruction this ends in the software division,
    // which returns both halves as they are wanted here.
    if (!hardware_divide & (divisor != 0)) return software_divmod_u32(dividend, divisor);
    // The zero-divisor rule of divide_u32 once more: calling it here
    // instead costs a call on the path with the divide instruction.
    if (divisor == 0) {
        raise_divide_by_zero();
        return pair(0, dividend);
    }
    const uint32_t quotient = hardware_quotient_u32(dividend, divisor);
    return pair(quotient, dividend);
}

int32_t aeabi_idiv(int32_t dividend, int32_t divisor) {
    uint32_t quotient = divide_u32(magnitude(dividend), magnitude(divisor), nullptr);
    return static_cast<int32_t>((dividend < 0) != (divisor < 0) ? 0 - quotient : quotient);
}

uint64_t aeabi_idivmod(int32_t dividend, int32_t divisor) {
    uint32_t quotient = static_cast<uint32_t>(aeabi_idiv(dividend, divisor));
    return pair(quotient, static_cast<uint32_t>(dividend) - quotient * static_cast<uint32_t>(divisor));
}

}  // namespace keel

KEEL_EXPORT(count_leading_zeros32)
KEEL_EXPORT(divide_u32)
KEEL_EXPORT(divmod_u64)
KEEL_EXPORT(divide_u64)
KEEL_EXPORT(remainder_u64)
KEEL_EXPORT(divide_s64)
KEEL_EXPORT(remainder_s64)
KEEL_EXPORT_AS(__aeabi_uidiv, aeabi_uidiv)
KEEL_EXPORT_AS(__aeabi_uidivmod, aeabi_uidivmod)
KEEL_EXPORT_AS(__aeabi_idiv, aeabi_idiv)
KEEL_EXPORT_AS(__aeabi_idivmod, aeabi_idivmod)
