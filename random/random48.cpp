// The 48-bit linear congruential generators: X ← (0x5DEECE66D·X + 11) mod
// 2^48, the state kept as three 16-bit words, least significant first.
#include "internal/export.h"
#include "random/random.h"

namespace keel {
namespace {

constexpr uint64_t rand48_multiplier = 0x5DEECE66Dull;
constexpr uint64_t rand48_addend = 11;
constexpr uint64_t rand48_mask = (uint64_t(1) << 48) - 1;

// The process's own generator state: zero until seeded.
constinit unsigned short rand48_state[3] = {0, 0, 0};
// Where seed48 hands back the state it replaced.
constinit unsigned short seed48_saved[3] = {0, 0, 0};

}  // namespace

uint32_t rand48_step(unsigned short state[3]) {
    uint64_t x = uint64_t(state[0]) | uint64_t(state[1]) << 16 | uint64_t(state[2]) << 32;
    x = (rand48_multiplier * x + rand48_addend) & rand48_mask;
    state[0] = static_cast<unsigned short>(x);
    state[1] = static_cast<unsigned short>(x >> 16);
    state[2] = static_cast<unsigned short>(x >> 32);
    return static_cast<uint32_t>(x >> 16);
}

long lrand48() { return static_cast<long>(rand48_step(rand48_state) >> 1); }

long mrand48() { return static_cast<long>(static_cast<int32_t>(rand48_step(rand48_state))); }

long nrand48(unsigned short state[3]) { return static_cast<long>(rand48_step(state) >> 1); }

void srand48(long seed) {
    const auto bits = static_cast<uint32_t>(seed);
    rand48_state[0] = 0x330E;
    rand48_state[1] = static_cast<unsigned short>(bits);
    rand48_state[2] = static_cast<unsigned short>(bits >> 16);
}

unsigned short *seed48(unsigned short state[3]) {
    for (int i = 0; i < 3; ++i) seed48_saved[i] = rand48_state[i];
    for (int i = 0; i < 3; ++i) rand48_state[i] = state[i];
    return seed48_saved;
}

}  // namespace keel

KEEL_EXPORT(rand48_step)
KEEL_EXPORT(lrand48)
KEEL_EXPORT(mrand48)
KEEL_EXPORT(nrand48)
KEEL_EXPORT(srand48)
KEEL_EXPORT(seed48)
