/* What goes back to the kernel beyond whole pages: a block above 256 KiB
   lives in a mapping of its own that free unmaps and realloc resizes with
   mremap; a run of heap memory whose blocks are all free is unmapped
   whole, however small, so the pieces kept around returned pages leave
   with the rest of their run. own_mappings.strace matches the calls
   between close(-4NN) markers. */
#include <keel/extras.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include "check.h"
#include "heap_walk.h"

static void check_heap(void) {
    const char *fault = heap_invariant_fault();
    CHECK_STR(fault == NULL ? "ok" : fault, "ok");
}

static void marker(int n) { close(-400 - n); }

/* Requests on both sides of the limit: the largest shared block size is
   262144 (plus a 16-byte rest it may carry). */
static void limit(void) {
    static const struct { unsigned n, size, own; } rows[] = {
        {262128, 262144, 0},  /* block size 262144: still shared */
        {262129, 266240, 1},  /* 262160: whole pages of its own */
        {300000, 303104, 1},
    };
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        check_case("block of its own above 256 KiB");
        heap_drain();
        marker(1 + (int)i);
        char *p = malloc(rows[i].n);
        CHECK(p != NULL);
        if (p == NULL) continue;
        struct heap_block *b = heap_block_of(p);
        CHECK_UINT(b->kind, BLOCK_IN_USE);
        CHECK_UINT(b->size, rows[i].size);
        CHECK_UINT(heap_address(b) & 4095, 0);
        /* A block of its own stands alone: nothing free was split off. */
        CHECK(heap_sentinel.free_next == &heap_sentinel || !rows[i].own);
        check_heap();
        p[rows[i].n - 1] = 1;
        free(p);
        CHECK_PTR(heap_find(b), NULL);
        CHECK(!heap_mapped(b, 1));
        check_heap();
    }
}

static void fill(unsigned char *p, unsigned n) {
    for (unsigned i = 0; i < n; i += 997) p[i] = (unsigned char)(i / 997 + 1);
    p[n - 1] = 0x5a;
}

static int holds(const unsigned char *p, unsigned n, unsigned end) {
    for (unsigned i = 0; i < n; i += 997)
        if (p[i] != (unsigned char)(i / 997 + 1)) return 0;
    return end == 0 || p[end - 1] == 0x5a;
}

/* realloc of a block of its own: mremap to the pages the new size needs,
   contents kept; back into the shared heap once small enough. */
static void resizing(void) {
    check_case("realloc of a block of its own");
    heap_drain();
    marker(4);
    unsigned char *p = malloc(300000);
    fill(p, 300000);
    unsigned char *q = realloc(p, 1000000);
    CHECK(q != NULL);
    if (q == NULL) return;
    CHECK_UINT(heap_block_of(q)->size, 1003520);
    CHECK(holds(q, 300000, 300000));
    fill(q, 1000000);
    q = realloc(q, 270000);
    CHECK_UINT(heap_block_of(q)->size, 270336);
    CHECK(holds(q, 270000, 0));
    /* the same pages: no call */
    CHECK_PTR(realloc(q, 270001), q);
    marker(5);
    unsigned char *small = realloc(q, 1000);
    CHECK(small != NULL);
    if (small == NULL) return;
    CHECK_UINT(heap_block_of(small)->size, 1040);
    CHECK(holds(small, 1000, 0));
    check_heap();
    marker(6);
    /* and from the shared heap up into a mapping of its own */
    q = realloc(small, 400000);
    CHECK_UINT(heap_block_of(q)->size, 401408);
    CHECK(holds(q, 1000, 0));
    free(q);
    check_heap();
}

/* A run of heap memory with nothing above it (a page of someone else's
   keeps the next arena from touching older ones):
       [ x (230016) | y (128) | rest ] in one 256 KiB arena
   Freeing x gives back the 56 whole pages below y, keeping a 640-byte
   piece; freeing y then leaves its run wholly free, 32 KiB, and all of it
   goes. */
static void pieces(void) {
    check_case("pieces kept around returned pages leave with their run");
    heap_drain();
    void *fence = mmap(NULL, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    CHECK(fence != MAP_FAILED);
    char *x = malloc(230000);
    char *y = malloc(100);
    HEAP_KEEP(x);
    struct heap_block *bx = heap_block_of(x), *by = heap_block_of(y);
    CHECK_PTR(by, (char *)bx + 230016);
    marker(7);
    free(x);
    CHECK(!heap_mapped(bx, 1));
    struct heap_block *piece = heap_find((char *)bx + 229376);
    CHECK(piece != NULL && piece->kind == BLOCK_FREE && piece->size == 640);
    marker(8);
    free(y);
    CHECK_PTR(heap_find(by), NULL);
    CHECK(!heap_mapped((char *)bx + 229376, 1));
    CHECK(!heap_mapped((char *)bx + 262143, 1));
    check_heap();
    munmap(fence, 4096);
}

int main(void) {
    limit();
    resizing();
    pieces();
    marker(9);
    return check_done();
}
