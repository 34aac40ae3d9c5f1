/* Block sizes, splitting, merging and the realloc/calloc rules, seen
   through the 16-byte header before each pointer and by walking the
   heap's lists. */
#include <errno.h>
#include <keel/extras.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "check.h"
#include "heap_walk.h"

static void check_heap(void) {
    const char *fault = heap_invariant_fault();
    CHECK_STR(fault == NULL ? "ok" : fault, "ok");
}

static void fill(void *p, unsigned n, unsigned char seed) {
    unsigned char *c = p;
    for (unsigned i = 0; i < n; i++) c[i] = (unsigned char)(seed + i * 7);
}

static int holds_fill(const void *p, unsigned n, unsigned char seed) {
    const unsigned char *c = p;
    for (unsigned i = 0; i < n; i++)
        if (c[i] != (unsigned char)(seed + i * 7)) return 0;
    return 1;
}

static void block_sizes(void) {
    static const struct { unsigned n, size; } rows[] = {
        {1, 32}, {15, 32}, {16, 32}, {17, 48}, {32, 48}, {33, 64},
        {100, 128}, {1000, 1024}, {4080, 4096}, {4081, 4112},
    };
    heap_drain();
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        check_case("malloc block size");
        void *p = malloc(rows[i].n);
        HEAP_KEEP(p);
        CHECK(p != NULL);
        if (p == NULL) continue;
        CHECK_UINT(heap_address(p) & 15, 0);
        CHECK_UINT(heap_block_of(p)->kind, BLOCK_IN_USE);
        CHECK_UINT(heap_block_of(p)->size, rows[i].size);
        /* The rest was split off right behind it. */
        CHECK_UINT(heap_block_of(p)->next->kind, BLOCK_FREE);
        CHECK_PTR(heap_block_of(p)->next, (char *)heap_block_of(p) + rows[i].size);
        fill(p, rows[i].n, (unsigned char)i);
    }
    check_heap();
}

/* An empty request gets a smallest block of its own: a unique pointer,
   so that null always means failure, which free takes back. errno stays
   as it was. */
static void empty_requests(void) {
    static const struct { const char *name; unsigned count, size; } rows[] = {
        {"malloc(0)", 1, 0}, {"calloc(0, 16)", 0, 16}, {"calloc(16, 0)", 16, 0},
        {"calloc(0, 0)", 0, 0},
    };
    void *held[2 * sizeof rows / sizeof rows[0]];
    unsigned count = 0;
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        for (unsigned twice = 0; twice < 2; twice++) {
            check_case(rows[i].name);
            errno = 1234;
            void *p = rows[i].count == 1 && rows[i].size == 0
                          ? malloc(0)
                          : calloc(rows[i].count, rows[i].size);
            CHECK(p != NULL);
            CHECK_INT(errno, 1234);
            if (p == NULL) continue;
            CHECK_UINT(heap_address(p) & 15, 0);
            CHECK_UINT(heap_block_of(p)->kind, BLOCK_IN_USE);
            CHECK_UINT(heap_block_of(p)->size, 32);
            for (unsigned j = 0; j < count; j++) CHECK(held[j] != p);
            held[count++] = p;
        }
    }
    check_case("empty blocks freed");
    for (unsigned j = 0; j < count; j++) {
        struct heap_block *b = heap_block_of(held[j]);
        free(held[j]);
        CHECK(heap_find(b) == NULL || heap_find(b)->kind == BLOCK_FREE);
    }
    check_heap();
}

