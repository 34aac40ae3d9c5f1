/* Free regions without 64 KiB of whole pages between the pieces that
   must stay stay wholly in the heap: page_keep.strace forbids any munmap
   in this run. */
#include <keel/extras.h>
#include <stdlib.h>

#include "check.h"
#include "heap_walk.h"

static void check_heap(void) {
    const char *fault = heap_invariant_fault();
    CHECK_STR(fault == NULL ? "ok" : fault, "ok");
}

/* A block with a guard above it, freed in a fresh arena: the region is
   the block alone (the arena's start lies below it, nothing free). */
static void single_block(unsigned size) {
    check_case("freed block under 64 KiB of pages");
    heap_drain();
    char *p = malloc(size - 16);
    char *guard = malloc(100);
    HEAP_KEEP(guard);
    struct heap_block *b = heap_block_of(p);
    free(p);
    CHECK_UINT(b->kind, BLOCK_FREE);
    CHECK_UINT(b->size, size);
    CHECK_PTR(b->next, heap_block_of(guard));
    CHECK(heap_mapped(b, size));
    check_heap();
}

/* A free region crossing from a lower arena into the one above it, as
   in page_return.c: y | R in the lower arena, R's x_size bytes and a
   guard in the upper one. */
static void region(unsigned y_size, unsigned x_size) {
    check_case("region across two arenas kept");
    heap_drain();
    char *x = malloc(x_size - 16);
    char *guard = malloc(100);
    HEAP_KEEP(guard);
    struct heap_block *upper = heap_block_of(x);
    free(x);
    char *y = malloc(y_size - 16);
    HEAP_KEEP(y);
    struct heap_block *lower = heap_block_of(y);
    CHECK_PTR(heap_address(lower) + 131072, heap_address(upper));
    if (heap_address(lower) + 131072 != heap_address(upper)) return;
    unsigned r_size = 131072 - y_size + x_size;
    struct heap_block *r = lower->next;
    char *z = malloc(16);
    HEAP_KEEP(z);
    CHECK_PTR(heap_block_of(z), r);
    free(z);
    CHECK_UINT(r->kind, BLOCK_FREE);
    CHECK_UINT(r->size, r_size);
    CHECK_PTR(r->next, heap_block_of(guard));
    CHECK(heap_mapped(r, r_size));
    check_heap();
}

int main(void) {
    /* 60016 bytes from a page boundary: 14 whole pages and a tail */
    single_block(60016);

    /* 48-byte head and tail around only 15 whole pages */
    region(69584, 48);
    /* 17 whole pages, but 16-byte slivers at both ends make each kept
       piece a page larger, leaving 15 */
    region(69616, 8208);
    return check_done();
}
