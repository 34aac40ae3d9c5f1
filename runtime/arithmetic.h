// Integer division. ARMv7-A leaves the divide instructions optional: they
// are used where the kernel reports them (hardware_divide, set at
// start-up), otherwise the division is done in software.
// Every division routine reports a zero divisor by raising SIGFPE; if the
// signal is ignored or its handler returns, the quotient is 0 and no
// remainder is written through a remainder pointer. The remainder-only
// routines return 0 then.
#pragma once

#include <stdint.h>

namespace keel {
// True when udiv/sdiv exist in Thumb state (AT_HWCAP bit HWCAP_IDIVT).
extern bool hardware_divide;
constexpr uint32_t hwcap_idivt = 1u << 18;

unsigned count_leading_zeros32(uint32_t x);
uint32_t divide_u32(uint32_t dividend, uint32_t divisor, uint32_t *remainder);
uint64_t divmod_u64(uint64_t dividend, uint64_t divisor, uint64_t *remainder);
uint64_t divide_u64(uint64_t dividend, uint64_t divisor);
uint64_t remainder_u64(uint64_t dividend, uint64_t divisor);
int64_t divide_s64(int64_t dividend, int64_t divisor);
int64_t remainder_s64(int64_t dividend, int64_t divisor);

// The one place a zero divisor is reported: sends SIGFPE to this process.
void raise_divide_by_zero();
}  // namespace keel
