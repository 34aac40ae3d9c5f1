/* free gives whole pages back to the kernel when at least 64 KiB of them
   come free at once, keeping the pieces around them; the munmap calls
   are matched in page_return.strace, between close(-1NN) markers. */
#include <errno.h>
#include <keel/extras.h>
#include <stdlib.h>
#include <unistd.h>

#include "check.h"
#include "heap_walk.h"

static void check_heap(void) {
    const char *fault = heap_invariant_fault();
    CHECK_STR(fault == NULL ? "ok" : fault, "ok");
}

static void marker(int n) { close(-100 - n); }

/* The only allocation of a fresh arena: its release frees the whole
   arena, which goes back to the kernel in one piece. */
static void whole_arena(unsigned request, unsigned arena) {
    check_case("whole arena returned");
    heap_drain();
    char *p = malloc(request);
    HEAP_KEEP(p);
    struct heap_block *b = heap_block_of(p);
    CHECK_UINT(heap_address(b) & 4095, 0);
    CHECK(heap_mapped(b, arena));
    free(p);
    CHECK_PTR(heap_find(b), NULL);
    CHECK_PTR(heap_find((char *)b + arena - 1), NULL);
    CHECK(!heap_mapped(b, 1));
    CHECK(!heap_mapped((char *)b + arena - 1, 1));
    check_heap();
}

/* Builds a free region R that crosses from a lower arena B into the
   upper arena A above it (qemu and Linux map new arenas directly below
   the last one):
       B: [ y (y_size) | R ...      ][ A: ... R (x_size) | guard | rest ]
   then frees a small block z cut from R's start, so that free sees all
   of R at once. */
struct region_row {
    unsigned y_size, x_size;     /* sizes of y and of R's part in A */
    unsigned head, tail, middle; /* expected pieces; middle 0: none returned */
};

static void region(int n, const struct region_row *row) {
    check_case("page return of a region across two arenas");
    heap_drain();
    char *x = malloc(row->x_size - 16);
    char *guard = malloc(100);
    HEAP_KEEP(guard);
    struct heap_block *upper = heap_block_of(x);
    free(x);
    char *y = malloc(row->y_size - 16);
    HEAP_KEEP(y);
    struct heap_block *lower = heap_block_of(y);
    CHECK_PTR(heap_address(lower) + 131072, heap_address(upper));
    if (heap_address(lower) + 131072 != heap_address(upper)) return;
    unsigned r_size = 131072 - row->y_size + row->x_size;
    struct heap_block *r = lower->next;
    CHECK_UINT(r->size, r_size);

    char *z = malloc(16);
    HEAP_KEEP(z);
    CHECK_PTR(heap_block_of(z), r);
    marker(n);
    free(z);

    char *start = (char *)r;
    if (row->middle == 0) {
        CHECK_UINT(r->kind, BLOCK_FREE);
        CHECK_UINT(r->size, r_size);
        CHECK_PTR(r->next, heap_block_of(guard));
        CHECK(heap_mapped(start, r_size));
        check_heap();
        return;
    }
    CHECK_UINT(row->head + row->middle + row->tail, r_size);
    char *hole = start + row->head;
    CHECK(!heap_mapped(hole, 1));
    CHECK(!heap_mapped(hole + row->middle - 1, 1));
    CHECK_PTR(heap_find(hole), NULL);
    CHECK_PTR(heap_find(hole + row->middle - 1), NULL);
    struct heap_block *after = heap_block_of(guard);
    if (row->tail != 0) {
        struct heap_block *t = (struct heap_block *)(hole + row->middle);
        CHECK(heap_mapped(t, row->tail));
        CHECK_UINT(t->kind, BLOCK_FREE);
        CHECK_UINT(t->size, row->tail);
        CHECK_PTR(t->next, after);
        CHECK(heap_on_free_list(t));
        after = t;
    }
    if (row->head != 0) {
        CHECK(heap_mapped(start, row->head));
        CHECK_UINT(r->kind, BLOCK_FREE);
        CHECK_UINT(r->size, row->head);
        CHECK_PTR(r->next, after);
        CHECK_PTR(lower->next, r);
        /* The tail piece stands directly before r on the free list. */
        if (row->tail != 0) CHECK_PTR(after->free_next, r);
    } else {
        CHECK_PTR(lower->next, after);
        CHECK(!heap_on_free_list(r) || row->tail != 0);
    }
    check_heap();
}

int main(void) {
    marker(1);
    whole_arena(100, 65536);
    marker(2);
    whole_arena(200000, 262144);

    static const struct region_row rows[] = {
        /* 16 bytes before a page boundary at both ends: each kept piece
           grows by a page, so no piece is smaller than 32 bytes. */
        {69616, 40976, 4112, 4112, 94208},
        /* 48 bytes at both ends stay 48. */
        {69584, 41008, 48, 48, 102400},
        /* exactly 16 whole pages between the pieces */
        {69584, 4144, 48, 48, 65536},
        /* page-aligned at both ends: all of it goes */
        {69632, 40960, 0, 0, 102400},
        /* page-aligned start, a tail piece takes the region's places */
        {69632, 41008, 0, 48, 102400},
    };
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++)
        region(3 + (int)i, &rows[i]);
    marker(9);
    return check_done();
}
