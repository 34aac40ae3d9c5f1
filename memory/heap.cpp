// The heap: malloc, free, realloc, calloc over anonymous mappings.
//
// Every block of every mapping, in use or free, stands on one circular
// address-ordered list through heap_sentinel; the free blocks also stand
// on a second circular list through the sentinel. Allocation is first fit
// over the free list, splitting off the rest when at least 32 bytes are
// left. Release merges with touching free neighbours on both sides.
//
// First fit over a long free list is slow for large requests: most free
// blocks are small and every one of them is looked at. So the free blocks
// of at least 1 KiB also stand on a third list, in the same order as on
// the free list, through two links in the words after their free links
// (a free block's own memory). A request of 1 KiB or more walks only that
// list and finds the very block the whole walk would. Every change of
// the free list keeps it in step; a block that grows to 1 KiB where it
// stands finds its place by looking for the nearest large block on
// either side. The free blocks of at least 2 KiB stand on a fourth list
// in the same way, through the two words after their large links, for
// requests of 2 KiB or more: most large blocks are too small for those.
//
// Address-list neighbours may lie in different mappings, so every merge
// checks that the two blocks really touch. A run is a stretch of heap
// memory whose blocks touch one another; it starts and ends on page
// boundaries, since mappings do and only whole pages are ever unmapped.
//
// Memory goes back to the kernel in three ways, so that a long-running
// program that frees everything leaves no scattered mappings behind:
// - a free block that fills its whole run is unmapped whole, whatever its
//   size; only the last run of an otherwise empty heap stays when it is
//   no larger than one 64 KiB arena, so that a small program's malloc and
//   free do not map and unmap it again and again;
// - a free region that holds at least 64 KiB of whole pages inside a run
//   gives those pages back, keeping the pieces around them (those pieces
//   go with their run once the rest of it is free);
// - a request above 256 KiB gets a mapping of its own, made one in-use
//   block, which free unmaps whole and realloc resizes with mremap.
//
// free and realloc check the block they are given before changing
// anything: it must be in use, on the 16-byte grain, of a plausible size
// (header 16-byte-aligned and at least a smallest block, under 2 GiB), and
// its address-list neighbours must point back at it with a kind that a
// block can have. A double free, a pointer the heap did not hand out and a
// header overwritten by a neighbour's overflow fail those tests; the
// process then ends at once with one line on standard error and SIGABRT
// (heap_fault), before the lists are touched.

#include <errno.h>
#include <keel/extras.h>
#include <stddef.h>
#include <stdint.h>
#include <sys/mman.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "memory/heap.h"
#ifndef KEEL_HOST
#include "process/signals.h"
#endif
#include "string/string_routines.h"

