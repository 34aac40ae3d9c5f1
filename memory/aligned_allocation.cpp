// aligned_alloc, posix_memalign, memalign, valloc and pvalloc: the
// checks and error conventions of each, over the heap's aligned blocks
// (aligned_block in heap.cpp). Their results are ordinary blocks, which
// free and realloc take.

#include <errno.h>
#include <stddef.h>
#include <stdint.h>

#include "internal/export.h"
#include "memory/heap.h"

namespace keel {

namespace {
bool power_of_two(size_t n) { return n != 0 && (n & (n - 1)) == 0; }
}  // namespace

void *aligned_alloc(size_t alignment, size_t size) {
    // C17 lets the size be any multiple or not; an alignment that is not
    // a power of two is refused, as glibc does.
    if (!power_of_two(alignment)) {
        errno = EINVAL;
        return nullptr;
    }
    return aligned_block(alignment, size);
}

int posix_memalign(void **result, size_t alignment, size_t size) {
    // The error is the result; errno stays as the caller left it.
    if (!power_of_two(alignment) || alignment % sizeof(void *) != 0) return EINVAL;
    int saved = errno;
    void *p = aligned_block(alignment, size);
    errno = saved;
    if (p == nullptr) return ENOMEM;
    *result = p;
    return 0;
}

void *memalign(size_t alignment, size_t size) {
    // As glibc: an alignment that is not a power of two is raised to the
    // next one; one with no power of two above it is refused.
    if (alignment > (SIZE_MAX >> 1) + 1) {
        errno = EINVAL;
        return nullptr;
    }
    size_t power = 1;
    while (power < alignment) power <<= 1;
    return aligned_block(power, size);
}

void *valloc(size_t size) { return aligned_block(page_size, size); }

void *pvalloc(size_t size) {
    // The size rounded up to whole pages (one page for 0).
    size_t pages = size == 0 ? page_size : (size + (page_size - 1)) & ~size_t(page_size - 1);
    if (pages < size) {
        errno = ENOMEM;
        return nullptr;
    }
    return aligned_block(page_size, pages);
}

}  // namespace keel

KEEL_EXPORT(aligned_alloc)
KEEL_EXPORT(posix_memalign)
KEEL_EXPORT(memalign)
KEEL_EXPORT(valloc)
KEEL_EXPORT(pvalloc)
