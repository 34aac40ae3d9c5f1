// Integer arithmetic done in software (ARMv7-A has no divide instruction).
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
}  // namespace keel