namespace keel {

using block = ::heap_block;

#ifndef KEEL_HOST
static_assert(sizeof(block) == 24, "a free block's record is six words");
static_assert(offsetof(block, kind) == 0 && offsetof(block, size) == 4 &&
                  offsetof(block, next) == 8 && offsetof(block, prev) == 12,
              "the header is kind, size, next, prev");
static_assert(offsetof(block, free_next) == 16 && offsetof(block, free_prev) == 20,
              "the free links sit in the first 8 bytes after the header");
static_assert(offsetof(block, free_next) == BLOCK_HEADER_SIZE);
#endif
static_assert(BLOCK_IN_USE == 0 && BLOCK_FREE == 1 && BLOCK_SENTINEL == 2);

namespace {
// The header is everything before the free links: 16 bytes on the target
// (wider on a 64-bit host build, which keeps the same rules).
constexpr uint32_t header_size = offsetof(block, free_next);
constexpr uint32_t grain = 16;
// The smallest block: a header plus room for the two free-list links,
// rounded to the grain.
constexpr uint32_t smallest_block = (sizeof(block) + grain - 1) & ~(grain - 1);
constexpr uint32_t arena_granule = 65536;
// Less than this much of whole pages coming free inside a run stays in
// the heap.
constexpr uint32_t page_return_threshold = 65536;
// Block sizes above this get a mapping of their own. A shared block is at
// most this plus 16 (a 16-byte rest is never split off), and a block of
// its own is whole pages, at least one 4 KiB page above this, so the size
// alone tells the two kinds apart (with one immediate compare on ARM).
constexpr uint32_t own_mapping_above = 262144;
constexpr uint32_t smallest_own_block = own_mapping_above + 4096;
static_assert(own_mapping_above + grain < smallest_own_block);
// The largest request: PTRDIFF_MAX on the target, where the difference
// of two pointers into one block must fit a ptrdiff_t. Every block is
// then at most 2 GiB, which free's size test relies on.
constexpr size_t largest_request = 0x7FFFFFFF;
constexpr uint32_t largest_block = 0x80000000u;
}  // namespace

// Both lists start out empty: every link of the sentinel points at itself.
constinit block heap_sentinel = {BLOCK_SENTINEL, 0, &heap_sentinel, &heap_sentinel,
                                 &heap_sentinel, &heap_sentinel};

namespace {
// The free blocks of at least large_block bytes, in free-list order (see
// the top of the file).
constexpr uint32_t large_block = 1024;
// Requests of 1 to largest_small_request bytes make blocks under
// large_block; up to largest_shared_request, blocks that share mappings.
constexpr size_t largest_small_request = large_block - header_size - grain;
constexpr size_t largest_shared_request = own_mapping_above - header_size;
// Header plus n rounded up to 16, for 1 <= n <= largest_request. On the
// target that is never below the smallest block; a wider host header
// needs the floor.
constexpr uint32_t block_size_for(size_t n) {
    auto c = static_cast<uint32_t>((n + header_size + grain - 1) & ~size_t(grain - 1));
    if constexpr (smallest_block > header_size + grain)
        if (c < smallest_block) c = smallest_block;
    return c;
}
static_assert(block_size_for(largest_small_request) < large_block &&
              block_size_for(largest_small_request + 1) >= large_block);
static_assert(block_size_for(largest_shared_request) <= own_mapping_above &&
              block_size_for(largest_shared_request + 1) > own_mapping_above);
// The free blocks of at least big_block bytes, the same way again.
constexpr uint32_t big_block = 2048;
struct large_links {
    large_links *next, *prev;
};
struct large_free {
    block record;
    large_links large;
    large_links big;
};
static_assert(sizeof(large_free) <= large_block && large_block < big_block);
// One head for both lists, shaped like a block that fits every request
// and counts as big, so that a search stops there without a test for the
// end of its own.
constinit large_free list_head = {{BLOCK_SENTINEL, 0xFFFFFFFFu, nullptr, nullptr, nullptr, nullptr},
                                  {&list_head.large, &list_head.large},
                                  {&list_head.big, &list_head.big}};
large_links *const large_list = &list_head.large;
large_links *const big_list = &list_head.big;

large_links *large_of(block *b) { return &reinterpret_cast<large_free *>(b)->large; }
large_links *big_of(block *b) { return &reinterpret_cast<large_free *>(b)->big; }
block *block_of_large(large_links *l) {
    return reinterpret_cast<block *>(reinterpret_cast<char *>(l) - offsetof(large_free, large));
}
block *block_of_big(large_links *l) {
    return reinterpret_cast<block *>(reinterpret_cast<char *>(l) - offsetof(large_free, big));
}

// Links l directly before 'after' on after's list (its head: at the end).
void link_before(large_links *l, large_links *after) {
    l->next = after;
    l->prev = after->prev;
    after->prev->next = l;
    after->prev = l;
}

void unlink(large_links *l) {
    l->prev->next = l->next;
    l->next->prev = l->prev;
}

// Free block b has just become large where it stands on the free list:
// it goes after the nearest large block before it there, or before the
// nearest one after it. The look goes both ways at once and stops at
// whichever comes first (or at the end of the list either way), which
// halves the walk on average; both loads of a step can miss the cache
// together. Inlined, like big_insert: a return is an indirect jump, which
// costs qemu a look-up of the next block, as much as a short walk.
[[gnu::always_inline]] inline void large_insert(block *b) {
    block *ahead = b->free_next;
    block *behind = b->free_prev;
    while (!((ahead->size >= large_block) | (ahead == &heap_sentinel) |
             (behind->size >= large_block) | (behind == &heap_sentinel))) {
        ahead = ahead->free_next;
        behind = behind->free_prev;
    }
    if (ahead == &heap_sentinel)
        link_before(large_of(b), large_list);
    else if (ahead->size >= large_block)
        link_before(large_of(b), large_of(ahead));
    else
        link_before(large_of(b), behind == &heap_sentinel ? large_list->next : large_of(behind)->next);
}

// Free block b has just become big where it stands. It is on the large
// list already, so its neighbours on the big list are the nearest big
// blocks on the large list, looked for both ways as above. The head
// counts as big both ways, and its big links are the big list's head.
[[gnu::always_inline]] inline void big_insert(block *b) {
    large_links *ahead = large_of(b)->next;
    large_links *behind = large_of(b)->prev;
    while (!((block_of_large(ahead)->size >= big_block) |
             (block_of_large(behind)->size >= big_block))) {
        ahead = ahead->next;
        behind = behind->prev;
    }
    if (block_of_large(ahead)->size >= big_block)
        link_before(big_of(b), big_of(block_of_large(ahead)));
    else
        link_before(big_of(b), big_of(block_of_large(behind))->next);
}

uintptr_t address_of(const block *b) { return reinterpret_cast<uintptr_t>(b); }
block *block_at(uintptr_t address) { return reinterpret_cast<block *>(address); }
// The bytes between lower's end and upper's start (wrapped when they
// overlap, which blocks never do).
uint32_t gap(const block *lower, const block *upper) {
    return static_cast<uint32_t>(address_of(upper) - (address_of(lower) + lower->size));
}
bool touches(const block *lower, const block *upper) { return gap(lower, upper) == 0; }
// 0 for a free block. With gap, both 0 when a neighbour can merge, so
// that one compare of their | with 0 decides it (two tests would be two
// branches).
uint32_t not_free(const block *b) { return b->kind ^ BLOCK_FREE; }
block *block_of(void *p) { return block_at(reinterpret_cast<uintptr_t>(p) - header_size); }
void *area_of(block *b) { return reinterpret_cast<char *>(b) + header_size; }

// c rounded up to whole pages, or 0 when that passes the largest block.
uint32_t whole_pages(uint32_t c) {
    uint32_t rounded = (c + (page_size - 1)) & ~(page_size - 1);
    return rounded < c || rounded > largest_block ? 0 : rounded;
}

void link_after(block *b, block *before) {
    b->prev = before;
    b->next = before->next;
    before->next->prev = b;
    before->next = b;
}

// The kernel's usual layout places each new mapping below the others, the
// legacy one above them: both ends are looked at before any walk, which
// would otherwise pass every block of the heap (a heap of a few thousand
// blocks walked them all for each new arena). A mapping that lands in a
// gap between others is found searching downwards.
void link_in_address_order(block *b) {
    block *lowest = heap_sentinel.next;
    if (lowest != &heap_sentinel && address_of(b) < address_of(lowest)) {
        link_after(b, &heap_sentinel);
        return;
    }
    block *below = heap_sentinel.prev;
    while (below != &heap_sentinel && address_of(below) > address_of(b))
        below = below->prev;
    link_after(b, below);
}

void unlink_address(block *b) {
    b->prev->next = b->next;
    b->next->prev = b->prev;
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
    if (b->size >= large_block) {
        unlink(large_of(b));
        if (b->size >= big_block) unlink(big_of(b));
    }
}

bool has_own_mapping(const block *b) { return b->size >= smallest_own_block; }

// The checks of a block handed to free or realloc. Each reads only what
// the one before it has vouched for: the header first, so that a pointer
// into zeroed or foreign memory is refused before a link is followed.

// A block in use that shares its mapping: kind 0, on the grain, and a
// size that is a multiple of 16 from the smallest block to the largest
// shared one. size - smallest_block, wrapped when below, is then under
// 2^18, which every block of its own passes: one test sends both those
// and every refusal off the common path of free.
static_assert(own_mapping_above + grain - smallest_block < (1u << 18) &&
              smallest_own_block - smallest_block >= (1u << 18));
// The header's first two words are copied as bytes that may be unaligned:
// the compiler would otherwise load them as a pair, which faults on an
// unaligned address before the test could refuse it.
[[gnu::always_inline]] inline uint32_t unaligned_word(const block *b, size_t offset) {
    uint32_t word;
    __builtin_memcpy(&word, reinterpret_cast<const char *>(address_of(b)) + offset, sizeof word);
    return word;
}
[[gnu::always_inline]] inline bool shared_block_in_use(const block *b) {
    uint32_t above_smallest = unaligned_word(b, offsetof(block, size)) - smallest_block;
    return ((address_of(b) & (grain - 1)) | unaligned_word(b, offsetof(block, kind)) |
            (above_smallest & (grain - 1)) | (above_smallest >> 18)) == 0;
}

// Any block in use: as above, and at most 2 GiB (so that size -
// smallest_block has neither its low four bits nor its top bit set). The
// grain is tested on its own first: the header's words may then be read
// as a pair, which needs an aligned address.
bool block_in_use(const block *b) {
    if ((address_of(b) & (grain - 1)) != 0) return false;
    return (b->kind | ((b->size - smallest_block) & 0x8000000Fu)) == 0;
}

// Its neighbours on the address list point back at it, and have a kind a
// block can have (an overflow that ran into one rarely leaves 0 to 2).
[[gnu::always_inline]] inline bool neighbours_agree(const block *b) {
    const block *lower = b->prev;
    const block *upper = b->next;
    return ((address_of(upper->prev) ^ address_of(b)) | (address_of(lower->next) ^ address_of(b)) |
            ((upper->kind | lower->kind) >> 2)) == 0;
}

// Where the mapping of a block of its own starts: the block's own page.
// Most such blocks start there; an aligned one starts further in, where
// its caller's area meets the alignment.
uintptr_t mapping_start(const block *b) { return address_of(b) & ~uintptr_t(page_size - 1); }

// A block of its own ends on a page boundary: a size that grew past the
// shared blocks' by corruption would otherwise unmap part of an arena.
bool ends_on_page(const block *b) { return ((address_of(b) + b->size) & (page_size - 1)) == 0; }

// Ends the process for a pointer free or realloc refused, with the reason
// the header shows.
[[noreturn, gnu::noinline, gnu::cold]] void refuse_block(const void *p) {
    const block *b = block_of(const_cast<void *>(p));
    const char *what = "free or realloc: heap block header corrupted";
    if ((address_of(b) & (grain - 1)) != 0)
        what = "free or realloc of a pointer the heap did not give out";
    else if (b->kind == BLOCK_FREE)
        what = "double free (free or realloc of a block already free)";
    else if (b->kind != BLOCK_IN_USE || !block_in_use(b))
        what = "free or realloc of a pointer the heap did not give out, or a corrupted block";
    heap_fault(what, p);
}

// No heap block touches b on either side: b is its whole run.
bool fills_its_run(const block *b) {
    return (b->prev == &heap_sentinel || !touches(b->prev, b)) &&
           (b->next == &heap_sentinel || !touches(b, b->next));
}

// What becomes of a free block that has just grown or lost a neighbour.
// When it is its whole run it goes back to the kernel whole (unless it is
// the small last arena of an otherwise empty heap). Otherwise page-aligned
// pieces of at least 64 KiB inside it go back, and the piece kept below
// (head) and the one kept above (tail) must each be 0 or a real block of
// at least 32 bytes, so a sliver of 16 grows by one page. A kept piece
// always touches an in-use block: a side with no touching neighbour ends
// its run on a page boundary, where the piece is 0.
// One copy for free and the neighbours of a block of its own, for blocks
// of at least a page (see release_block).
[[gnu::noinline]] void settle_free_pages(block *b) {
    uint32_t page_mask = page_size - 1;  // page sizes are powers of two
    uint32_t head = static_cast<uint32_t>((0u - address_of(b)) & page_mask);
    uint32_t tail = static_cast<uint32_t>((address_of(b) + b->size) & page_mask);
    // Only a block on page boundaries at both ends can be a whole run;
    // small blocks rarely are, and skip the look at the neighbours.
    if ((head | tail) == 0 && fills_its_run(b)) {
        bool whole_heap = b->prev == &heap_sentinel && b->next == &heap_sentinel;
        if (whole_heap && b->size <= arena_granule) return;
        unlink_free(b);
        unlink_address(b);
        kernel::munmap(b, b->size);
        return;
    }
    if (head != 0 && head < smallest_block) head += page_size;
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
        // b is big: t goes before it on the large and big lists too.
        if (tail >= large_block) link_before(large_of(t), large_of(b));
        if (tail >= big_block) link_before(big_of(t), big_of(b));
    }
    if (head != 0) {
        if (head < large_block) unlink(large_of(b));
        if (head < big_block) unlink(big_of(b));
        b->size = head;
    } else {
        unlink_free(b);
        unlink_address(b);
    }
    // Nothing useful can be done about a failure: the pages are already
    // off the lists.
    kernel::munmap(reinterpret_cast<void *>(address_of(b) + head), middle);
}

// A free block that touched memory which has just left the heap may now
// be alone in its run. Under one page, a block can neither be a whole run
// (runs are whole pages) nor hold 64 KiB of them.
[[gnu::noinline]] void settle_if_free(block *b) {
    if (b != &heap_sentinel && b->kind == BLOCK_FREE && b->size >= page_size) settle_free_pages(b);
}

void *map_pages(uint32_t length) {
    return keel::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                      0, 0);
}

