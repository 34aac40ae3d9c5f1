// The portable random-number code on the host: ChaCha20 against the test
// vector of RFC 8439 (section 2.3.2), and random/srandom/initstate/
// setstate, rand/srand and rand_r against the host's glibc for every
// state size kind and interleaved states. Seeds stay below 2^31, where
// glibc's x86-64 sequences equal its 32-bit ARM ones (keel follows the
// latter above). Prints "N passed, N failed".
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "check_count.h"
#include "random/random.h"

namespace {

void check_chacha20() {
    // Key 00 01 .. 1f, nonce 00 00 00 09 00 00 00 4a 00 00 00 00, block 1.
    keel::chacha20_key key{};
    for (int i = 0; i < 8; ++i) {
        uint32_t b = 4 * static_cast<uint32_t>(i);
        key.key[i] = b | (b + 1) << 8 | (b + 2) << 16 | (b + 3) << 24;
    }
    key.nonce[0] = 0x09000000;
    key.nonce[1] = 0x4a000000;
    key.nonce[2] = 0;
    static const unsigned char expected[64] = {
        0x10, 0xf1, 0xe7, 0xe4, 0xd1, 0x3b, 0x59, 0x15, 0x50, 0x0f, 0xdd, 0x1f, 0xa3, 0x20, 0x71, 0xc4,
        0xc7, 0xd1, 0xf4, 0xc7, 0x33, 0xc0, 0x68, 0x03, 0x04, 0x22, 0xaa, 0x9a, 0xc3, 0xd4, 0x6c, 0x4e,
        0xd2, 0x82, 0x64, 0x46, 0x07, 0x9f, 0xaa, 0x09, 0x14, 0xc2, 0xd7, 0x05, 0xd9, 0x8b, 0x02, 0xa2,
        0xb5, 0x12, 0x9c, 0xd1, 0xde, 0x16, 0x4e, 0xb9, 0xcb, 0xd0, 0x83, 0xe8, 0xa2, 0x50, 0x3c, 0x4e};
    unsigned char block[64];
    keel::chacha20_block(key, 1, block);
    check(memcmp(block, expected, 64) == 0, "ChaCha20 block: RFC 8439 2.3.2");
}

// Each kind's state size, its edges, and sizes in between.
const size_t state_sizes[] = {8, 9, 31, 32, 33, 63, 64, 100, 127, 128, 200, 255, 256, 257, 1000};
const unsigned seeds[] = {0, 1, 2, 42, 12345, 0x7fffffff, 1804289383};

void check_random_against_host() {
    for (size_t size : state_sizes) {
        for (unsigned seed : seeds) {
            alignas(4) char mine[1000], theirs[1000];
            memset(mine, 0x55, sizeof mine);
            memset(theirs, 0x55, sizeof theirs);
            char *old_mine = keel::initstate(seed, mine, size);
            char *old_theirs = ::initstate(seed, theirs, size);
            check(old_mine != nullptr && old_theirs != nullptr, "initstate accepts the size", size);
            bool same = true;
            for (int i = 0; i < 2000 && same; ++i) same = keel::random() == ::random();
            check(same, "initstate sequence against host", size * 1000 + seed);
            keel::srandom(seed + 7);
            ::srandom(seed + 7);
            same = true;
            for (int i = 0; i < 500 && same; ++i) same = keel::random() == ::random();
            check(same, "srandom sequence against host", size * 1000 + seed);
            keel::setstate(old_mine);
            ::setstate(old_theirs);
        }
    }

    // Two states taken up in turn continue where each one stopped.
    alignas(4) char a_mine[128], a_theirs[128], b_mine[32], b_theirs[32];
    char *default_mine = keel::initstate(3, a_mine, sizeof a_mine);
    char *default_theirs = ::initstate(3, a_theirs, sizeof a_theirs);
    keel::initstate(4, b_mine, sizeof b_mine);
    ::initstate(4, b_theirs, sizeof b_theirs);
    bool same = true;
    for (int turn = 0; turn < 50 && same; ++turn) {
        keel::setstate(turn % 2 ? a_mine : b_mine);
        ::setstate(turn % 2 ? a_theirs : b_theirs);
        for (int i = 0; i < 1 + turn % 7 && same; ++i) same = keel::random() == ::random();
    }
    check(same, "interleaved states against host");
    keel::setstate(default_mine);
    ::setstate(default_theirs);

    char tiny[7];
    errno = 0;
    check(keel::initstate(1, tiny, sizeof tiny) == nullptr && errno == EINVAL,
          "initstate refuses fewer than 8 bytes");

    // keel's rand and srand are random and srandom under second names.
    for (unsigned seed : seeds) {
        keel::srandom(seed);
        ::srand(seed);
        same = true;
        for (int i = 0; i < 1000 && same; ++i) same = keel::random() == ::rand();
        check(same, "rand after srand against host", seed);
    }

    static const unsigned rand_r_seeds[] = {0, 1, 42, 0x80000000u, 0xffffffffu};
    for (unsigned seed : rand_r_seeds) {
        unsigned mine_seed = seed, theirs_seed = seed;
        same = true;
        for (int i = 0; i < 1000 && same; ++i)
            same = keel::rand_r(&mine_seed) == ::rand_r(&theirs_seed) && mine_seed == theirs_seed;
        check(same, "rand_r against host", seed);
    }
}

}  // namespace

int main() {
    check_chacha20();
    check_random_against_host();
    printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
