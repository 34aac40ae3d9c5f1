// The simulated mapping layer (see simulated_mappings.h). The heap reaches
// it through the same names the image uses: keel::mmap and the kernel-call
// stubs keel_sys_munmap and keel_sys_mremap. Anything the kernel would
// accept but a sound heap never does (unmapping pages it does not hold,
// unaligned lengths) stops the run at once.
#include "simulated_mappings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sanitizer/asan_interface.h>
#include <sys/mman.h>

#include "internal/kernel_calls.h"
#include "memory/heap.h"

extern "C" {
// Given C linkage and set from the simulated page size, so anything reading `page_size` by that
// plain name gets the same page this layer counts in.
unsigned page_size = simulated_mappings::page;
}

namespace simulated_mappings {
namespace {
// Reserved lazily by `base()` on first use and never released.
unsigned char *area;
// One flag per page of the area; `mapped_total` is kept equal to the number of true flags by
// `set_pages` alone.
bool mapped[page_count];
size_t mapped_total;
// Caps `mapped_total`; it starts at the whole area and `set_page_budget` lowers it to make `mmap`
// and `mremap` fail with `ENOMEM`.
size_t budget = page_count;

[[noreturn]] void refuse(const char *what) {
    std::fprintf(stderr, "simulated mappings: %s\n", what);
    std::abort();
}

unsigned char *base() {
    if (area == nullptr) {
        // Page alignment makes every page start a page-aligned address, which `held_range` relies
        // on; the whole area is poisoned so AddressSanitizer reports any touch of a page not
        // mapped.
        area = static_cast<unsigned char *>(std::aligned_alloc(page, page * page_count));
        if (area == nullptr) refuse("cannot reserve the area");
        ASAN_POISON_MEMORY_REGION(area, page * page_count);
    }
    return area;
}

size_t pages_for(size_t length) { return (length + page - 1) / page; }

void set_pages(size_t first, size_t count, bool on) {
    for (size_t i = first; i < first + count; i++) {
        // Only flags that change move the count, so setting a page to the state it already has
        // leaves `mapped_total` right.
        if (mapped[i] != on) mapped_total += on ? 1 : -1;
        mapped[i] = on;
    }
    unsigned char *start = base() + first * page;
    if (on) {
        ASAN_UNPOISON_MEMORY_REGION(start, count * page);
        std::memset(start, 0, count * page);  // fresh pages read as zero
    } else {
        ASAN_POISON_MEMORY_REGION(start, count * page);
    }
}

bool free_run(size_t first, size_t count) {
    for (size_t i = first; i < first + count; i++)
        if (mapped[i]) return false;
    return true;
}

// The highest free run of count pages, or page_count when none.
size_t place(size_t count) {
    // A request over the budget fails here, before any page is searched.
    if (count == 0 || count > page_count) return page_count;
    if (mapped_total + count > budget) return page_count;
    size_t run = 0;  // free pages from first upwards
    // Scans downward, `run` counting free pages from `first` up to the last mapped page above it.
    // With 8 pages, 6 and 7 mapped and `count` 2, `first` 5 gives `run` 1 and `first` 4 gives 2,
    // so pages 4 and 5 are returned.
    for (size_t first = page_count; first-- > 0;) {
        run = mapped[first] ? 0 : run + 1;
        if (run == count) return first;
    }
    return page_count;
}

// Checks an address range the heap hands back: whole pages, all mapped.
size_t held_range(void *address, size_t length) {
    uintptr_t a = reinterpret_cast<uintptr_t>(address);
    size_t first = page_index(a);
    // `page_index` returns `page_count` for an address outside the area.
    if (first == page_count || a % page != 0) refuse("range outside the area or unaligned");
    if (length == 0 || length % page != 0) refuse("length not whole pages");
    if (!all_mapped(a, length)) refuse("range holds pages that are not mapped");
    return first;
}
}  // namespace

size_t mapped_pages() { return mapped_total; }

size_t page_index(uintptr_t address) {
    uintptr_t start = reinterpret_cast<uintptr_t>(base());
    // Comparing the offset rather than `start + size` keeps the test free of pointer overflow.
    if (address < start || address - start >= page * page_count) return page_count;
    return (address - start) / page;
}

bool is_mapped(uintptr_t address) {
    size_t i = page_index(address);
    return i != page_count && mapped[i];
}

bool all_mapped(uintptr_t address, size_t length) {
    if (length == 0) return true;
    // Indexes the last byte, not one past it, so a range ending at the area's end still counts.
    size_t first = page_index(address), last = page_index(address + length - 1);
    if (first == page_count || last == page_count) return false;
    for (size_t i = first; i <= last; i++)
        if (!mapped[i]) return false;
    return true;
}

void set_page_budget(size_t pages) { budget = pages; }
}  // namespace simulated_mappings

namespace sm = simulated_mappings;

namespace keel {
void *mmap(void *addr, size_t length, int prot, int flags, int fd, off_t offset) {
    if (addr != nullptr || prot != (PROT_READ | PROT_WRITE) ||
        flags != (MAP_PRIVATE | MAP_ANONYMOUS) || fd != 0 || offset != 0)
        sm::refuse("the heap asked for an unexpected kind of mapping");
    // Rounds up: one page plus one byte takes 2 pages.
    size_t count = sm::pages_for(length);
    size_t first = sm::place(count);
    if (first == sm::page_count) {
        errno = ENOMEM;
        return MAP_FAILED;
    }
    sm::set_pages(first, count, true);
    return sm::base() + first * sm::page;
}

namespace kernel {
int munmap(void *address, size_t length) {
    // `held_range` refuses before any flag changes, so a bad range leaves the state untouched.
    sm::set_pages(sm::held_range(address, length), length / sm::page, false);
    return 0;
}

void *mremap(void *old, size_t old_length, size_t new_length, int flags, void *) {
    if (flags != MREMAP_MAYMOVE) sm::refuse("unexpected mremap flags");
    size_t first = sm::held_range(old, old_length);
    size_t old_count = old_length / sm::page;
    size_t new_count = sm::pages_for(new_length);
    if (new_count == 0) sm::refuse("mremap to nothing");
    // Shrinking releases only the tail pages and keeps the address.
    if (new_count <= old_count) {
        if (new_count < old_count) sm::set_pages(first + new_count, old_count - new_count, false);
        return old;
    }
    size_t extra = new_count - old_count;
    // Grows in place only when the pages just above lie inside the area, are free and fit the
    // budget.
    if (first + new_count <= sm::page_count && sm::free_run(first + old_count, extra) &&
        sm::mapped_pages() + extra <= sm::budget) {
        sm::set_pages(first + old_count, extra, true);
        return old;
    }
    size_t moved = sm::place(new_count);
    if (moved == sm::page_count) {
        errno = ENOMEM;
        return MAP_FAILED;
    }
    // The new pages are mapped and zeroed before the copy, and the old ones are poisoned only
    // after it, so the copy reads and writes mapped memory only.
    sm::set_pages(moved, new_count, true);
    std::memcpy(sm::base() + moved * sm::page, old, old_length);
    sm::set_pages(first, old_count, false);
    return sm::base() + moved * sm::page;
}
}  // namespace kernel
}  // namespace keel