// A new mapping of length bytes, made one block of the given kind and put
// on the address list only; null when the kernel refuses it.
block *map_block(uint32_t length, uint32_t kind) {
    void *mapped = map_pages(length);
    if (mapped == MAP_FAILED) return nullptr;
    block *b = static_cast<block *>(mapped);
    b->kind = kind;
    b->size = length;
    link_in_address_order(b);
    return b;
}

// A block of c bytes in a mapping of its own, on the address list only.
void *own_mapping(uint32_t c) {
    uint32_t length = whole_pages(c);
    if (length == 0) {
        errno = ENOMEM;
        return nullptr;
    }
    block *b = map_block(length, BLOCK_IN_USE);
    return b != nullptr ? area_of(b) : nullptr;
}

[[gnu::noinline]] void unmap_own(block *b) {
    if (!block_in_use(b) || !neighbours_agree(b) || !ends_on_page(b)) refuse_block(area_of(b));
    block *lower = b->prev;
    block *upper = b->next;
    unlink_address(b);
    uintptr_t start = mapping_start(b);
    kernel::munmap(reinterpret_cast<void *>(start), address_of(b) + b->size - start);
    settle_if_free(lower);
    settle_if_free(upper);
}

// Resizes a block of its own to the pages c needs; the kernel moves it
// when it cannot grow in place. An aligned block keeps its place in its
// first page (its alignment beyond that may go, as realloc allows).
void *remap_own(block *b, uint32_t c) {
    uintptr_t start = mapping_start(b);
    uint32_t offset = static_cast<uint32_t>(address_of(b) - start);
    // A block of its own never drops below that size, which tells it apart.
    uint32_t kept = c < smallest_own_block ? smallest_own_block : c;
    uint32_t length = whole_pages(offset + kept);
    if (length == 0) {
        errno = ENOMEM;
        return nullptr;
    }
    uint32_t old_length = offset + b->size;
    if (length == old_length) return area_of(b);
    // b's header may be gone after the call (moved or unmapped): take its
    // neighbours first.
    block *lower = b->prev;
    block *upper = b->next;
    void *moved = kernel::mremap(reinterpret_cast<void *>(start), old_length, length,
                                 MREMAP_MAYMOVE, nullptr);
    if (moved == MAP_FAILED) return nullptr;
    lower->next = upper;
    upper->prev = lower;
    block *m = block_at(reinterpret_cast<uintptr_t>(moved) + offset);
    m->size = length - offset;
    link_in_address_order(m);
    // A free neighbour that touched the old extent may be alone now.
    settle_if_free(lower);
    settle_if_free(upper);
    return area_of(m);
}

