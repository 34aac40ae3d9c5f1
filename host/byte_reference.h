// The byte-block and string routines written the plain way, one byte per
// step: what keel's word-at-a-time forms must match byte for byte and
// result for result (the difference of the bytes where a comparison
// stops, the address a search returns, an upward copy over an overlap).
#pragma once

#include <stddef.h>

namespace reference {

inline void *memcpy(void *dst, const void *src, size_t n) {
    auto *d = static_cast<unsigned char *>(dst);
    auto *s = static_cast<const unsigned char *>(src);
    for (size_t i = 0; i < n; ++i) d[i] = s[i];
    return dst;
}

inline void *memmove(void *dst, const void *src, size_t n) {
    auto *d = static_cast<unsigned char *>(dst);
    auto *s = static_cast<const unsigned char *>(src);
    if (d < s) {
        for (size_t i = 0; i < n; ++i) d[i] = s[i];
    } else {
        for (size_t i = n; i != 0; --i) d[i - 1] = s[i - 1];
    }
    return dst;
}

inline void *memset(void *s, int c, size_t n) {
    auto *d = static_cast<unsigned char *>(s);
    for (size_t i = 0; i < n; ++i) d[i] = static_cast<unsigned char>(c);
    return s;
}

inline int memcmp(const void *a, const void *b, size_t n) {
    auto *p = static_cast<const unsigned char *>(a);
    auto *q = static_cast<const unsigned char *>(b);
    for (size_t i = 0; i < n; ++i)
        if (p[i] != q[i]) return p[i] - q[i];
    return 0;
}

inline const void *memchr(const void *s, int c, size_t n) {
    auto *p = static_cast<const unsigned char *>(s);
    for (size_t i = 0; i < n; ++i)
        if (p[i] == static_cast<unsigned char>(c)) return p + i;
    return nullptr;
}

inline size_t strlen(const char *s) {
    size_t n = 0;
    while (s[n] != 0) ++n;
    return n;
}

inline const char *strchr(const char *s, int c) {
    for (;; ++s) {
        if (*s == static_cast<char>(c)) return s;
        if (*s == 0) return nullptr;
    }
}

inline int strcmp(const char *a, const char *b) {
    auto *p = reinterpret_cast<const unsigned char *>(a);
    auto *q = reinterpret_cast<const unsigned char *>(b);
    size_t i = 0;
    while (p[i] != 0 && p[i] == q[i]) ++i;
    return p[i] - q[i];
}

}  // namespace reference