/* A free block of c + 16 goes out whole; one of c + 32 is split. */
static void whole_or_split(void) {
    static const struct { unsigned free_size, request, taken, rest; } rows[] = {
        {48, 16, 48, 0},     /* c = 32, 16 left over: handed out whole */
        {64, 16, 32, 32},    /* 32 left over: split */
        {128, 100, 128, 0},  /* exact fit */
        {144, 100, 144, 0},
        {160, 100, 128, 32},
    };
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        check_case("take whole or split");
        heap_drain();
        void *below = malloc(16);
        void *hole = malloc(rows[i].free_size - 16);
        void *above = malloc(16);
        HEAP_KEEP(below);
        HEAP_KEEP(above);
        CHECK_UINT(heap_block_of(hole)->size, rows[i].free_size);
        free(hole);
        CHECK_UINT(heap_block_of(hole)->kind, BLOCK_FREE);
        CHECK_PTR(heap_sentinel.free_next, heap_block_of(hole));
        void *p = malloc(rows[i].request);
        HEAP_KEEP(p);
        CHECK_PTR(p, hole);
        CHECK_UINT(heap_block_of(p)->size, rows[i].taken);
        if (rows[i].rest == 0) {
            CHECK_PTR(heap_block_of(p)->next, heap_block_of(above));
        } else {
            struct heap_block *r = heap_block_of(p)->next;
            CHECK_UINT(r->kind, BLOCK_FREE);
            CHECK_UINT(r->size, rows[i].rest);
            CHECK_PTR(r->next, heap_block_of(above));
            /* The rest took the cut block's place at the front. */
            CHECK_PTR(heap_sentinel.free_next, r);
        }
        check_heap();
    }
}

static void merging(void) {
    heap_drain();
    void *p[6];
    for (int i = 0; i < 6; i++) {
        p[i] = malloc(100);
        HEAP_KEEP(p[i]);
        CHECK_UINT(heap_block_of(p[i])->size, 128);
        if (i > 0) CHECK_PTR(heap_block_of(p[i]), (char *)heap_block_of(p[i - 1]) + 128);
    }
    check_case("release, no free neighbour");
    free(p[1]);
    CHECK_UINT(heap_block_of(p[1])->kind, BLOCK_FREE);
    CHECK_UINT(heap_block_of(p[1])->size, 128);
    CHECK_PTR(heap_sentinel.free_next, heap_block_of(p[1]));
    check_heap();

    check_case("release merges downwards");
    free(p[2]);   /* absorbed by p[1], which keeps its place */
    CHECK_UINT(heap_block_of(p[1])->size, 256);
    CHECK_PTR(heap_block_of(p[1])->next, heap_block_of(p[3]));
    CHECK_PTR(heap_sentinel.free_next, heap_block_of(p[1]));
    CHECK_PTR(heap_find(p[2]), heap_block_of(p[1]));
    check_heap();

    check_case("release merges both ways");
    free(p[4]);   /* alone: pushed to the front */
    CHECK_PTR(heap_sentinel.free_next, heap_block_of(p[4]));
    free(p[3]);   /* joins p[1] below and p[4] above */
    CHECK_UINT(heap_block_of(p[1])->size, 512);
    CHECK_PTR(heap_block_of(p[1])->next, heap_block_of(p[5]));
    CHECK_PTR(heap_sentinel.free_next, heap_block_of(p[1]));
    CHECK(!heap_on_free_list(heap_block_of(p[4])));
    check_heap();

    check_case("release merges upwards");
    free(p[0]);   /* p[0] begins a fresh arena: nothing free below it */
    CHECK_UINT(heap_block_of(p[0])->kind, BLOCK_FREE);
    CHECK_UINT(heap_block_of(p[0])->size, 640);
    CHECK_PTR(heap_block_of(p[0])->next, heap_block_of(p[5]));
    CHECK_PTR(heap_sentinel.free_next, heap_block_of(p[0]));
    CHECK(!heap_on_free_list(heap_block_of(p[1])));
    check_heap();

    check_case("reuse of a merged block");
    void *q = malloc(700);   /* 720 > 640: taken from the arena's rest */
    HEAP_KEEP(q);
    CHECK(q != p[0]);
    void *r = malloc(400);   /* 416: first fit takes the merged block */
    HEAP_KEEP(r);
    CHECK_PTR(r, p[0]);
    CHECK_UINT(heap_block_of(r)->size, 416);
    CHECK_UINT(heap_block_of(r)->next->kind, BLOCK_FREE);
    CHECK_UINT(heap_block_of(r)->next->size, 224);
    check_heap();
}