// heap_take_block and heap_release_block, written once and inlined into
// malloc and free as well: under emulation a call and its return cost
// about as much as the work itself.
[[gnu::always_inline]] inline void *take_block(block *b, uint32_t c) {
    // The caller found b->size >= c. A rest under 32 bytes could not hold
    // a free block, so the whole block goes out.
    uint32_t rest_size = b->size - c;
    if (rest_size < smallest_block) {
        b->kind = BLOCK_IN_USE;
        unlink_free(b);
    } else {
        block *rest = block_at(address_of(b) + c);
        // The rest takes b's place on the large and big lists too. b's
        // links there may lie under the rest's header, so they are used
        // first; the rest's own links lie beyond all of b's.
        if (b->size >= large_block) {
            if (b->size >= big_block) {
                if (rest_size >= big_block) link_before(big_of(rest), big_of(b));
                unlink(big_of(b));
            }
            if (rest_size >= large_block) link_before(large_of(rest), large_of(b));
            unlink(large_of(b));
        }
        rest->kind = BLOCK_FREE;
        rest->size = rest_size;
        link_after(rest, b);
        // The rest takes b's place on the free list.
        rest->free_next = b->free_next;
        rest->free_prev = b->free_prev;
        b->free_next->free_prev = rest;
        b->free_prev->free_next = rest;
        b->size = c;
        b->kind = BLOCK_IN_USE;
    }
    return area_of(b);
}

