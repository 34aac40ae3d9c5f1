// INTERIM, to be deleted when the string routines are merged: the few
// routines the environment, option parser and sort need, so that their
// tests link before then. Public names are not exported from here.
#include "memory/heap.h"
#include "string/string_routines.h"

namespace keel {
int strncmp(const char *a, const char *b, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]);
        const unsigned char y = static_cast<unsigned char>(b[i]);
        if (x != y) return x < y ? -1 : 1;
        if (x == 0) break;
    }
    return 0;
}
char *strchr(const char *s, int c) {
    for (;; ++s) {
        if (*s == static_cast<char>(c)) return const_cast<char *>(s);
        if (*s == 0) return nullptr;
    }
}
char *strrchr(const char *s, int c) {
    const char *found = nullptr;
    for (;; ++s) {
        if (*s == static_cast<char>(c)) found = s;
        if (*s == 0) return const_cast<char *>(found);
    }
}
char *strdup(const char *s) {
    const size_t n = strlen(s) + 1;
    auto *copy = static_cast<char *>(malloc(n));
    if (copy != nullptr) memcpy(copy, s, n);
    return copy;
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
