// The wcs and wmem string functions: plain loops over 32-bit units.
// Comparisons order by code point (the unsigned value of the unit), as
// collation does in every keel locale; wcscasecmp and its kin live with
// the case tables (wide/wide_classes.cpp).

#include <stdint.h>

#include "internal/export.h"
#include "memory/heap.h"
#include "wide/wide_routines.h"

namespace keel {

namespace {
// wchar_t is signed on some hosts the portable code is tested on; the
// order is always that of the code points.
inline int compare_units(wchar_t a, wchar_t b) {
    return static_cast<uint32_t>(a) < static_cast<uint32_t>(b) ? -1 : a != b;
}

inline bool in_set(wchar_t c, const wchar_t *set) {
    for (; *set != 0; ++set)
        if (*set == c) return true;
    return false;
}
}  // namespace

size_t wcslen(const wchar_t *s) {
    const wchar_t *p = s;
    while (*p != 0) ++p;
    return static_cast<size_t>(p - s);
}

size_t wcsnlen(const wchar_t *s, size_t maxlen) {
    size_t n = 0;
    while (n < maxlen && s[n] != 0) ++n;
    return n;
}

wchar_t *wcpcpy(wchar_t *dst, const wchar_t *src) {
    while ((*dst = *src++) != 0) ++dst;
    return dst;
}

wchar_t *wcscpy(wchar_t *dst, const wchar_t *src) {
    wcpcpy(dst, src);
    return dst;
}

// Copies at most n units and pads the rest of the n with zeros; returns
// the first padded unit, or dst + n.
wchar_t *wcpncpy(wchar_t *dst, const wchar_t *src, size_t n) {
    size_t i = 0;
    for (; i < n && src[i] != 0; ++i) dst[i] = src[i];
    wchar_t *end = dst + i;
    for (; i < n; ++i) dst[i] = 0;
    return end;
}

wchar_t *wcsncpy(wchar_t *dst, const wchar_t *src, size_t n) {
    wcpncpy(dst, src, n);
    return dst;
}

wchar_t *wcscat(wchar_t *dst, const wchar_t *src) {
    wcscpy(dst + wcslen(dst), src);
    return dst;
}

wchar_t *wcsncat(wchar_t *dst, const wchar_t *src, size_t n) {
    wchar_t *end = dst + wcslen(dst);
    size_t i = 0;
    for (; i < n && src[i] != 0; ++i) end[i] = src[i];
    end[i] = 0;
    return dst;
}

int wcscmp(const wchar_t *a, const wchar_t *b) {
    while (*a != 0 && *a == *b) ++a, ++b;
    return compare_units(*a, *b);
}

int wcsncmp(const wchar_t *a, const wchar_t *b, size_t n) {
    for (; n != 0; --n, ++a, ++b)
        if (*a != *b || *a == 0) return compare_units(*a, *b);
    return 0;
}

// Collation is code point order in every keel locale.
int wcscoll(const wchar_t *a, const wchar_t *b) { return wcscmp(a, b); }

size_t wcsxfrm(wchar_t *dst, const wchar_t *src, size_t n) {
    size_t length = wcslen(src);
    if (length < n) wmemcpy(dst, src, length + 1);
    return length;
}

wchar_t *wcschr(const wchar_t *s, wchar_t c) {
    for (;; ++s) {
        if (*s == c) return const_cast<wchar_t *>(s);
        if (*s == 0) return nullptr;
    }
}

wchar_t *wcsrchr(const wchar_t *s, wchar_t c) {
    const wchar_t *found = nullptr;
    for (;; ++s) {
        if (*s == c) found = s;
        if (*s == 0) return const_cast<wchar_t *>(found);
    }
}

// A plain scan: wide texts are short, and the worst case is
// length(hay) * length(needle) unit comparisons. An empty needle matches
// at the start, as ISO C asks.
wchar_t *wcsstr(const wchar_t *hay, const wchar_t *needle) {
    size_t length = wcslen(needle);
    if (length == 0) return const_cast<wchar_t *>(hay);
    for (; *hay != 0; ++hay)
        if (wcsncmp(hay, needle, length) == 0) return const_cast<wchar_t *>(hay);
    return nullptr;
}

size_t wcsspn(const wchar_t *s, const wchar_t *accept) {
    size_t n = 0;
    while (s[n] != 0 && in_set(s[n], accept)) ++n;
    return n;
}

size_t wcscspn(const wchar_t *s, const wchar_t *reject) {
    size_t n = 0;
    while (s[n] != 0 && !in_set(s[n], reject)) ++n;
    return n;
}

wchar_t *wcspbrk(const wchar_t *s, const wchar_t *set) {
    s += wcscspn(s, set);
    return *s != 0 ? const_cast<wchar_t *>(s) : nullptr;
}

wchar_t *wcstok(wchar_t *s, const wchar_t *delim, wchar_t **save) {
    if (s == nullptr) s = *save;
    if (s == nullptr) return nullptr;
    s += wcsspn(s, delim);
    if (*s == 0) {
        *save = nullptr;
        return nullptr;
    }
    wchar_t *end = s + wcscspn(s, delim);
    if (*end != 0) {
        *end = 0;
        *save = end + 1;
    } else {
        *save = nullptr;
    }
    return s;
}

wchar_t *wcsdup(const wchar_t *s) {
    size_t units = wcslen(s) + 1;
    auto *copy = static_cast<wchar_t *>(malloc(units * sizeof(wchar_t)));
    if (copy != nullptr) wmemcpy(copy, s, units);
    return copy;
}

wchar_t *wmemcpy(wchar_t *dst, const wchar_t *src, size_t n) {
    for (size_t i = 0; i < n; ++i) dst[i] = src[i];
    return dst;
}

wchar_t *wmempcpy(wchar_t *dst, const wchar_t *src, size_t n) { return wmemcpy(dst, src, n) + n; }

wchar_t *wmemmove(wchar_t *dst, const wchar_t *src, size_t n) {
    if (reinterpret_cast<uintptr_t>(dst) - reinterpret_cast<uintptr_t>(src) >= n * sizeof(wchar_t))
        return wmemcpy(dst, src, n);
    // dst starts inside the source: copy from the end.
    for (size_t i = n; i != 0; --i) dst[i - 1] = src[i - 1];
    return dst;
}

wchar_t *wmemset(wchar_t *s, wchar_t c, size_t n) {
    for (size_t i = 0; i < n; ++i) s[i] = c;
    return s;
}

int wmemcmp(const wchar_t *a, const wchar_t *b, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return compare_units(a[i], b[i]);
    return 0;
}

wchar_t *wmemchr(const wchar_t *s, wchar_t c, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (s[i] == c) return const_cast<wchar_t *>(s + i);
    return nullptr;
}

}  // namespace keel