// Whether settle_free_pages can give any of free block b's pages back:
// only a block on page boundaries at both ends can be its whole run, and
// only one of at least 64 KiB can hold that much of whole pages. Most
// blocks of a few pages are neither, and skip the call (and its return,
// an indirect jump that costs qemu a look-up).
bool may_return_pages(const block *b, uint32_t size) {
    return size >= page_return_threshold || ((address_of(b) | size) & (page_size - 1)) == 0;
}

// With 'settle' (free), a block that ends up at least a large block then
// goes through settle_free_pages when it may return pages: pages are
// never smaller than a large block, so small blocks, the common case,
// pass one test for both.
template <bool settle>
[[gnu::always_inline]] inline block *release_block(block *b) {
    block *lower = b->prev;
    block *upper = b->next;
    // Taking the upper neighbour off first leaves the lists as merging it
    // last would, and b's final size is then known at once.
    uint32_t size = b->size;
    if ((not_free(upper) | gap(b, upper)) == 0) {
        size += upper->size;
        unlink_free(upper);
        unlink_address(upper);
    }
    if ((not_free(lower) | gap(lower, b)) == 0) {
        unlink_address(b);
        // Its header stays in the merged block: marked free, a second free
        // of it is told apart from a live block's.
        b->kind = BLOCK_FREE;
        uint32_t grown = lower->size + size;
        lower->size = grown;
        if (grown >= large_block) {
            // It has just passed a threshold t when grown - t, wrapped
            // when below t, is under the growth: one compare each.
            if (grown - large_block < size) large_insert(lower);
            if (grown - big_block < size) big_insert(lower);
            if (settle && may_return_pages(lower, grown)) settle_free_pages(lower);
        }
        return lower;
    }
    b->kind = BLOCK_FREE;
    b->size = size;
    b->free_prev = &heap_sentinel;
    b->free_next = heap_sentinel.free_next;
    heap_sentinel.free_next->free_prev = b;
    heap_sentinel.free_next = b;
    if (size >= large_block) {
        link_before(large_of(b), large_list->next);
        if (size >= big_block) link_before(big_of(b), big_list->next);
        if (settle && may_return_pages(b, size)) settle_free_pages(b);
    }
    return b;
}

}  // namespace

