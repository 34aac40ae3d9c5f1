/* A long seeded run of malloc, calloc, realloc and free with sizes from
   a few bytes to over 64 KiB. Every block carries a pattern that is
   checked before it is freed and after it is moved, and both lists are
   walked after every step to check the heap's invariants. */
#include <errno.h>
#include <keel/extras.h>
#include <stdint.h>
#include <stdlib.h>

#include "check.h"
#include "heap_walk.h"

#define SLOTS 256
#define STEPS 16000

static uint32_t prng_state = 0x2545F491u;

/* xorshift32: good enough to mix the sizes and the order. */
static uint32_t prng(void) {
    uint32_t x = prng_state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return prng_state = x;
}

static struct {
    unsigned char *p;
    uint32_t n, seed;
} slot[SLOTS];

/* Mostly small requests, some medium, a few around and above 64 KiB. */
static uint32_t pick_size(void) {
    uint32_t r = prng();
    switch (r & 15) {
    case 0: return 65536 + ((r >> 4) & 131071);
    case 1: case 2: return ((r >> 4) & 65535) + 1;
    case 3: case 4: case 5: case 6: case 7: return ((r >> 4) & 4095) + 1;
    default: return ((r >> 4) & 255) + 1;
    }
}

static uint32_t pattern_word(uint32_t seed, uint32_t i) {
    return seed ^ (i * 0x9E3779B1u) ^ (i >> 7);
}

/* The pattern is a sequence of words; the last one may stick out past
   n by up to 3 bytes, which every block has room for (its usable size
   is n rounded up to 16). */
static void fill(unsigned char *p, uint32_t n, uint32_t seed) {
    uint32_t words = (n + 3) >> 2;
    uint32_t *w = (uint32_t *)p;
    for (uint32_t i = 0; i < words; i++) w[i] = pattern_word(seed, i);
}

/* Number of leading bytes (of n) that still hold the pattern. */
static uint32_t intact(const unsigned char *p, uint32_t n, uint32_t seed) {
    uint32_t words = n >> 2;
    const uint32_t *w = (const uint32_t *)p;
    for (uint32_t i = 0; i < words; i++)
        if (w[i] != pattern_word(seed, i)) return i << 2;
    uint32_t last = pattern_word(seed, words);
    for (uint32_t i = words << 2; i < n; i++)
        if (p[i] != ((const unsigned char *)&last)[i & 3]) return i;
    return n;
}

static int block_fits(const void *p, uint32_t n) {
    const struct heap_block *b = heap_block_of(p);
    return (heap_address(p) & 15) == 0 && b->kind == BLOCK_IN_USE &&
           b->size >= n + 16 && (b->size & 15) == 0;
}

static unsigned count_in_use(void) {
    unsigned n = 0;
    for (struct heap_block *b = heap_sentinel.next; b != &heap_sentinel; b = b->next)
        n += b->kind == BLOCK_IN_USE;
    return n;
}

int main(void) {
    unsigned in_use_before = count_in_use();
    unsigned failures = 0;
    check_case("soak");
    for (unsigned step = 0; step < STEPS && failures < 5; step++) {
        uint32_t r = prng();
        unsigned i = r & (SLOTS - 1);
        uint32_t action = (r >> 8) & 7;
        if (slot[i].p == NULL) {
            uint32_t n = pick_size();
            unsigned char *p = (action == 0) ? calloc(1, n) : malloc(n);
            if (!CHECK(p != NULL)) { failures++; continue; }
            if (!CHECK(block_fits(p, n))) failures++;
            if (action == 0) {
                uint32_t z = 0;
                while (z < n && p[z] == 0) z++;
                if (!CHECK_UINT(z, n)) failures++;
            }
            slot[i].p = p;
            slot[i].n = n;
            slot[i].seed = prng();
            fill(p, n, slot[i].seed);
        } else if (action < 4) {
            if (!CHECK_UINT(intact(slot[i].p, slot[i].n, slot[i].seed), slot[i].n))
                failures++;
            free(slot[i].p);
            slot[i].p = NULL;
        } else {
            /* Grow or shrink; a quarter of the time close to the old size. */
            uint32_t n = (action == 7) ? slot[i].n + (prng() & 63) + 1 : pick_size();
            unsigned char *p = realloc(slot[i].p, n);
            if (!CHECK(p != NULL)) { failures++; continue; }
            if (!CHECK(block_fits(p, n))) failures++;
            uint32_t kept = n < slot[i].n ? n : slot[i].n;
            if (!CHECK_UINT(intact(p, kept, slot[i].seed), kept)) failures++;
            slot[i].p = p;
            slot[i].n = n;
            slot[i].seed = prng();
            fill(p, n, slot[i].seed);
        }
        const char *fault = heap_invariant_fault();
        if (fault != NULL) {
            CHECK_STR(fault, "ok");
            failures++;
        }
    }

    check_case("soak: everything freed");
    for (unsigned i = 0; i < SLOTS; i++) {
        if (slot[i].p == NULL) continue;
        CHECK_UINT(intact(slot[i].p, slot[i].n, slot[i].seed), slot[i].n);
        free(slot[i].p);
    }
    const char *fault = heap_invariant_fault();
    CHECK_STR(fault == NULL ? "ok" : fault, "ok");
    CHECK_UINT(count_in_use(), in_use_before);
    /* What stays free is only pieces around returned pages and regions
       without 64 KiB of whole pages: no free block is that large. */
    for (struct heap_block *b = heap_sentinel.next; b != &heap_sentinel; b = b->next)
        if (b->kind == BLOCK_FREE && b->size >= 65536 + 2 * 4096 + 4096) {
            CHECK_UINT(b->size, 0);
            break;
        }
    return check_done();
}
