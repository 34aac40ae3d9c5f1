// lfind and lsearch over an array of equal-sized elements, and insque and
// remque over queues whose elements begin with a forward and a backward
// link.

#include <search.h>

#include "internal/export.h"
#include "string/string_routines.h"

namespace keel {

void *lfind(const void *key, const void *base, size_t *count, size_t size,
            int (*compar)(const void *, const void *)) {
    auto *element = static_cast<const char *>(base);
    for (size_t i = 0; i < *count; ++i, element += size)
        if (compar(key, element) == 0) return const_cast<char *>(element);
    return nullptr;
}

// Appends key when it is not there; the array must have room for one more.
void *lsearch(const void *key, void *base, size_t *count, size_t size,
              int (*compar)(const void *, const void *)) {
    void *found = keel::lfind(key, base, count, size, compar);
    if (found != nullptr) return found;
    char *end = static_cast<char *>(base) + *count * size;
    keel::memcpy(end, key, size);
    ++*count;
    return end;
}

namespace {
struct queue_links {
    queue_links *next;
    queue_links *previous;
};
}  // namespace

// A null previous starts a new linear queue of one element.
void insque(void *element, void *previous) {
    auto *e = static_cast<queue_links *>(element);
    auto *p = static_cast<queue_links *>(previous);
    if (p == nullptr) {
        e->next = e->previous = nullptr;
        return;
    }
    e->next = p->next;
    e->previous = p;
    if (p->next != nullptr) p->next->previous = e;
    p->next = e;
}

void remque(void *element) {
    auto *e = static_cast<queue_links *>(element);
    if (e->next != nullptr) e->next->previous = e->previous;
    if (e->previous != nullptr) e->previous->next = e->next;
}

}  // namespace keel

KEEL_EXPORT(lfind)
KEEL_EXPORT(lsearch)
KEEL_EXPORT(insque)
KEEL_EXPORT(remque)
