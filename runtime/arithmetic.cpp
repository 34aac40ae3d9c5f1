// Division in software, and the compiler's 32-bit division entry points.
//
// ARMv7-A has no divide instruction, so every "/" and "%" on a variable
// divisor, in the image and in its clients, ends up here. The routines use
// only shifts, subtractions and comparisons: the compiler must not turn
// any of them back into a division call (that would recurse).

#include <signal.h>

#include "internal/export.h"
#include "process/signals.h"
#include "runtime/arithmetic.h"

namespace keel {

// The single spot that reports a zero divisor.
[[gnu::cold, gnu::noinline]] void raise_divide_by_zero() { keel::raise(SIGFPE); }

namespace {
// Restoring shift-and-subtract division. The divisor is first shifted up
// until its top bit is set, whatever the dividend; then each step tries to
// take the shifted divisor out of what is left of the dividend. After a
// zero divisor (and a handler that returns) the quotient is 0 and no
// remainder is written.
template <class Word>
Word shift_subtract_divide(Word dividend, Word divisor, Word *remainder) {
    if (divisor == 0) {
        raise_divide_by_zero();
        return 0;
    }
    constexpr Word top_bit = Word{1} << (sizeof(Word) * 8 - 1);
    Word bit = 1;
    while ((divisor & top_bit) == 0) {
        divisor <<= 1;
        bit <<= 1;
    }
    Word quotient = 0;
    while (bit != 0) {
        if (dividend >= divisor) {
            dividend -= divisor;
            quotient += bit;
        }
        divisor >>= 1;
        bit >>= 1;
    }
    if (remainder != nullptr) *remainder = dividend;
    return quotient;
}
}  // namespace

uint32_t divide_u32(uint32_t dividend, uint32_t divisor, uint32_t *remainder) {
    return shift_subtract_divide(dividend, divisor, remainder);
}

uint64_t divmod_u64(uint64_t dividend, uint64_t divisor, uint64_t *remainder) {
    return shift_subtract_divide(dividend, divisor, remainder);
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
namespace {
uint64_t pair(uint32_t quotient, uint32_t remainder) {
    return quotient | static_cast<uint64_t>(remainder) << 32;
}
}  // namespace

uint32_t aeabi_uidiv(uint32_t dividend, uint32_t divisor) {
    return divide_u32(dividend, divisor, nullptr);
}

uint64_t aeabi_uidivmod(uint32_t dividend, uint32_t divisor) {
    uint32_t quotient = divide_u32(dividend, divisor, nullptr);
    return pair(quotient, dividend - quotient * divisor);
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
