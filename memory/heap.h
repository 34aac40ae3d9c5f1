// The heap as seen from the rest of the image.
#pragma once

#include <stddef.h>

namespace keel {
void *malloc(size_t n);
void free(void *p);
void *realloc(void *p, size_t n);
void *calloc(size_t count, size_t size);
}  // namespace keel
