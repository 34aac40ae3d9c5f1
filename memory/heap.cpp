// The heap: malloc, free, realloc, calloc over anonymous mappings.
//
// Every block of every mapping, in use or free, stands on one circular
// address-ordered list through heap_sentinel; the free blocks also stand
// on a second circular list through the sentinel. Allocation is first fit
// over the free list, splitting off the rest when at least 32 bytes are
// left. Release merges with touching free neighbours on both sides, and a
// free region that holds at least 64 KiB of whole pages gives those pages
// back to the kernel, keeping the pieces around them.
//
// Address-list neighbours may lie in different mappings, so every merge
// checks that the two blocks really touch.

#include <errno.h>
#include <keel/extras.h>
#include <stddef.h>
#include <stdint.h>
#include <sys/mman.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "memory/heap.h"
#include "string/string_routines.h"

namespace keel {

using block = ::heap_block;

static_assert(sizeof(block) == 24, "a free block's record is six words");
static_assert(offsetof(block, kind) == 0 && offsetof(block, size) == 4 &&
                  offsetof(block, next) == 8 && offsetof(block, prev) == 12,
              "the header is kind, size, next, prev");
static_assert(offsetof(block, free_next) == 16 && offsetof(block, free_prev) == 20,
              "the free links sit in the first 8 bytes after the header");
static_assert(BLOCK_HEADER_SIZE == 16 && BLOCK_IN_USE == 0 && BLOCK_FREE == 1 &&
              BLOCK_SENTINEL == 2);

namespace {
constexpr uint32_t header_size = BLOCK_HEADER_SIZE;
// The smallest block: a header plus room for the two free-list links,
// rounded to the 16-byte grain.
constexpr uint32_t smallest_block = 32;
constexpr uint32_t arena_granule = 65536;
// Less than this much of whole pages coming free stays in the heap.
constexpr uint32_t page_return_threshold = 65536;
// The largest request whose rounded block size still fits in 32 bits.
constexpr size_t largest_request = 0xFFFFFFE0u;
}  // namespace

// Both lists start out empty: every link of the sentinel points at itself.
constinit block heap_sentinel = {BLOCK_SENTINEL, 0, &heap_sentinel, &heap_sentinel,
                                 &heap_sentinel, &heap_sentinel};

namespace {

uintptr_t address_of(const block *b) { return reinterpret_cast<uintptr_t>(b); }
block *block_at(uintptr_t address) { return reinterpret_cast<block *>(address); }
bool touches(const block *lower, const block *upper) {
    return address_of(lower) + lower->size == address_of(upper);
}

// Header plus n rounded up to 16. Callers have checked n <= largest_request.
uint32_t block_size_for(size_t n) { return (n + 31) & ~uint32_t(15); }

void link_after(block *b, block *before) {
    b->prev = before;
    b->next = before->next;
    before->next->prev = b;
    before->next = b;
}

void unlink_address(block *b) {
    b->prev->next = b->next;
    b->next->prev = b->prev;
}

void push_free_front(block *b) {
    b->free_prev = &heap_sentinel;
    b->free_next = heap_sentinel.free_next;
    heap_sentinel.free_next->free_prev = b;
    heap_sentinel.free_next = b;
}

void link_free_before(block *b, block *after) {
    b->free_next = after;
    b->free_prev = after->free_prev;
    after->free_prev->free_next = b;
    after->free_prev = b;
}

void unlink_free(block *b) {
    b->free_prev->free_next = b->free_next;
    b->free_next->free_prev = b->free_prev;
}

// Page-aligned pieces of at least 64 KiB inside a free block go back to
// the kernel. The piece kept below (head) and the one kept above (tail)
// must each be 0 or a real block of at least 32 bytes, so a sliver of 16
// grows by one page.
void return_pages(block *b) {
    uint32_t page_mask = page_size - 1;  // page sizes are powers of two
    uint32_t head = (0u - address_of(b)) & page_mask;
    if (head != 0 && head < smallest_block) head += page_size;
    uint32_t tail = (address_of(b) + b->size) & page_mask;
    if (tail != 0 && tail < smallest_block) tail += page_size;
    // Compare step by step so that a large head and tail cannot wrap.
    if (b->size < head || b->size - head < tail ||
        b->size - head - tail < page_return_threshold)
        return;
    uint32_t middle = b->size - head - tail;

    if (tail != 0) {
        block *t = block_at(address_of(b) + head + middle);
        t->kind = BLOCK_FREE;
        t->size = tail;
        link_after(t, b);
        link_free_before(t, b);
    }
    if (head != 0) {
        b->size = head;
    } else {
        unlink_free(b);
        unlink_address(b);
    }
    // Nothing useful can be done about a failure: the pages are already
    // off the lists.
    kernel::munmap(reinterpret_cast<void *>(address_of(b) + head), middle);
}

}  // namespace

void *heap_take_block(block *b, uint32_t c) {
    // The caller found b->size >= c. A rest under 32 bytes could not hold
    // a free block, so the whole block goes out.
    if (b->size - c < smallest_block) {
        b->kind = BLOCK_IN_USE;
        unlink_free(b);
    } else {
        block *rest = block_at(address_of(b) + c);
        rest->kind = BLOCK_FREE;
        rest->size = b->size - c;
        link_after(rest, b);
        // The rest takes b's place on the free list.
        rest->free_next = b->free_next;
        rest->free_prev = b->free_prev;
        b->free_next->free_prev = rest;
        b->free_prev->free_next = rest;
        b->size = c;
        b->kind = BLOCK_IN_USE;
    }
    return reinterpret_cast<char *>(b) + header_size;
}

block *heap_release_block(block *b) {
    block *lower = b->prev;
    block *upper = b->next;
    block *result;
    if (lower->kind == BLOCK_FREE && touches(lower, b)) {
        lower->size += b->size;
        unlink_address(b);
        result = lower;
    } else {
        b->kind = BLOCK_FREE;
        push_free_front(b);
        result = b;
    }
    if (upper->kind == BLOCK_FREE && touches(result, upper)) {
        result->size += upper->size;
        unlink_free(upper);
        unlink_address(upper);
    }
    return result;
}

void *malloc(size_t n) {
    if (n == 0) return nullptr;
    // A request this large would wrap the size arithmetic around to a
    // tiny block; no address space could hold it anyway.
    if (n > largest_request) {
        errno = ENOMEM;
        return nullptr;
    }
    uint32_t c = block_size_for(n);

    for (block *b = heap_sentinel.free_next; b != &heap_sentinel; b = b->free_next)
        if (b->size >= c) return keel::heap_take_block(b, c);

    // Grow by whole 64 KiB granules.
    uint32_t d = (c + (arena_granule - 1)) & ~(arena_granule - 1);
    if (d < c) {
        errno = ENOMEM;
        return nullptr;
    }
    void *mapped = keel::mmap(nullptr, d, PROT_READ | PROT_WRITE,
                              MAP_PRIVATE | MAP_ANONYMOUS, 0, 0);
    if (mapped == MAP_FAILED) return nullptr;

    block *arena = static_cast<block *>(mapped);
    arena->kind = BLOCK_FREE;
    arena->size = d;
    // New mappings usually land near the highest ones: search downwards.
    block *below = heap_sentinel.prev;
    while (below != &heap_sentinel && address_of(below) > address_of(arena))
        below = below->prev;
    link_after(arena, below);

    return keel::heap_take_block(keel::heap_release_block(arena), c);
}

void free(void *p) {
    if (p == nullptr) return;
    block *b = keel::heap_release_block(
        reinterpret_cast<block *>(static_cast<char *>(p) - header_size));
    return_pages(b);
}

void *realloc(void *p, size_t n) {
    if (p == nullptr) return keel::malloc(n);
    if (n == 0) {
        keel::free(p);
        return nullptr;
    }
    // Too large to round: fail before the wrapped size could look like a
    // shrink, leaving the old block as it is.
    if (n > largest_request) {
        errno = ENOMEM;
        return nullptr;
    }
    uint32_t c = block_size_for(n);
    block *b = reinterpret_cast<block *>(static_cast<char *>(p) - header_size);
    uint32_t s = b->size;
    // Big enough and at least a quarter of it stays in use: keep it.
    if (s >= c && c >= (s >> 2)) return p;

    void *moved = keel::malloc(c);
    if (moved == nullptr) return nullptr;
    uint32_t old_usable = s - header_size;
    keel::memcpy(moved, p, c < old_usable ? c : old_usable);
    keel::free(p);
    return moved;
}

void *calloc(size_t count, size_t size) {
    // The product must not wrap to a smaller area than asked for.
    uint64_t wide = static_cast<uint64_t>(count) * size;
    if (wide > 0xFFFFFFFFu) {
        errno = ENOMEM;
        return nullptr;
    }
    size_t n = static_cast<size_t>(wide);
    void *p = keel::malloc(n);
    if (p != nullptr) keel::memset(p, 0, n);
    return p;
}

}  // namespace keel

KEEL_EXPORT(malloc)
KEEL_EXPORT(free)
KEEL_EXPORT(realloc)
KEEL_EXPORT(calloc)
KEEL_EXPORT(heap_take_block)
KEEL_EXPORT(heap_release_block)
KEEL_EXPORT(heap_sentinel)
