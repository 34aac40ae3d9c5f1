/* A long-running program's heap: many rounds of malloc, realloc and free
   with sizes up to 3 MiB, then everything freed. Afterwards as many 64 MiB
   blocks must be obtainable as at the start: freed memory has gone back
   to the kernel instead of staying scattered over the address space.
   Every live block carries a sparse pattern checked before each free and
   move. long_run.sh also reads the system-call trace: after everything is
   freed (the close(-301) marker), the heap holds no more than one 64 KiB
   arena. */
#include <keel/extras.h>
#include <stdint.h>
#include <stdlib.h>
#include <unistd.h>

#include "check.h"
#include "heap_walk.h"

#define SLOTS 64
/* 20000 rounds already leave a heap that keeps memory scattered unable
   to give a third of the 64 MiB blocks back; build with -DROUNDS=100000
   for the long version. */
#ifndef ROUNDS
#define ROUNDS 20000
#endif
#define BIG (64u << 20)
#define MAX_BIG 96

static uint32_t prng_state = 0x9E3779B9u;

static uint32_t prng(void) {
    uint32_t x = prng_state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return prng_state = x;
}

/* Mostly small, some around the arena size, one in sixteen up to 3 MiB. */
static uint32_t pick_size(void) {
    uint32_t r = prng();
    switch (r & 15) {
    case 0: return (r >> 4) % (3u << 20) + 1;
    case 1: case 2: return (r >> 4) % (320u << 10) + 1;
    case 3: case 4: case 5: case 6: return ((r >> 4) & 4095) + 1;
    default: return ((r >> 4) & 255) + 1;
    }
}

static struct {
    uint32_t *p;
    uint32_t n, seed;
} slot[SLOTS];

/* About 64 words spread over the block, and its last word: enough to see
   a block overlapped or moved wrongly without touching every page. */
static uint32_t stride_words(uint32_t n) {
    uint32_t s = n / 64 / 4;
    return s == 0 ? 1 : s;
}

static uint32_t pattern(uint32_t seed, uint32_t i) { return seed ^ (i * 0x9E3779B1u); }

static void fill(uint32_t *p, uint32_t n, uint32_t seed) {
    uint32_t words = n / 4, step = stride_words(n);
    for (uint32_t i = 0; i < words; i += step) p[i] = pattern(seed, i);
    if (words != 0) p[words - 1] = pattern(seed, words - 1);
}

/* Whether the first n bytes of a block filled for its size 'filled' hold
   the pattern. */
static int intact(const uint32_t *p, uint32_t filled, uint32_t n, uint32_t seed) {
    uint32_t words = n / 4, step = stride_words(filled);
    for (uint32_t i = 0; i < words; i += step)
        if (p[i] != pattern(seed, i)) return 0;
    if (n == filled && words != 0 && p[words - 1] != pattern(seed, words - 1)) return 0;
    return 1;
}

/* How many 64 MiB blocks the heap can hand out at once. */
static unsigned big_blocks(void) {
    static void *held[MAX_BIG];
    unsigned count = 0;
    while (count < MAX_BIG && (held[count] = malloc(BIG)) != NULL) count++;
    for (unsigned i = 0; i < count; i++) free(held[i]);
    return count;
}

int main(void) {
    unsigned before = big_blocks();
    check_case("64 MiB blocks at the start");
    CHECK(before > 4);

    unsigned failures = 0;
    check_case("long run");
    for (unsigned round = 0; round < ROUNDS && failures < 5; round++) {
        uint32_t r = prng();
        unsigned i = r % SLOTS;
        if (slot[i].p == NULL) {
            uint32_t n = pick_size();
            slot[i].p = malloc(n);
            if (!CHECK(slot[i].p != NULL)) { failures++; continue; }
            slot[i].n = n;
            slot[i].seed = prng();
            fill(slot[i].p, n, slot[i].seed);
        } else if ((r >> 8) % 8 == 0) {
            uint32_t n = pick_size();
            uint32_t *p = realloc(slot[i].p, n);
            if (!CHECK(p != NULL)) { failures++; continue; }
            uint32_t kept = n < slot[i].n ? n : slot[i].n;
            if (!CHECK(intact(p, slot[i].n, kept, slot[i].seed))) failures++;
            slot[i].p = p;
            slot[i].n = n;
            slot[i].seed = prng();
            fill(p, n, slot[i].seed);
        } else {
            if (!CHECK(intact(slot[i].p, slot[i].n, slot[i].n, slot[i].seed))) failures++;
            free(slot[i].p);
            slot[i].p = NULL;
        }
    }
    const char *fault = heap_invariant_fault();
    CHECK_STR(fault == NULL ? "ok" : fault, "ok");

    check_case("long run: everything freed");
    for (unsigned i = 0; i < SLOTS; i++) {
        if (slot[i].p == NULL) continue;
        CHECK(intact(slot[i].p, slot[i].n, slot[i].n, slot[i].seed));
        free(slot[i].p);
    }
    fault = heap_invariant_fault();
    CHECK_STR(fault == NULL ? "ok" : fault, "ok");
    close(-301);

    check_case("64 MiB blocks at the end");
    CHECK_UINT(big_blocks(), before);
    return check_done();
}
