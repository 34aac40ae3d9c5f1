// The heap and the mapping calls as seen from the rest of the image.
#pragma once

#include <keel/extras.h>
#include <stddef.h>
#include <stdint.h>
#include <sys/types.h>

namespace keel {
void *malloc(size_t n);
void free(void *p);
void *realloc(void *p, size_t n);
void *calloc(size_t count, size_t size);

// The block record is the public struct heap_block (keel/extras.h).
extern ::heap_block heap_sentinel;
void *heap_take_block(::heap_block *b, uint32_t c);
::heap_block *heap_release_block(::heap_block *b);
#ifdef KEEL_HOST
// For the host's checks: null when the lists of large and of big free
// blocks hold exactly those blocks of the free list, in its order; else a
// fault.
const char *heap_large_list_fault();
#endif

// A block whose area is aligned to 'alignment' (a power of two), at least
// n bytes; null with ENOMEM. Target only (see heap.cpp).
void *aligned_block(size_t alignment, size_t n);

// Ends the process when free or realloc is handed a block that the heap
// did not give out or has taken back, or whose header (or a neighbour's)
// is corrupted: one line on standard error naming what and where, then
// SIGABRT. Called before any list is changed. The host's fuzz target
// defines its own, which records the report and returns to the target.
[[noreturn]] void heap_fault(const char *what, const void *where);

void *mmap(void *addr, size_t length, int prot, int flags, int fd, off_t offset);
int brk(void *addr);
void *sbrk(intptr_t increment);
}  // namespace keel
