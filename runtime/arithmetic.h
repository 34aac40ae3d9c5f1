// Integer arithmetic done in software (ARMv7-A has no divide instruction).
// Every division routine reports a zero divisor by raising SIGFPE; if the
// signal is ignored or its handler returns, the quotient is 0 and no
// remainder is written through a remainder pointer. The remainder-only
// routines return 0 then.
#pragma once

#include <stdint.h>

namespace keel {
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
