// Fuzz target: keel's heap over the simulated mapping layer. The input is
// a program of malloc, calloc, realloc and free calls on a few slots; after
// every call the heap's lists (with the lists of large and of big free
// blocks that speed up the search) and the mapped pages are checked
// against each other, and every live block keeps a byte pattern that must
// survive moves and neighbours' calls. Every allocation from the free list must
// be the block a plain first-fit walk of it finds. At the end everything
// is freed and the heap must have given back every page except at most
// one small arena.
//
// The program also makes hostile calls: a second free (or a realloc) of
// the block freed last, a free or realloc of a pointer inside or just
// beside a live block, and of a live block after its header, or its upper
// neighbour's link back to it, was overwritten. Each must be reported
// through heap_fault (defined here: it returns to the target) before the
// heap changed, and then the heap is checked as after any call.
#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <keel/extras.h>

#include "memory/heap.h"
#include "simulated_mappings.h"

namespace sm = simulated_mappings;

namespace {
using block = heap_block;
constexpr uintptr_t header = offsetof(block, free_next);
// Mirrors of the heap's own rules, for the checks.
constexpr uint32_t kept_arena_limit = 65536;
constexpr uint32_t own_mapping_above = 262144;
constexpr uint32_t largest_shared_block = own_mapping_above + 16;
constexpr uint32_t smallest_block = 48;
constexpr size_t largest_request = 0x7FFFFFFF;  // PTRDIFF_MAX on the target

[[noreturn]] void fault(const char *what, const void *where = nullptr) {
    std::fprintf(stderr, "heap fault: %s (at %p)\n", what, where);
    std::abort();
}

uintptr_t address(const block *b) { return reinterpret_cast<uintptr_t>(b); }
bool touches(const block *lower, const block *upper) {
    return address(lower) + lower->size == address(upper);
}

// Walks both lists and the page map. Holds after every call: blocks are
// ascending, aligned, inside mapped pages and never overlap; within a run
// of touching blocks there is no gap, and a run begins and ends on page
// boundaries; no two free blocks touch; the free list holds exactly the
// free blocks; every mapped page belongs to some block; at most one run
// is wholly free, and only when it is a small arena.
void check_heap() {
    block *sentinel = &keel::heap_sentinel;
    if (sentinel->kind != BLOCK_SENTINEL || sentinel->size != 0) fault("sentinel changed");
    size_t blocks = 0, free_blocks = 0, covered_pages = 0, free_runs = 0;
    uintptr_t last_page_end = 0;
    block *last = sentinel;
    bool run_all_free = false;
    uintptr_t run_start = 0;
    // A wholly free run may stay only as the heap's last arena: it must be
    // small, and it either stayed as it was since the last call or is the
    // only run the heap has.
    static uintptr_t kept_start, kept_end;
    uintptr_t free_start = 0, free_end = 0;
    size_t runs = 0;
    auto close_run = [&](uintptr_t end) {
        if (end % sm::page != 0) fault("run does not end on a page boundary", last);
        runs++;
        if (run_all_free) {
            free_runs++;
            free_start = run_start;
            free_end = end;
            if (end - run_start > kept_arena_limit) fault("large wholly free run left mapped");
        }
    };
    for (block *b = sentinel->next; b != sentinel; b = b->next) {
        if (++blocks > sm::page_count * sm::page / 32) fault("address list loops");
        if (b->prev != last) fault("prev does not mirror next", b);
        if (address(b) % 16 != 0 || b->size % 16 != 0) fault("block not on the grain", b);
        if (b->size < 48) fault("block smaller than the smallest", b);
        if (b->kind != BLOCK_IN_USE && b->kind != BLOCK_FREE) fault("bad kind", b);
        if (!sm::all_mapped(address(b), b->size)) fault("block outside the mapped pages", b);
        if (b->kind == BLOCK_IN_USE && b->size > largest_shared_block &&
            (address(b) % sm::page != 0 || b->size % sm::page != 0))
            fault("block of its own mapping not in whole pages", b);
        bool starts_run = last == sentinel || !touches(last, b);
        if (last != sentinel) {
            if (address(last) >= address(b)) fault("address list not ascending", b);
            if (address(last) + last->size > address(b)) fault("blocks overlap", b);
            if (!starts_run && last->kind == BLOCK_FREE && b->kind == BLOCK_FREE)
                fault("two free blocks touch", b);
        }
        if (starts_run) {
            if (last != sentinel) close_run(address(last) + last->size);
            if (address(b) % sm::page != 0) fault("run does not start on a page boundary", b);
            run_start = address(b);
            run_all_free = true;
        }
        if (b->kind != BLOCK_FREE) run_all_free = false;
        free_blocks += b->kind == BLOCK_FREE;
        // Pages wholly or partly covered, counted once each.
        uintptr_t first = address(b) / sm::page, end = (address(b) + b->size - 1) / sm::page + 1;
        if (first < last_page_end) first = last_page_end;
        if (end > first) covered_pages += end - first;
        last_page_end = end > last_page_end ? end : last_page_end;
        last = b;
    }
    if (sentinel->prev != last) fault("sentinel prev is not the highest block");
    if (last != sentinel) close_run(address(last) + last->size);
    if (free_runs > 1) fault("more than one wholly free run left mapped");
    if (free_runs == 1 && runs > 1 && (free_start != kept_start || free_end != kept_end))
        fault("a wholly free run left mapped beside others", reinterpret_cast<void *>(free_start));
    kept_start = free_start;
    kept_end = free_end;
    if (covered_pages != sm::mapped_pages()) fault("mapped pages that no block holds");

    size_t steps = 0;
    last = sentinel;
    for (block *f = sentinel->free_next; f != sentinel; f = f->free_next) {
        if (++steps > free_blocks) fault("free list longer than the free blocks");
        if (f->free_prev != last) fault("free_prev does not mirror free_next", f);
        if (f->kind != BLOCK_FREE) fault("block on the free list is not free", f);
        // Every free block must also be on the address list: it lies in
        // mapped pages (checked through its neighbours pointing at it).
        if (f->prev->next != f || f->next->prev != f) fault("free block off the address list", f);
        last = f;
    }
    if (steps != free_blocks) fault("free list shorter than the free blocks");
    if (sentinel->free_prev != last) fault("sentinel free_prev is not the last");
    if (const char *what = keel::heap_large_list_fault()) fault(what);
}

// The heap's block size for a request of n bytes.
size_t rounded(size_t n) {
    size_t c = ((n ? n : 1) + header + 15) & ~size_t(15);
    return c < smallest_block ? smallest_block : c;
}

// The block a plain first-fit walk of the free list hands out for a
// request of n bytes, or null when none fits or the request does not come
// from the free list (too large for it, or for any block).
block *first_fit(size_t n) {
    if (n > largest_request || rounded(n) > own_mapping_above) return nullptr;
    block *sentinel = &keel::heap_sentinel;
    for (block *b = sentinel->free_next; b != sentinel; b = b->free_next)
        if (b->size >= rounded(n)) return b;
    return nullptr;
}

// A result that had to be the first block that fits.
void check_first_fit(const block *expected, const unsigned char *p) {
    if (expected != nullptr && p != reinterpret_cast<const unsigned char *>(expected) + header)
        fault("handed out another block than the first that fits", expected);
}

// The live allocations the input made, each with its pattern byte.
constexpr unsigned slot_count = 16;
struct slot {
    unsigned char *p;
    size_t n;
    unsigned char fill;
};
slot slots[slot_count];

// Every byte of small blocks; about 512 spread over a large one and its
// last 64, which catches overlaps and bad copies while keeping runs fast.
void check_pattern(const slot &s, size_t n) {
    size_t step = n / 512 + 1;
    for (size_t i = 0; i < n; i += step)
        if (s.p[i] != s.fill) fault("a live block lost its contents", s.p + i);
    for (size_t i = n > 64 ? n - 64 : 0; i < n; i++)
        if (s.p[i] != s.fill) fault("a live block lost its contents", s.p + i);
}

void check_block_fits(const unsigned char *p, size_t n) {
    if (p == nullptr) return;
    const block *b = reinterpret_cast<const block *>(p - header);
    if (b->kind != BLOCK_IN_USE) fault("handed out a block that is not in use", b);
    if (b->size - header < n) fault("block smaller than the request", b);
    for (const slot &s : slots)
        if (s.p == p) fault("pointer handed out twice", p);
}

// Sizes: mostly small, with the edges of the arena, page-return and own
// mapping limits within reach.
size_t pick_size(uint8_t kind, uint16_t value) {
    static const size_t edges[] = {0,      1,      16,     17,     65504,  65520,  65521,
                                   131072, 262104, 262120, 262128, 262129, 262144, 266240};
    switch (kind & 7) {
    case 0: return edges[value % (sizeof edges / sizeof edges[0])];
    case 1: case 2: case 3: return value & 511;
    case 4: return value & 8191;
    case 5: return value;                    // up to 64 KiB
    case 6: return size_t(value) * 8;        // up to 512 KiB
    default: return size_t(value) * 24;      // up to 1.5 MiB
    }
}

struct reader {
    const uint8_t *data;
    size_t size, at;
    uint8_t byte() { return at < size ? data[at++] : 0; }
    uint16_t word() { return uint16_t(byte() | byte() << 8); }
};

// The block freed last, while nothing has been handed out since (so that
// its header still lies in free memory), or null.
unsigned char *freed_last;

void release(slot &s) {
    check_pattern(s, s.n);
    keel::free(s.p);
    freed_last = s.n <= own_mapping_above - header - 16 ? s.p : nullptr;
    s = slot{};
}

// heap_fault returns here when a hostile call is expected.
std::jmp_buf after_fault;
bool fault_expected;
const char *fault_reported;

// Makes the hostile call (free, or realloc to n bytes) of p, which the
// heap must refuse before it changes anything.
void expect_refusal(unsigned char *p, bool by_realloc, size_t n) {
    fault_expected = true;
    fault_reported = nullptr;
    if (setjmp(after_fault) == 0) {
        if (by_realloc)
            keel::realloc(p, n == 0 ? 1 : n);
        else
            keel::free(p);
    }
    fault_expected = false;
    if (fault_reported == nullptr) fault("a hostile free or realloc went unreported", p);
}

// The header words of the block at p that a hostile call overwrites for a
// moment, given back afterwards.
struct saved_header {
    block copy;
    block *upper;
    block *upper_prev;
    uint32_t upper_kind;
};

// One hostile call, chosen by 'how', on the live slot s (or on the block
// freed last). Leaves the heap as it was.
void hostile_call(uint8_t how, uint16_t value, slot *live) {
    bool by_realloc = how & 0x80;
    size_t n = value & 4095;
    switch (how & 3) {
    case 0: {
        // The block freed last, again, while its header is still mapped.
        if (freed_last == nullptr || !sm::all_mapped(uintptr_t(freed_last - header), header)) return;
        expect_refusal(freed_last, by_realloc, n);
        return;
    }
    case 1: {
        // Inside a live block, where the header would lie in its pattern,
        // or a few bytes off its start.
        if (live == nullptr) return;
        unsigned char *p;
        if ((value & 1) != 0 || live->n < header + 32) {
            p = live->p + 1 + (value >> 1) % 15;
        } else {
            size_t steps = (live->n - 8) / 16;  // header words inside the pattern
            size_t k = 2 + (value >> 1) % (steps > 2 ? steps - 1 : 1);
            if (16 * k - header + 8 > live->n) return;
            p = live->p + 16 * k;
        }
        expect_refusal(p, by_realloc, n);
        return;
    }
    default: {
        // A live block whose header, or its upper neighbour's link back,
        // an overflow overwrote.
        if (live == nullptr) return;
        block *b = reinterpret_cast<block *>(live->p - header);
        saved_header saved{*b, b->next, b->next->prev, b->next->kind};
        switch ((how >> 2) & 3) {
        case 0: b->kind = 1 + (value % 255); break;                 // free, or nonsense
        case 1: b->size += 1 + (value % 15); break;                 // off the grain
        case 2: b->next->prev = reinterpret_cast<block *>(uintptr_t(b) + 16 * (1 + value % 8)); break;
        default: b->next->kind = 4 + value; break;                   // a byte run over it
        }
        expect_refusal(live->p, by_realloc, n);
        saved.upper->prev = saved.upper_prev;
        saved.upper->kind = saved.upper_kind;
        *b = saved.copy;
        return;
    }
    }
}
}  // namespace

