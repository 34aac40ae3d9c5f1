// Copies of strings on the heap; the caller frees them.

#include "internal/export.h"
#include "memory/heap.h"
#include "string/string_routines.h"

namespace keel {

// The size counts the terminator, so one memcpy also copies it.
char *strdup(const char *s) {
    const size_t size = strlen(s) + 1;
    auto *copy = static_cast<char *>(malloc(size));
    if (copy == nullptr) return nullptr;
    memcpy(copy, s, size);
    return copy;
}

char *strndup(const char *s, size_t n) {
    // At most n bytes are read, and the copy is always terminated, even when s has no terminator
    // within n bytes.
    const size_t length = strnlen(s, n);
    auto *copy = static_cast<char *>(malloc(length + 1));
    if (copy == nullptr) return nullptr;
    memcpy(copy, s, length);
    copy[length] = 0;
    return copy;
}

}  // namespace keel

KEEL_EXPORT(strdup)
KEEL_EXPORT(strndup)
