// The memory and string routines as seen from keel's own code.
#pragma once

#include <stddef.h>

namespace keel {
void *memcpy(void *dst, const void *src, size_t n);
void *memmove(void *dst, const void *src, size_t n);
void *memset(void *s, int c, size_t n);
int memcmp(const void *a, const void *b, size_t n);
size_t strlen(const char *s);
char *strcpy(char *dst, const char *src);
int strncmp(const char *a, const char *b, size_t n);
char *strchr(const char *s, int c);
char *strrchr(const char *s, int c);
char *strdup(const char *s);
// Swaps the n bytes at a with the n bytes at b (the sort's element swap).
void exchange_bytes(void *a, void *b, size_t n);
}  // namespace keel
