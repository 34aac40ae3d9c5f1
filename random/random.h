// Random numbers as seen from keel's own code: the 48-bit generators, the
// additive-feedback generator behind random() and rand(), the ChaCha20
// block function behind arc4random, and the kernel's random bytes with
// their early-boot fallback (temporary names use those).
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <sys/types.h>

namespace keel {

// One step of the 48-bit generator on state (three 16-bit words, least
// significant first); returns bits 47..16 of the new state.
uint32_t rand48_step(unsigned short state[3]);
long lrand48();
long mrand48();
long nrand48(unsigned short state[3]);
void srand48(long seed);
unsigned short *seed48(unsigned short state[3]);

long random();
void srandom(unsigned seed);
char *initstate(unsigned seed, char *state, size_t size);
char *setstate(char *state);
int rand_r(unsigned *seed);

// ChaCha20 as RFC 8439 defines it: key (8 words), block counter, nonce
// (3 words); out receives the 64-byte keystream block.
struct chacha20_key {
    uint32_t key[8];
    uint32_t nonce[3];
};
void chacha20_block(const chacha20_key &key, uint32_t counter, unsigned char out[64]);

uint32_t arc4random();
void arc4random_buf(void *buffer, size_t n);
uint32_t arc4random_uniform(uint32_t bound);

int getentropy(void *buffer, size_t n);
// Up to n bytes from getrandom with flags, retried after EINTR; the count
// delivered before any other failure (errno then says why).
size_t kernel_random_bytes(void *buffer, size_t n, unsigned flags);
// n unpredictable bytes without ever blocking: the kernel's when it has
// them ready, else the start-up AT_RANDOM bytes stirred with the time, the
// pid and a counter. For names (temporary files), not for keys.
void name_random_bytes(void *buffer, size_t n);

}  // namespace keel
