// String lengths and copies, including the size-bounded strl* forms.

#include "internal/export.h"
#include "string/string_routines.h"
#include "string/word_access.h"

namespace keel {

// The aligned word holding the start comes first, its bytes before the
// start made nonzero, then the next word if that leaves the pointer off
// an 8-byte boundary, then two aligned words per step.
KEEL_WHOLE_WORD_READS size_t strlen(const char *s) {
    const uintptr_t offset = reinterpret_cast<uintptr_t>(s) & (sizeof(words::word) - 1);
    const char *p = s - offset;
    words::word first = words::zero_bytes(words::load_whole(p) | ((1u << (8 * offset)) - 1));
    if (first != 0) return words::first_zero_byte(first) - offset;
    p += sizeof(words::word);
    if (!words::aligned(p, 8)) {
        first = words::zero_bytes(words::load_whole(p));
        if (first != 0) return static_cast<size_t>(p - s) + words::first_zero_byte(first);
        p += sizeof(words::word);
    }
    words::word second;
    for (;; p += 8) {
        first = words::zero_bytes(words::load_whole(p));
        second = words::zero_bytes(words::load_whole(p + 4));
        if ((first | second) != 0) break;
    }
    size_t n = static_cast<size_t>(p - s);
    return first != 0 ? n + words::first_zero_byte(first) : n + 4 + words::first_zero_byte(second);
}

size_t strnlen(const char *s, size_t maxlen) {
    // The bound is tested first so s[maxlen] is never touched.
    size_t n = 0;
    while (n < maxlen && s[n] != 0) ++n;
    return n;
}

char *strcpy(char *dst, const char *src) {
    stpcpy(dst, src);
    return dst;
}

char *strcat(char *dst, const char *src) {
    strcpy(strchr(dst, 0), src);
    return dst;
}

char *strncpy(char *dst, const char *src, size_t n) {
    size_t i = 0;
    while (i < n) {
        dst[i] = src[i];
        ++i;
        if (src[i - 1] == 0) break;
    }
    // The rest of the n bytes are cleared; a source of n bytes or more
    // leaves dst without a terminator.
    memset(dst + i, 0, n - i);
    return dst;
}

char *strncat(char *dst, const char *src, size_t n) {
    char *end = strchr(dst, 0);
    size_t i = 0;
    while (i < n) {
        end[i] = src[i];
        if (src[i] == 0) return dst;
        ++i;
    }
    end[i] = 0;
    return dst;
}

size_t strlcpy(char *dst, const char *src, size_t size) {
    size_t count = 0;
    while (src[count] != 0) {
        if (count + 1 < size) dst[count] = src[count];
        ++count;
    }
    if (size != 0) dst[count < size ? count : size - 1] = 0;
    return count;
}

size_t strlcat(char *dst, const char *src, size_t size) {
    size_t i = 0;
    while (i < size && dst[i] != 0) ++i;
    // No terminator within size bytes: nothing may be written.
    if (i == size) return size + strlen(src);
    size_t stored = i;
    for (const char *s = src; *s != 0; ++s) {
        ++i;
        if (i < size) dst[stored++] = *s;
    }
    dst[stored] = 0;
    return i;
}

void *mempcpy(void *dst, const void *src, size_t n) {
    return static_cast<char *>(memcpy(dst, src, n)) + n;
}

char *stpcpy(char *dst, const char *src) {
    size_t i = 0;
    while ((dst[i] = src[i]) != 0) ++i;
    return dst + i;
}

char *stpncpy(char *dst, const char *src, size_t n) {
    size_t length = strnlen(src, n);
    memcpy(dst, src, length);
    memset(dst + length, 0, n - length);
    return dst + length;
}

}  // namespace keel

KEEL_EXPORT(strlen)
KEEL_EXPORT(strnlen)
KEEL_EXPORT(strcpy)
KEEL_EXPORT(strcat)
KEEL_EXPORT(strncpy)
KEEL_EXPORT(strncat)
KEEL_EXPORT(strlcpy)
KEEL_EXPORT(strlcat)
KEEL_EXPORT(mempcpy)
KEEL_EXPORT(stpcpy)
KEEL_EXPORT(stpncpy)
