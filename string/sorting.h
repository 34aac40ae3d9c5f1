// Sorting, searching and wildcard matching as seen from keel's own code
// (scandir sorts through qsort).
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace keel {
using sort_compare_function = int (*)(const void *, const void *);

void qsort(void *base, size_t count, size_t size, sort_compare_function compar);
void *bsearch(const void *key, const void *base, size_t count, size_t size,
              sort_compare_function compar);

int fnmatch(const char *pattern, const char *string, int flags);
}  // namespace keel
