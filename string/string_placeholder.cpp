// Placeholder until the string routines land.
#include "internal/export.h"
#include "string/string_routines.h"
namespace keel {
// Copies byte at a time, front to back, and returns dst as the standard call does.
void *memcpy(void *dst, const void *src, size_t n) {
    auto *d = static_cast<unsigned char *>(dst);
    auto *s = static_cast<const unsigned char *>(src);
    for (size_t i = 0; i < n; ++i) d[i] = s[i];
    return dst;
}
void *memset(void *dst, int c, size_t n) {
    auto *d = static_cast<unsigned char *>(dst);
    // Only the low byte of c is stored, since the cast truncates it.
    for (size_t i = 0; i < n; ++i) d[i] = static_cast<unsigned char>(c);
    return dst;
}
size_t strlen(const char *s) { size_t n = 0; while (s[n]) ++n; return n; }
// The copy takes strlen plus one bytes, so the terminator comes along.
char *strcpy(char *dst, const char *src) { memcpy(dst, src, strlen(src) + 1); return dst; }
}
KEEL_EXPORT(memcpy)
KEEL_EXPORT(memset)
KEEL_EXPORT(strlen)
KEEL_EXPORT(strcpy)
