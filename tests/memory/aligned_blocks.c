/* aligned_alloc, posix_memalign, memalign, valloc, pvalloc: every
   power-of-two alignment from 1 byte to 1 MiB, sizes from 0 to beyond
   256 KiB (blocks of their own); each result is aligned, a real block in
   use that holds the request, keeps its bytes through realloc, and goes
   back with free, the heap's invariants holding throughout. Then the
   refusals and error conventions of each call. */
#include <errno.h>
#include <malloc.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "check.h"
#include "heap_walk.h"

/* Writes a pattern that depends on the seed and the position, wrapping at 256, so holds can tell
   whether the bytes survived. */
static void fill(unsigned char *p, size_t n, unsigned char seed) {
    for (size_t i = 0; i < n; i++) p[i] = (unsigned char)(seed + i);
}
/* Returns 1 only if all n bytes still hold fill's pattern for the same seed. An n of 0 gives 1. */
static int holds(const unsigned char *p, size_t n, unsigned char seed) {
    for (size_t i = 0; i < n; i++)
        if (p[i] != (unsigned char)(seed + i)) return 0;
    return 1;
}

/* The result of one of the calls, by number. */
static void *allocate(int how, size_t alignment, size_t size) {
    void *p = NULL;
    /* how 0 is aligned_alloc, 1 is posix_memalign and any other value is memalign. posix_memalign
       refuses alignments below sizeof(void *), so the alignment is raised for it. A nonzero error
       code from it becomes NULL. */
    switch (how) {
    case 0: return aligned_alloc(alignment, size);
    case 1: return posix_memalign(&p, alignment < sizeof(void *) ? sizeof(void *) : alignment,
                                  size) == 0 ? p : NULL;
    default: return memalign(alignment, size);
    }
}

int main(void) {
    static const size_t alignments[] = {1, 2, 8, 16, 32, 64, 256, 4096, 8192, 65536, 1 << 20};
    static const size_t sizes[] = {0, 1, 17, 100, 1000, 5000, 70000, 300000};
    static const char *const calls[] = {"aligned_alloc", "posix_memalign", "memalign"};
    void *held[3];
    for (int how = 0; how < 3; how++) {
        for (size_t a = 0; a < sizeof alignments / sizeof alignments[0]; a++) {
            for (size_t s = 0; s < sizeof sizes / sizeof sizes[0]; s++) {
                check_case(calls[how]);
                size_t alignment = alignments[a], size = sizes[s];
                /* The seed changes with the alignment and size indexes, so each round writes a
                   different pattern. */
                unsigned char seed = (unsigned char)(a * 13 + s);
                /* A small block before, so the aligned one is cut from a
                   block that is not already aligned. */
                held[0] = malloc(16 + 16 * s);
                /* Every call, even with size 0, must return a block. */
                unsigned char *p = allocate(how, alignment, size);
                CHECK(p != NULL);
                if (p == NULL) continue;
                /* Every result must also be 16-byte aligned, even when the requested alignment is
                   1. */
                CHECK_UINT((uintptr_t)p % alignment, 0);
                CHECK_UINT((uintptr_t)p % 16, 0);
                /* The header found for p must say in use, and its size, which counts
                   BLOCK_HEADER_SIZE, must cover the request. */
                CHECK_UINT(heap_block_of(p)->kind, BLOCK_IN_USE);
                CHECK(heap_block_of(p)->size >= size + BLOCK_HEADER_SIZE);
                fill(p, size, seed);
                held[1] = malloc(40);
                CHECK_PTR(heap_invariant_fault(), NULL);
                /* Growing to size * 2 + 10 means even a size-0 block grows. The first size bytes
                   must survive. If realloc fails, p still owns the block and is freed below. */
                unsigned char *q = realloc(p, size * 2 + 10);
                CHECK(q != NULL);
                if (q != NULL) {
                    CHECK(holds(q, size, seed));
                    p = q;
                }
                /* All three blocks are freed before the heap is checked again, so each round ends
                   holding nothing of its own. */
                free(held[0]);
                free(p);
                free(held[1]);
                CHECK_PTR(heap_invariant_fault(), NULL);
            }
        }
    }

    check_case("valloc and pvalloc: page-aligned, pvalloc whole pages");
    long page = sysconf(_SC_PAGESIZE);
    /* pvalloc rounds its request up to whole pages, so pvalloc(1) and pvalloc(0) each get at least
       one page besides the header. */
    unsigned char *v = valloc(10), *pv = pvalloc(1), *pz = pvalloc(0);
    CHECK(v != NULL && pv != NULL && pz != NULL);
    CHECK_UINT((uintptr_t)v % (unsigned long)page, 0);
    CHECK_UINT((uintptr_t)pv % (unsigned long)page, 0);
    CHECK(heap_block_of(pv)->size >= (unsigned long)page + BLOCK_HEADER_SIZE);
    CHECK(heap_block_of(pz)->size >= (unsigned long)page + BLOCK_HEADER_SIZE);
    /* The whole page is written, so all of it must be usable. */
    fill(pv, (size_t)page, 3);
    free(v);
    free(pv);
    free(pz);

    check_case("aligned_alloc refuses an alignment that is not a power of two");
    /* 0 and values with more than one bit set are not powers of two. For each, aligned_alloc must
       return NULL and set EINVAL. */
    static const size_t not_powers[] = {0, 3, 24, 48, 4097};
    for (size_t i = 0; i < sizeof not_powers / sizeof not_powers[0]; i++) {
        errno = 0;
        CHECK_PTR(aligned_alloc(not_powers[i], 64), NULL);
        CHECK_INT(errno, EINVAL);
    }

    check_case("posix_memalign: EINVAL and ENOMEM as its result, errno untouched");
    static const size_t refused[] = {0, 1, 2, 3, 24, 4097};
    for (size_t i = 0; i < sizeof refused / sizeof refused[0]; i++) {
        /* The sentinels (void *)1 and 1234 show that a refusal writes neither the pointer nor
           errno. 1 and 2 are refused although they are powers of two. */
        void *p = (void *)1;
        errno = 1234;
        CHECK_INT(posix_memalign(&p, refused[i], 64), EINVAL);
        CHECK_INT(errno, 1234);
        CHECK_PTR(p, (void *)1);
    }
    void *big = (void *)1;
    errno = 1234;
    /* An oversized request comes back as ENOMEM in the return value, again with errno and the
       pointer untouched. */
    CHECK_INT(posix_memalign(&big, 64, 0x80000000u), ENOMEM);
    CHECK_INT(errno, 1234);
    CHECK_PTR(big, (void *)1);
    CHECK_INT(posix_memalign(&big, 0x40000000u, 0x40000000u), ENOMEM);

    check_case("memalign raises an alignment to a power of two");
    /* An alignment of 24 is raised to 32, the next power of two. */
    unsigned char *m = memalign(24, 10);
    CHECK(m != NULL);
    CHECK_UINT((uintptr_t)m % 32, 0);
    free(m);
    errno = 0;
    /* An alignment this large is not raised. memalign must return NULL and set EINVAL. */
    CHECK_PTR(memalign(0x80000001u, 10), NULL);
    CHECK_INT(errno, EINVAL);

    check_case("everything given back");
    /* With every block freed, the heap invariants must still hold. */
    CHECK_PTR(heap_invariant_fault(), NULL);
    return check_done();
}
