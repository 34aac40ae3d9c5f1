// strcoll and strxfrm: collation is byte order in every keel locale, so
// strcoll is strcmp and the transformed string is the string itself. The
// locale argument of the _l forms lies in a register (strcoll_l) or on
// the stack (strxfrm_l) that the plain forms never read, so each _l form
// is its plain form.

#include "internal/export.h"
#include "string/string_routines.h"

namespace keel {

// A function of its own, not an alias of strcmp: strcmp's slot has its
// place in the image's hot page, and its aliases would have to share it.
int strcoll(const char *a, const char *b) { return strcmp(a, b); }

// Copies src when it fits in n bytes with its terminator; returns its
// length either way, so a result of n or more means dst holds nothing
// useful.
size_t strxfrm(char *dst, const char *src, size_t n) {
    size_t length = strlen(src);
    if (length < n) memcpy(dst, src, length + 1);
    return length;
}

}  // namespace keel

KEEL_EXPORT(strcoll)
KEEL_EXPORT_AS(strcoll_l, strcoll)
KEEL_EXPORT(strxfrm)
KEEL_EXPORT_AS(strxfrm_l, strxfrm)