KEEL_EXPORT(wcslen)
KEEL_EXPORT(wcsnlen)
KEEL_EXPORT(wcscpy)
KEEL_EXPORT(wcpcpy)
KEEL_EXPORT(wcsncpy)
KEEL_EXPORT(wcpncpy)
KEEL_EXPORT(wcscat)
KEEL_EXPORT(wcsncat)
KEEL_EXPORT(wcscmp)
KEEL_EXPORT(wcsncmp)
KEEL_EXPORT(wcscoll)
KEEL_EXPORT_AS(wcscoll_l, wcscoll)
KEEL_EXPORT(wcsxfrm)
KEEL_EXPORT_AS(wcsxfrm_l, wcsxfrm)
KEEL_EXPORT(wcschr)
KEEL_EXPORT(wcsrchr)
KEEL_EXPORT(wcsstr)
KEEL_EXPORT_AS(wcswcs, wcsstr)
KEEL_EXPORT(wcsspn)
KEEL_EXPORT(wcscspn)
KEEL_EXPORT(wcspbrk)
KEEL_EXPORT(wcstok)
KEEL_EXPORT(wcsdup)
KEEL_EXPORT(wmemcpy)
KEEL_EXPORT(wmempcpy)
KEEL_EXPORT(wmemmove)
KEEL_EXPORT(wmemset)
KEEL_EXPORT(wmemcmp)
KEEL_EXPORT(wmemchr)
