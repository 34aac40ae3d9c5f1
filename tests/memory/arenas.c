/* How much the heap maps when no free block fits: the request's block
   size rounded up to 64 KiB, handed out from the arena's start, with
   the rest split off only when at least 32 bytes remain. arenas.strace
   matches the mapping lengths between close(-2NN) markers. */
#include <keel/extras.h>
#include <stdlib.h>
#include <unistd.h>

#include "check.h"
#include "heap_walk.h"

int main(void) {
    static const struct { unsigned n, block, rest; } rows[] = {
        {100, 128, 65408},
        {65520, 65536, 0},    /* exactly one arena */
        {65504, 65536, 0},    /* 65520 needed; the 16 left are not split off */
        {65521, 65552, 65520},/* 65552 needed: two granules */
        {200000, 200016, 62128},
    };
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        check_case("arena for a request with nothing free");
        heap_drain();
        close(-201 - (int)i);
        char *p = malloc(rows[i].n);
        HEAP_KEEP(p);
        CHECK(p != NULL);
        if (p == NULL) continue;
        struct heap_block *b = heap_block_of(p);
        CHECK_UINT(heap_address(b) & 4095, 0);
        CHECK_UINT(b->kind, BLOCK_IN_USE);
        CHECK_UINT(b->size, rows[i].block);
        struct heap_block *next = b->next;
        if (rows[i].rest != 0) {
            CHECK_PTR(next, (char *)b + rows[i].block);
            CHECK_UINT(next->kind, BLOCK_FREE);
            CHECK_UINT(next->size, rows[i].rest);
            CHECK_PTR(heap_sentinel.free_next, next);
            CHECK_PTR(next->free_next, &heap_sentinel);
        } else {
            CHECK_PTR(heap_sentinel.free_next, &heap_sentinel);
        }
        const char *fault = heap_invariant_fault();
        CHECK_STR(fault == NULL ? "ok" : fault, "ok");
    }
    close(-209);
    return check_done();
}