void *heap_take_block(block *b, uint32_t c) { return take_block(b, c); }

block *heap_release_block(block *b) { return release_block<false>(b); }

namespace {

// Under emulation the cost follows the branches run more than the
// instructions, and a conditional instruction runs as a branch in the
// host's code as well. So the common paths of malloc and free decide two
// conditions with one branch where they can.

// First fit among the free blocks after b, which does not fit, or null.
// The sentinel's size, 0, fits nothing, so the walk tests the fit and the
// end together.
[[gnu::always_inline]] inline block *small_walk(block *b, uint32_t c) {
    do b = b->free_next;
    while (!((b->size >= c) | (b == &heap_sentinel)));
    return b != &heap_sentinel ? b : nullptr;
}

// The walk's only test is the fit: the lists' head fits everything.
template <block *(*block_of_links)(large_links *)>
[[gnu::always_inline]] inline block *first_fit_on(large_links *head, uint32_t c) {
    large_links *l = head->next;
    while (block_of_links(l)->size < c) l = l->next;
    return l != head ? block_of_links(l) : nullptr;
}

// Requests of 2 KiB or more need only look at the big blocks.
[[gnu::always_inline]] inline block *large_first_fit(uint32_t c) {
    if (c >= big_block) return first_fit_on<block_of_big>(big_list, c);
    return first_fit_on<block_of_large>(large_list, c);
}

// Requests of no bytes, or too large for the shared mappings.
[[gnu::noinline]] void *malloc_unusual(size_t n) {
    // An empty request still gets a block of its own, so that the pointer
    // is unique and a null result always means failure.
    if (n == 0) return keel::malloc(1);
    // A request this large would wrap the size arithmetic around to a
    // tiny block; no address space could hold it anyway.
    if (n > largest_request) {
        errno = ENOMEM;
        return nullptr;
    }
    return own_mapping(block_size_for(n));
}

// A new arena for a request no free block fits: whole 64 KiB granules.
[[gnu::noinline]] void *malloc_from_new_arena(uint32_t c) {
    block *arena = map_block((c + (arena_granule - 1)) & ~(arena_granule - 1), BLOCK_FREE);
    if (arena == nullptr) return nullptr;
    return take_block(keel::heap_release_block(arena), c);
}

}  // namespace

