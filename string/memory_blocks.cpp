// Byte-block routines: copy, move, fill, compare and search, one byte per
// step with no alignment tricks.

#include "internal/export.h"
#include "string/string_routines.h"

namespace keel {

void *memcpy(void *dst, const void *src, size_t n) {
    // Always lowest address first; callers that overlap get the upward copy.
    auto *d = static_cast<unsigned char *>(dst);
    auto *s = static_cast<const unsigned char *>(src);
    for (size_t i = 0; i < n; ++i) d[i] = s[i];
    return dst;
}

void *memmove(void *dst, const void *src, size_t n) {
    auto *d = static_cast<unsigned char *>(dst);
    auto *s = static_cast<const unsigned char *>(src);
    // A destination below the source can be filled upward without
    // overwriting bytes still to be read; anything else goes downward.
    if (reinterpret_cast<unsigned long>(d) < reinterpret_cast<unsigned long>(s)) {
        for (size_t i = 0; i < n; ++i) d[i] = s[i];
    } else {
        for (size_t i = n; i != 0; --i) d[i - 1] = s[i - 1];
    }
    return dst;
}

void *memset(void *s, int c, size_t n) {
    auto *d = static_cast<unsigned char *>(s);
    const auto byte = static_cast<unsigned char>(c);
    for (size_t i = 0; i < n; ++i) d[i] = byte;
    return s;
}

void bzero(void *s, size_t n) { memset(s, 0, n); }

int memcmp(const void *a, const void *b, size_t n) {
    auto *p = static_cast<const unsigned char *>(a);
    auto *q = static_cast<const unsigned char *>(b);
    for (size_t i = 0; i < n; ++i)
        if (p[i] != q[i]) return p[i] - q[i];
    return 0;
}

void *memccpy(void *dst, const void *src, int c, size_t n) {
    auto *d = static_cast<unsigned char *>(dst);
    auto *s = static_cast<const unsigned char *>(src);
    const auto stop = static_cast<unsigned char>(c);
    for (size_t i = 0; i < n; ++i) {
        d[i] = s[i];
        if (s[i] == stop) return d + i + 1;
    }
    return nullptr;
}

void *memchr(const void *s, int c, size_t n) {
    auto *p = static_cast<const unsigned char *>(s);
    const auto wanted = static_cast<unsigned char>(c);
    for (size_t i = 0; i < n; ++i)
        if (p[i] == wanted) return const_cast<unsigned char *>(p + i);
    return nullptr;
}

void *memrchr(const void *s, int c, size_t n) {
    auto *p = static_cast<const unsigned char *>(s);
    const auto wanted = static_cast<unsigned char>(c);
    for (size_t i = n; i != 0; --i)
        if (p[i - 1] == wanted) return const_cast<unsigned char *>(p + i - 1);
    return nullptr;
}

void exchange_bytes(void *a, void *b, size_t n) {
    auto *p = static_cast<unsigned char *>(a);
    auto *q = static_cast<unsigned char *>(b);
    for (size_t i = 0; i < n; ++i) {
        const unsigned char t = p[i];
        p[i] = q[i];
        q[i] = t;
    }
}

}  // namespace keel

KEEL_EXPORT(memcpy)
KEEL_EXPORT(memmove)
KEEL_EXPORT(memset)
KEEL_EXPORT(bzero)
KEEL_EXPORT(memcmp)
KEEL_EXPORT(memccpy)
KEEL_EXPORT(memchr)
KEEL_EXPORT(memrchr)
KEEL_EXPORT(exchange_bytes)
