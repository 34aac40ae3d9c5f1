// Sorting, searching, the 48-bit generators and wildcard matching as seen
// from keel's own code (scandir sorts through qsort).
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace keel {
using sort_compare_function = int (*)(const void *, const void *);

void qsort(void *base, size_t count, size_t size, sort_compare_function compar);
void *bsearch(const void *key, const void *base, size_t count, size_t size,
              sort_compare_function compar);

// One step of the 48-bit generator on state (three 16-bit words, least
// significant first); returns bits 47..16 of the new state.
uint32_t rand48_step(unsigned short state[3]);
long lrand48();
long mrand48();
long nrand48(unsigned short state[3]);
void srand48(long seed);
unsigned short *seed48(unsigned short state[3]);

int fnmatch(const char *pattern, const char *string, int flags);
}  // namespace keel