void *malloc(size_t n) {
    // One compare each sends a small request to the free list, a large one
    // to the large list, and an empty request (n - 1 wraps) or one for a
    // mapping of its own off the common path. c is only used when n fits.
    uint32_t c = block_size_for(n);
    block *fit;
    if (n - 1 < largest_small_request) {
        // Most often the first free block fits. It is then a real block
        // (the sentinel, first on an empty list, fits nothing), and the
        // tests for the end of the list and for null are left out.
        fit = heap_sentinel.free_next;
        if (fit->size < c)
            fit = small_walk(fit, c);
        else if (fit == nullptr)
            __builtin_unreachable();
    } else if (n - 1 < largest_shared_request)
        fit = large_first_fit(c);
    else
        return malloc_unusual(n);
    if (fit == nullptr) return malloc_from_new_arena(c);
    return take_block(fit, c);
}

namespace {
// free's path for a block of its own, and for a block refused.
[[gnu::noinline]] void free_unusual(void *p) {
    block *b = block_of(p);
    if (!block_in_use(b) || !has_own_mapping(b)) refuse_block(p);
    unmap_own(b);
}
}  // namespace

void free(void *p) {
    if (p == nullptr) return;
    block *b = block_of(p);
    if (!shared_block_in_use(b)) {
        free_unusual(p);
        return;
    }
    if (!neighbours_agree(b)) refuse_block(p);
    release_block<true>(b);
}

void *realloc(void *p, size_t n) {
    if (p == nullptr) return keel::malloc(n);
    if (n == 0) {
        keel::free(p);
        return nullptr;
    }
    block *b = block_of(p);
    if (!block_in_use(b) || !neighbours_agree(b) || (has_own_mapping(b) && !ends_on_page(b)))
        refuse_block(p);
    // Too large to round: fail before the wrapped size could look like a
    // shrink, leaving the old block as it is.
    if (n > largest_request) {
        errno = ENOMEM;
        return nullptr;
    }
    uint32_t c = block_size_for(n);
    uint32_t s = b->size;
    if (has_own_mapping(b) && c > own_mapping_above) return remap_own(b, c);
    // Big enough and at least a quarter of it stays in use: keep it.
    if (s >= c && c >= (s >> 2)) return p;

    void *moved = keel::malloc(c);
    if (moved == nullptr) return nullptr;
    uint32_t old_usable = s - header_size;
    keel::memcpy(moved, p, c < old_usable ? c : old_usable);
    keel::free(p);
    return moved;
}

// Every byte of the block past its header is the caller's: realloc to
// this size never moves the block.
size_t malloc_usable_size(void *p) {
    if (p == nullptr) return 0;
    block *b = block_of(p);
    if (!block_in_use(b) || !neighbours_agree(b)) refuse_block(p);
    return b->size - header_size;
}

// The heap has no tunables: every request is refused (0), so a program
// that checks learns its setting was not applied.
int mallopt(int, int) { return 0; }

#ifndef KEEL_HOST
// Aligned blocks. The caller's area of a block is its header's end, so a
// block whose area is aligned starts header_size before the alignment:
// a shared block is cut from a larger one, the piece before the aligned
// start and the rest after the request going back as free blocks; a
// block of its own is mapped with room for the alignment, the pages
// before its own and after its end given back at once, so that it may
// start inside its first page. Every result is a real block, which free
// and realloc take like any other. (The host build's wider header leaves
// its areas 8 bytes off the grain, so it has no aligned blocks.)
namespace {

// Makes the piece of block b from offset on a block of its own, in use,
// and returns it.
block *split_off(block *b, uint32_t offset) {
    block *piece = block_at(address_of(b) + offset);
    piece->kind = BLOCK_IN_USE;
    piece->size = b->size - offset;
    link_after(piece, b);
    b->size = offset;
    return piece;
}

void *aligned_shared(uint32_t c, size_t alignment) {
    // A block of c + alignment + header bytes holds c bytes at an aligned
    // start at least a smallest block into it (the piece before becomes a
    // block of its own).
    void *p = keel::malloc(c + alignment);
    if (p == nullptr) return nullptr;
    block *b = block_of(p);
    uintptr_t area = reinterpret_cast<uintptr_t>(p);
    if ((area & (alignment - 1)) != 0) {
        uintptr_t aligned = (area + smallest_block + alignment - 1) & ~(alignment - 1);
        block *lead = b;
        b = split_off(lead, static_cast<uint32_t>(aligned - area));
        keel::free(area_of(lead));
    }
    if (b->size - c >= smallest_block) keel::free(area_of(split_off(b, c)));
    return area_of(b);
}

void *aligned_own(uint32_t c, size_t alignment) {
    uint32_t kept = c < smallest_own_block ? smallest_own_block : c;
    uint64_t room = uint64_t(kept) + alignment;
    uint32_t length = room > largest_block ? 0 : whole_pages(static_cast<uint32_t>(room));
    if (length == 0) {
        errno = ENOMEM;
        return nullptr;
    }
    void *mapped = map_pages(length);
    if (mapped == MAP_FAILED) return nullptr;
    uintptr_t base = reinterpret_cast<uintptr_t>(mapped);
    uintptr_t aligned = (base + header_size + alignment - 1) & ~(alignment - 1);
    block *b = block_at(aligned - header_size);
    uintptr_t start = mapping_start(b);
    uintptr_t end = (address_of(b) + kept + (page_size - 1)) & ~uintptr_t(page_size - 1);
    if (start > base) kernel::munmap(mapped, start - base);
    if (base + length > end) kernel::munmap(reinterpret_cast<void *>(end), base + length - end);
    b->kind = BLOCK_IN_USE;
    b->size = static_cast<uint32_t>(end - address_of(b));
    link_in_address_order(b);
    return area_of(b);
}

}  // namespace