/* Requests of 1 KiB and more search only the large free blocks, which
   must keep their free-list order: a block that grows large where it
   stands comes before a large block further on, and one split below
   1 KiB is passed over. */
static void large_first_fit(void) {
    check_case("large request takes the first large block");
    heap_drain();
    void *x = malloc(496), *z = malloc(1008), *guard = malloc(16);
    void *y = malloc(2032), *guard2 = malloc(16);
    HEAP_KEEP(guard);
    HEAP_KEEP(guard2);
    CHECK_PTR(heap_block_of(z), (char *)heap_block_of(x) + 512);
    CHECK_PTR(heap_block_of(y), (char *)heap_block_of(guard) + 32);
    free(y);   /* pushed to the front, 2048 bytes */
    free(x);   /* pushed before it, 512 bytes */
    free(z);   /* x grows to 1536 where it stands, before y */
    CHECK_UINT(heap_block_of(x)->size, 1536);
    CHECK_PTR(heap_sentinel.free_next, heap_block_of(x));
    check_heap();
    void *first = malloc(1200);   /* 1216: x, leaving a 320-byte rest */
    HEAP_KEEP(first);
    CHECK_PTR(first, x);
    void *second = malloc(1200);  /* the rest is too small: y */
    HEAP_KEEP(second);
    CHECK_PTR(second, y);
    check_heap();
}

/* Arenas are mapped next to each other here (qemu and Linux both place
   new anonymous mappings directly below the last one); a new arena then
   merges with a free block at the bottom of the one above it, and a
   freed block at the bottom of the upper arena merges with the free top
   of the lower one. */
static void merging_across_mappings(void) {
    check_case("new arena merges with the free block above it");
    heap_drain();
    void *x = malloc(16384 - 16);
    void *guard = malloc(100);
    HEAP_KEEP(x);
    HEAP_KEEP(guard);
    struct heap_block *upper_arena = heap_block_of(x);
    CHECK_UINT(heap_address(upper_arena) & 4095, 0);
    free(x);                        /* 16384 free at the arena start */
    CHECK_UINT(upper_arena->kind, BLOCK_FREE);
    void *y = malloc(100000 - 16);  /* fits nowhere: a 131072-byte arena */
    HEAP_KEEP(y);
    struct heap_block *lower_arena = heap_block_of(y);
    CHECK_PTR(heap_address(lower_arena) + 131072, heap_address(upper_arena));
    if (heap_address(lower_arena) + 131072 != heap_address(upper_arena)) return;
    struct heap_block *rest = lower_arena->next;
    CHECK_UINT(rest->kind, BLOCK_FREE);
    CHECK_UINT(rest->size, 131072 - 100000 + 16384);
    CHECK_PTR(rest->next, heap_block_of(guard));
    CHECK(heap_find(upper_arena) == rest);
    check_heap();

    check_case("freed block merges with the free top of the lower arena");
    /* Cut the merged block at the mapping boundary, then free the upper
       part: it joins the lower part across the boundary. */
    void *low_part = malloc(131072 - 100000 - 16);
    HEAP_KEEP(low_part);
    CHECK_PTR(heap_block_of(low_part), rest);
    CHECK_PTR(heap_block_of(low_part)->next, upper_arena);
    void *high_part = malloc(16384 - 16);
    HEAP_KEEP(high_part);
    CHECK_PTR(heap_block_of(high_part), upper_arena);
    free(low_part);
    free(high_part);
    CHECK_UINT(rest->kind, BLOCK_FREE);
    CHECK_UINT(rest->size, 131072 - 100000 + 16384);
    CHECK_PTR(rest->next, heap_block_of(guard));
    check_heap();
}