namespace keel {
void heap_fault(const char *what, const void *where) {
    if (!fault_expected) fault(what, where);
    fault_reported = what;
    std::longjmp(after_fault, 1);
}
}  // namespace keel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    reader in{data, size, 0};
    // The first byte sets how much may be mapped, so that failures of
    // mmap and mremap are reached too.
    uint8_t limit = in.byte();
    sm::set_page_budget(limit < 16 ? sm::page_count : 64 + size_t(limit) * 32);
    unsigned char next_fill = 1;
    for (unsigned steps = 0; in.at < in.size && steps < 1024; steps++) {
        uint8_t op = in.byte();
        slot &s = slots[(op >> 2) % slot_count];
        size_t n = pick_size(in.byte(), in.word());
        unsigned char *p = nullptr;
        switch (op & 3) {
        case 0:
        case 1:
            if (s.p != nullptr) {
                release(s);
                break;
            }
            freed_last = nullptr;
            if (op & 0x80) {
                size_t count = (n & 7) + 1, each = n / count;
                if (op & 0x40) count = 0;  // an empty calloc
                block *expected = first_fit(count * each);
                p = static_cast<unsigned char *>(keel::calloc(count, each));
                n = count * each;
                check_block_fits(p, n);
                check_first_fit(expected, p);
                if (p != nullptr)
                    for (size_t i = 0; i < n; i++)
                        if (p[i] != 0) fault("calloc left a byte nonzero", p + i);
            } else {
                block *expected = first_fit(n);
                p = static_cast<unsigned char *>(keel::malloc(n));
                check_block_fits(p, n);
                check_first_fit(expected, p);
            }
            if (p == nullptr) {
                // Only an exhausted mapping layer excuses a failure.
                if (errno != ENOMEM) fault("allocation failed without ENOMEM");
                break;
            }
            s = slot{p, n, next_fill++};
            if (next_fill == 0) next_fill = 1;
            std::memset(p, s.fill, n);
            break;
        case 2: {
            freed_last = nullptr;
            if (n == 0) {
                // realloc to 0 frees and answers null.
                if (s.p == nullptr) break;
                check_pattern(s, s.n);
                if (keel::realloc(s.p, 0) != nullptr) fault("realloc(p, 0) kept a block");
                s = slot{};
                break;
            }
            unsigned char *old = s.p;
            s.p = nullptr;  // an answer equal to old is no duplicate
            // A block that must move asks malloc for its rounded size.
            block *expected = nullptr;
            if (old == nullptr) {
                expected = first_fit(n);
            } else if (n <= largest_request) {
                size_t c = rounded(n);
                uint32_t was = reinterpret_cast<block *>(old - header)->size;
                bool remapped = was > largest_shared_block && c > own_mapping_above;
                bool kept = was >= c && c >= was / 4;
                if (!remapped && !kept) expected = first_fit(c);
            }
            p = static_cast<unsigned char *>(keel::realloc(old, n));
            if (p != nullptr) check_first_fit(expected, p);
            if (p == nullptr) {
                if (errno != ENOMEM) fault("realloc failed without ENOMEM");
                s.p = old;
                if (old != nullptr) check_pattern(s, s.n);
                break;
            }
            check_block_fits(p, n);
            if (old == nullptr) {
                s.fill = next_fill++;
                if (next_fill == 0) next_fill = 1;
            } else {
                s.p = p;
                check_pattern(s, n < s.n ? n : s.n);
            }
            s.p = p;
            s.n = n;
            std::memset(p, s.fill, n);
            break;
        }
        default:
            if (s.p != nullptr) {
                release(s);
                break;
            }
            // An empty slot: a hostile call, on the next live block.
            for (unsigned i = 1; i <= slot_count; i++) {
                slot &other = slots[((op >> 2) + i) % slot_count];
                if (other.p == nullptr && i < slot_count) continue;
                hostile_call(uint8_t(n), uint16_t(n >> 4), other.p != nullptr ? &other : nullptr);
                if (other.p != nullptr) check_pattern(other, other.n);
                break;
            }
            break;
        }
        check_heap();
    }
    for (slot &s : slots)
        if (s.p != nullptr) release(s);
    check_heap();
    // All given back but one arena at most.
    if (sm::mapped_pages() * sm::page > kept_arena_limit) fault("pages left mapped after everything was freed");
    return 0;
}