void *aligned_block(size_t alignment, size_t n) {
    if (alignment <= grain) return keel::malloc(n);
    if (n > largest_request || alignment > largest_block) {
        errno = ENOMEM;
        return nullptr;
    }
    uint32_t c = block_size_for(n == 0 ? 1 : n);
    if (uint64_t(c) + alignment <= largest_shared_request) return aligned_shared(c, alignment);
    return aligned_own(c, alignment);
}
#endif

#ifdef KEEL_HOST
namespace {
// Null when the list through 'links' holds exactly the free blocks of at
// least 'least' bytes, in free-list order; else the fault, from 'says'.
const char *sublist_fault(large_links *head, large_links *(*links)(block *), uint32_t least,
                          const char *const (&says)[4]) {
    large_links *l = head->next;
    if (l->prev != head) return says[0];
    for (block *b = heap_sentinel.free_next; b != &heap_sentinel; b = b->free_next) {
        if (b->size < least) continue;
        if (l != links(b)) return says[1];
        if (l->next->prev != l) return says[2];
        l = l->next;
    }
    return l == head ? nullptr : says[3];
}
}  // namespace

const char *heap_large_list_fault() {
    static const char *const large[4] = {
        "large list head's links do not mirror",
        "large list differs from the large free blocks in order",
        "large list links do not mirror",
        "large list holds a block that is not a large free block"};
    static const char *const big[4] = {
        "big list head's links do not mirror",
        "big list differs from the big free blocks in order",
        "big list links do not mirror",
        "big list holds a block that is not a big free block"};
    if (const char *what = sublist_fault(large_list, large_of, large_block, large)) return what;
    return sublist_fault(big_list, big_of, big_block, big);
}
#endif

void *calloc(size_t count, size_t size) {
    // The product must not wrap to a smaller area than asked for.
    uint64_t wide = static_cast<uint64_t>(count) * size;
    if (wide > largest_request) {
        errno = ENOMEM;
        return nullptr;
    }
    size_t n = static_cast<size_t>(wide);
    void *p = keel::malloc(n);
    // A block of its own is a new mapping, which the kernel hands out
    // zeroed; writing it again would only make every page resident.
    if (p != nullptr && !has_own_mapping(block_of(p))) keel::memset(p, 0, n);
    return p;
}

#ifndef KEEL_HOST
void heap_fault(const char *what, const void *where) {
    // Built on the stack and written in one call: the heap (and so the
    // streams) may be what is broken.
    char line[128];
    size_t n = 0;
    const char *const parts[] = {"keel: ", what, ": 0x"};
    for (const char *part : parts)
        while (*part != '\0' && n < sizeof line - 10) line[n++] = *part++;
    auto address = reinterpret_cast<uintptr_t>(where);
    for (int shift = 28; shift >= 0; shift -= 4) line[n++] = "0123456789abcdef"[(address >> shift) & 15];
    line[n++] = '\n';
    kernel::write(2, line, n);
    abort_by_signal();
}
#endif

}  // namespace keel

KEEL_EXPORT(malloc)
KEEL_EXPORT(free)
KEEL_EXPORT(realloc)
KEEL_EXPORT(calloc)
KEEL_EXPORT(malloc_usable_size)
KEEL_EXPORT(mallopt)
KEEL_EXPORT(heap_take_block)
KEEL_EXPORT(heap_release_block)
KEEL_EXPORT(heap_sentinel)
