// The string front ends of the formatted-output engine.
#include <errno.h>
#include <stdint.h>

#include "format/format_output.h"
#include "internal/export.h"
#include "memory/heap.h"

namespace keel {

int snprintf(char *buf, size_t size, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int n = vsnprintf(buf, size, format, ap);
    va_end(ap);
    return n;
}

// The caller promises room enough: no limit.
int vsprintf(char *buf, const char *format, va_list ap) {
    return vsnprintf(buf, SIZE_MAX, format, ap);
}

int sprintf(char *buf, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int n = vsnprintf(buf, SIZE_MAX, format, ap);
    va_end(ap);
    return n;
}

// Two passes over the same arguments: one to measure, one to fill a block
// of exactly the right size.
int vasprintf(char **strp, const char *format, va_list ap) {
    va_list again;
    va_copy(again, ap);
    int n = vsnprintf(nullptr, 0, format, ap);
    if (n < 0) {
        // Too long to report; nothing is allocated.
        *strp = nullptr;
        va_end(again);
        return -1;
    }
    char *p = static_cast<char *>(malloc(static_cast<size_t>(n) + 1));
    *strp = p;
    if (p == nullptr) {
        va_end(again);
        return -1;
    }
    n = vsnprintf(p, static_cast<size_t>(n) + 1, format, again);
    va_end(again);
    return n;
}

int asprintf(char **strp, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int n = vasprintf(strp, format, ap);
    va_end(ap);
    return n;
}

}  // namespace keel
KEEL_EXPORT(snprintf)
KEEL_EXPORT(vsprintf)
KEEL_EXPORT(sprintf)
KEEL_EXPORT(vasprintf)
KEEL_EXPORT(asprintf)
