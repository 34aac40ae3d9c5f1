// The ChaCha20 block function (RFC 8439): a 4×4 matrix of 32-bit words
// (four constants, the 256-bit key, a block counter and a 96-bit nonce)
// through 20 rounds of add-rotate-xor quarter rounds, then added to its
// starting value word by word. One call makes one 64-byte keystream
// block; it takes no memory beyond two 64-byte arrays on the stack and
// runs in constant time (no table, no data-dependent branch).
#include "random/random.h"

namespace keel {
namespace {

inline uint32_t rotate_left(uint32_t v, int n) { return v << n | v >> (32 - n); }

inline void quarter_round(uint32_t x[16], int a, int b, int c, int d) {
    x[a] += x[b]; x[d] = rotate_left(x[d] ^ x[a], 16);
    x[c] += x[d]; x[b] = rotate_left(x[b] ^ x[c], 12);
    x[a] += x[b]; x[d] = rotate_left(x[d] ^ x[a], 8);
    x[c] += x[d]; x[b] = rotate_left(x[b] ^ x[c], 7);
}

}  // namespace

void chacha20_block(const chacha20_key &key, uint32_t counter, unsigned char out[64]) {
    // "expand 32-byte k" as four little-endian words.
    uint32_t start[16] = {0x61707865, 0x3320646e, 0x79622d32, 0x6b206574};
    for (int i = 0; i < 8; ++i) start[4 + i] = key.key[i];
    start[12] = counter;
    for (int i = 0; i < 3; ++i) start[13 + i] = key.nonce[i];

    uint32_t x[16];
    for (int i = 0; i < 16; ++i) x[i] = start[i];
    for (int round = 0; round < 10; ++round) {
        // A column round, then a diagonal round.
        quarter_round(x, 0, 4, 8, 12);
        quarter_round(x, 1, 5, 9, 13);
        quarter_round(x, 2, 6, 10, 14);
        quarter_round(x, 3, 7, 11, 15);
        quarter_round(x, 0, 5, 10, 15);
        quarter_round(x, 1, 6, 11, 12);
        quarter_round(x, 2, 7, 8, 13);
        quarter_round(x, 3, 4, 9, 14);
    }
    for (int i = 0; i < 16; ++i) {
        uint32_t v = x[i] + start[i];
        out[4 * i] = static_cast<unsigned char>(v);
        out[4 * i + 1] = static_cast<unsigned char>(v >> 8);
        out[4 * i + 2] = static_cast<unsigned char>(v >> 16);
        out[4 * i + 3] = static_cast<unsigned char>(v >> 24);
    }
}

}  // namespace keel
