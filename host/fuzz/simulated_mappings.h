// A stand-in for the kernel's anonymous mappings, for host builds of the
// heap: mmap, munmap and mremap work on whole pages of one reserved area,
// placing new mappings top-down as Linux does (so that they often touch),
// and pages that are not mapped are poisoned for AddressSanitizer.
#pragma once

#include <cstddef>
#include <cstdint>

namespace simulated_mappings {
constexpr size_t page = 4096;
constexpr size_t page_count = 16384;  // 64 MiB

// The number of pages currently mapped, and whether one address is.
size_t mapped_pages();
bool is_mapped(uintptr_t address);
// Every page of [address, address + length) mapped.
bool all_mapped(uintptr_t address, size_t length);
// Index of a page inside the area, or page_count for an address outside.
size_t page_index(uintptr_t address);
// Makes mapping fail once more than this many pages would be mapped.
void set_page_budget(size_t pages);
}  // namespace simulated_mappings
