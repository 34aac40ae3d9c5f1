// Placeholder until the arithmetic routines land.
#include "internal/export.h"
#include "runtime/arithmetic.h"
namespace keel {
unsigned count_leading_zeros32(uint32_t x) { return x ? __builtin_clz(x) : 31; }
}
KEEL_EXPORT(count_leading_zeros32)
