// reallocarray: realloc for count elements of size bytes, where the
// product's overflow fails with ENOMEM instead of wrapping into a small
// block that the caller would then overrun.
#include <errno.h>

#include "internal/export.h"
#include "memory/heap.h"

namespace keel {

void *reallocarray(void *p, size_t count, size_t size) {
    size_t bytes;
    if (__builtin_mul_overflow(count, size, &bytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    return keel::realloc(p, bytes);
}

}  // namespace keel

KEEL_EXPORT(reallocarray)