static void realloc_rules(void) {
    /* A 1024-byte block (1008 usable) asked for various rounded sizes. */
    static const struct { unsigned n, kept, new_size, copied; } rows[] = {
        {1000, 1, 1024, 1000},  /* same rounded size */
        {1008, 1, 1024, 1008},
        {240, 1, 1024, 240},    /* rounded 256 = 1024 / 4: kept */
        {224, 0, 256, 240},     /* rounded 240: moved to a 256-byte block */
        {1024, 0, 1056, 1008},  /* rounded 1040: moved, 1008 bytes copied */
        {1, 0, 48, 32},         /* rounded 32 */
    };
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        check_case("realloc of a 1024-byte block");
        heap_drain();
        void *p = malloc(1000);
        void *guard = malloc(16);
        HEAP_KEEP(guard);
        CHECK_UINT(heap_block_of(p)->size, 1024);
        fill(p, 1008, (unsigned char)(i + 1));
        /* A freed block of exactly the new size waits at the front of the
           free list, filled with 0xee: bytes past the copy stay 0xee. */
        void *spare = NULL;
        if (!rows[i].kept) {
            spare = malloc(rows[i].new_size - 16);
            void *sep = malloc(16);
            HEAP_KEEP(sep);
            for (unsigned j = 0; j < rows[i].new_size - 16; j++)
                ((unsigned char *)spare)[j] = 0xee;
            HEAP_KEEP(spare);
            free(spare);
        }
        void *q = realloc(p, rows[i].n);
        CHECK(q != NULL);
        if (q == NULL) continue;
        CHECK_INT(q == p, rows[i].kept);
        CHECK_UINT(heap_block_of(q)->size, rows[i].new_size);
        CHECK_UINT(heap_block_of(q)->kind, BLOCK_IN_USE);
        CHECK(holds_fill(q, rows[i].copied, (unsigned char)(i + 1)));
        if (!rows[i].kept) {
            CHECK_PTR(q, spare);
            unsigned usable = rows[i].new_size - 16, j = rows[i].copied;
            while (j < usable && ((unsigned char *)q)[j] == 0xee) j++;
            CHECK_UINT(j, usable);
            /* The old block is free again. */
            CHECK_UINT(heap_find(p)->kind, BLOCK_FREE);
        }
        check_heap();
    }

    check_case("realloc(NULL, n) is malloc(n)");
    void *p = realloc(NULL, 100);
    CHECK(p != NULL);
    CHECK_UINT(heap_block_of(p)->size, 128);
    CHECK_UINT(heap_block_of(p)->kind, BLOCK_IN_USE);

    check_case("realloc(p, 0) frees p");
    errno = 0;
    CHECK_PTR(realloc(p, 0), NULL);
    CHECK_UINT(heap_find(p)->kind, BLOCK_FREE);
    CHECK_INT(errno, 0);
    check_heap();
}

/* Requests whose size cannot be represented must fail, never hand out a
   block smaller than asked for. */
