// Placeholder until the heap lands: a bump allocator over one mapping.
#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "memory/heap.h"

namespace keel {
constinit static char *heap_cursor = nullptr;
constinit static size_t heap_left = 0;
void *malloc(size_t n) {
    n = (n + 15) & ~size_t(15);
    if (n > heap_left) {
        void *m = kernel::mmap2(nullptr, 1 << 20, 3, 0x22, -1, 0);
        if (m == reinterpret_cast<void *>(-1)) return nullptr;
        heap_cursor = static_cast<char *>(m);
        heap_left = 1 << 20;
    }
    void *p = heap_cursor;
    heap_cursor += n;
    heap_left -= n;
    return p;
}
void free(void *) {}
}  // namespace keel
KEEL_EXPORT(malloc)
KEEL_EXPORT(free)
