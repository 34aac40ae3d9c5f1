/* Helpers for the heap tests: look at blocks through the header before a
   pointer, empty the free list so that the next request maps a fresh
   arena, check the heap's invariants by walking both lists from
   heap_sentinel, and ask the kernel whether pages are still mapped. */
#ifndef KEEL_TEST_HEAP_WALK_H
#define KEEL_TEST_HEAP_WALK_H

#include <errno.h>
#include <keel/extras.h>
#include <stdlib.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

/* These tests look at heap memory around and after the pointers they
   hold, which the compiler's view of malloc and free calls out of bounds
   or used after free. */
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wuse-after-free"

/* Keeps the compiler from dropping a malloc/free pair, or stores into a
   block about to be freed, that it can see. */
#define HEAP_KEEP(p) __asm__ volatile("" ::"r"(p) : "memory")

static struct heap_block *heap_block_of(const void *p) {
    return (struct heap_block *)((char *)p - BLOCK_HEADER_SIZE);
}

static unsigned long heap_address(const void *p) { return (unsigned long)p; }

/* Hands out every free block whole, front of the free list first, so
   that the heap has no free space left. The blocks stay allocated. */
static void heap_drain(void) {
    while (heap_sentinel.free_next != &heap_sentinel) {
        void *p = malloc(heap_sentinel.free_next->size - BLOCK_HEADER_SIZE);
        HEAP_KEEP(p);
        if (p == NULL) break;
    }
}

/* 1 when every page of [p, p + length) is mapped and readable: writing
   a byte of each page into a pipe fails with EFAULT where the page is not
   mapped. (A pipe, not /dev/null: the kernel's /dev/null never reads the
   buffer, so only qemu-user would notice a missing page there.) */
static int heap_mapped(const void *p, unsigned long length) {
    static int probe[2] = {-1, -1};
    if (probe[0] < 0 && pipe(probe) != 0) return 0;
    unsigned long page = heap_address(p) & ~4095ul;
    unsigned long end = heap_address(p) + length;
    char byte;
    for (; page < end; page += 4096) {
        if (write(probe[1], (const void *)page, 1) != 1) return 0;
        (void)!read(probe[0], &byte, 1);
    }
    return 1;
}

/* The block whose memory holds p, or NULL when no block of the heap does. */
static struct heap_block *heap_find(const void *p) {
    unsigned long a = heap_address(p);
    for (struct heap_block *b = heap_sentinel.next; b != &heap_sentinel; b = b->next)
        if (a >= heap_address(b) && a - heap_address(b) < b->size) return b;
    return NULL;
}

/* The free blocks met on the address list, in address order. */
#define HEAP_WALK_MAX_FREE 8192
static struct heap_block *heap_walk_free[HEAP_WALK_MAX_FREE];

static int heap_walk_seen_free(const struct heap_block *f, unsigned long count) {
    unsigned long low = 0, high = count;
    while (low < high) {
        unsigned long mid = (low + high) >> 1;
        if (heap_address(heap_walk_free[mid]) < heap_address(f)) low = mid + 1;
        else high = mid;
    }
    return low < count && heap_walk_free[low] == f;
}

static int heap_on_free_list(const struct heap_block *wanted) {
    for (struct heap_block *f = heap_sentinel.free_next; f != &heap_sentinel;
         f = f->free_next)
        if (f == wanted) return 1;
    return 0;
}

/* Where b's memory starts for the page rules: a block of its own (more
   than 256 KiB + 16) may start inside its first page, where an aligned
   request put it; that whole page is its mapping's. */
static unsigned long heap_mapping_start(const struct heap_block *b) {
    return b->size > 262160 ? heap_address(b) & ~4095ul : heap_address(b);
}

/* Walks both lists and returns NULL when every invariant holds, or a
   text naming the first one broken; 'limit' bounds the walk against a
   broken cycle. */
static const char *heap_invariant_fault(void) {
    const unsigned long limit = 1ul << 20;
    unsigned long blocks = 0, free_blocks = 0, steps = 0;
    struct heap_block *last = &heap_sentinel;
    if (heap_sentinel.kind != BLOCK_SENTINEL || heap_sentinel.size != 0)
        return "sentinel changed";
    for (struct heap_block *b = heap_sentinel.next; b != &heap_sentinel; b = b->next) {
        if (++blocks > limit) return "address list does not come back to the sentinel";
        if (b->prev != last) return "prev does not mirror next";
        if (heap_address(b) & 15) return "block not on a 16-byte boundary";
        if (b->size & 15) return "block size not a multiple of 16";
        if (b->size < 32) return "block smaller than 32 bytes";
        if (b->kind != BLOCK_IN_USE && b->kind != BLOCK_FREE) return "bad kind";
        if (last == &heap_sentinel && (heap_mapping_start(b) & 4095) != 0)
            return "lowest block not on a page boundary";
        if (last != &heap_sentinel) {
            if (heap_address(last) >= heap_address(b)) return "address list not ascending";
            if (heap_address(last) + last->size > heap_address(b))
                return "blocks overlap";
            /* Within one run of touching mappings the blocks tile the
               memory; mappings begin and end on page boundaries, so a
               gap may only lie between whole pages. */
            if (heap_address(last) + last->size != heap_address(b) &&
                (((heap_address(last) + last->size) & 4095) != 0 ||
                 (heap_mapping_start(b) & 4095) != 0 ||
                 heap_address(last) + last->size > heap_mapping_start(b)))
                return "gap between blocks inside a page";
            if (last->kind == BLOCK_FREE && b->kind == BLOCK_FREE &&
                heap_address(last) + last->size == heap_address(b))
                return "two free blocks touch";
        }
        if (b->kind == BLOCK_FREE) {
            if (free_blocks == HEAP_WALK_MAX_FREE) return "too many free blocks to check";
            heap_walk_free[free_blocks++] = b;
        }
        last = b;
    }
    if (heap_sentinel.prev != last) return "sentinel prev is not the highest block";
    if (last != &heap_sentinel && ((heap_address(last) + last->size) & 4095) != 0)
        return "highest block does not end on a page boundary";
    last = &heap_sentinel;
    for (struct heap_block *f = heap_sentinel.free_next; f != &heap_sentinel;
         f = f->free_next) {
        if (++steps > free_blocks) return "free list longer than the free blocks";
        if (f->free_prev != last) return "free_prev does not mirror free_next";
        if (f->kind != BLOCK_FREE) return "block on the free list is not free";
        /* With consistent links and the same count, every free block of
           the address list is then on the free list exactly once. */
        if (!heap_walk_seen_free(f, free_blocks))
            return "free list holds a block that is not on the address list";
        last = f;
    }
    if (steps != free_blocks) return "free list shorter than the free blocks";
    if (heap_sentinel.free_prev != last) return "sentinel free_prev is not the last";
    return NULL;
}

#endif