static void oversized_requests(void) {
    static const unsigned sizes[] = {
        0xFFFFFFE1u, 0xFFFFFFF0u, 0xFFFFFFF1u, 0xFFFFFFFFu, /* rounding wraps */
        0xFFFFFFE0u, 0xFFFF0001u,                           /* arena size wraps */
        0xC0000000u,                                        /* no room */
        /* Above PTRDIFF_MAX, where a difference of two pointers into the
           block would overflow: refused even though the address space
           may have room (qemu-user on a 64-bit host maps 2 GiB gladly). */
        0x80000000u, 0x80000001u, 0x90000000u,
    };
    for (unsigned i = 0; i < sizeof sizes / sizeof sizes[0]; i++) {
        check_case("malloc of an impossible size");
        errno = 0;
        void *p = malloc(sizes[i]);
        HEAP_KEEP(p);
        CHECK_PTR(p, NULL);
        CHECK_INT(errno, ENOMEM);
    }

    static const struct { unsigned count, size; } products[] = {
        {0x10000, 0x10000},   /* exactly 2^32: wraps to 0 */
        {0x10000, 0x10001},   /* wraps to 0x10000 */
        {3, 0x55555556},      /* wraps to 2 */
        {0xFFFFFFFFu, 2},
        {1, 0x80000000u}, {2, 0x40000000u}, {0x8000, 0x10000}, /* 2^31 */
        {3, 0x2AAAAAABu},                                      /* above it */
    };
    for (unsigned i = 0; i < sizeof products / sizeof products[0]; i++) {
        check_case("calloc whose product overflows");
        errno = 0;
        void *p = calloc(products[i].count, products[i].size);
        HEAP_KEEP(p);
        CHECK_PTR(p, NULL);
        CHECK_INT(errno, ENOMEM);
    }

    static const unsigned old_sizes[] = {16, 48, 1000};
    for (unsigned i = 0; i < sizeof old_sizes / sizeof old_sizes[0]; i++) {
        for (unsigned j = 0; j < sizeof sizes / sizeof sizes[0]; j++) {
            check_case("realloc to an impossible size keeps the block");
            void *p = malloc(old_sizes[i]);
            unsigned before = heap_block_of(p)->size;
            fill(p, old_sizes[i], 0x5a);
            errno = 0;
            CHECK_PTR(realloc(p, sizes[j]), NULL);
            CHECK_INT(errno, ENOMEM);
            CHECK_UINT(heap_block_of(p)->kind, BLOCK_IN_USE);
            CHECK_UINT(heap_block_of(p)->size, before);
            CHECK(holds_fill(p, old_sizes[i], 0x5a));
            free(p);
        }
    }
    check_heap();
}

static void calloc_zeroes(void) {
    static const struct { unsigned count, size; } rows[] = {
        {1, 1}, {3, 5}, {10, 100}, {1, 4000}, {100, 700},
    };
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        check_case("calloc zeroes what it hands out");
        /* Leave a dirty free block at the front of the free list. */
        unsigned n = rows[i].count * rows[i].size;
        void *dirty = malloc(n);
        void *guard = malloc(16);
        HEAP_KEEP(guard);
        for (unsigned j = 0; j < n; j++) ((unsigned char *)dirty)[j] = 0xa5;
        HEAP_KEEP(dirty);
        free(dirty);
        unsigned char *p = calloc(rows[i].count, rows[i].size);
        CHECK(p != NULL);
        if (p == NULL) continue;
        unsigned j = 0;
        while (j < n && p[j] == 0) j++;
        CHECK_UINT(j, n);
    }
    check_heap();
}

/* A calloc large enough for a mapping of its own gets the kernel's zero
   pages as they are: none but the header's page is written, so none but
   that one is resident until the caller touches it. */
static void calloc_fresh_pages(void) {
    enum { pages = 2048 };  /* 8 MiB */
    check_case("calloc of a mapping of its own leaves its pages untouched");
    unsigned char *p = calloc(pages, 4096);
    CHECK(p != NULL);
    if (p == NULL) return;
    struct heap_block *b = heap_block_of(p);
    static unsigned char resident[pages + 1];
    CHECK_INT(syscall(SYS_mincore, b, b->size, resident), 0);
    unsigned count = 0;
    for (unsigned i = 0; i < b->size / 4096; i++) count += resident[i] & 1;
    CHECK(count <= 1);
    CHECK(p[0] == 0 && p[pages * 4096 / 2] == 0 && p[pages * 4096 - 1] == 0);
    free(p);
    check_heap();
}

int main(void) {
    check_case("heap at start");
    check_heap();
    block_sizes();
    empty_requests();
    whole_or_split();
    merging();
    large_first_fit();
    merging_across_mappings();
    realloc_rules();
    oversized_requests();
    calloc_zeroes();
    calloc_fresh_pages();
    return check_done();
}
