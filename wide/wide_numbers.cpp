// wcstol and its kin: the wide text's leading run of ASCII units is
// narrowed into bytes and handed to the byte parsers, so wide and byte
// numbers follow one set of rules (white space, signs, prefixes, clamping
// and errno, decimal and hexadecimal floating point, inf and nan). A
// number is made of ASCII characters only, so the run holds every
// character the parser could take; its end maps back unit for unit.
// Runs up to 64 units are narrowed on the stack, longer ones on the heap.

#include <errno.h>

#include "format/float_conversion.h"
#include "format/number_parsing.h"
#include "internal/export.h"
#include "memory/heap.h"
#include "wide/wide_routines.h"

namespace keel {

namespace {
constexpr size_t STACK_RUN = 64;

// The bytes of a wide text's leading ASCII run, terminated.
struct narrowed {
    char small[STACK_RUN + 1];
    char *text;

    explicit narrowed(const wchar_t *s) {
        size_t length = 0;
        while (s[length] > 0 && s[length] < 0x80) ++length;
        text = length <= STACK_RUN ? small : static_cast<char *>(malloc(length + 1));
        if (text == nullptr) return;
        for (size_t i = 0; i < length; ++i) text[i] = static_cast<char>(s[i]);
        text[length] = 0;
    }
    ~narrowed() {
        if (text != small) free(text);
    }
    narrowed(const narrowed &) = delete;
    narrowed &operator=(const narrowed &) = delete;
};

// Runs a byte parser over the narrowed text; the end it reports becomes
// the same place in the wide text.
template <class T, class Parse>
T parse_wide(const wchar_t *s, wchar_t **end, Parse parse) {
    narrowed bytes(s);
    if (bytes.text == nullptr) {  // no memory for a very long run
        errno = ENOMEM;
        if (end != nullptr) *end = const_cast<wchar_t *>(s);
        return 0;
    }
    char *byte_end;
    T value = parse(bytes.text, &byte_end);
    if (end != nullptr) *end = const_cast<wchar_t *>(s) + (byte_end - bytes.text);
    return value;
}
}  // namespace

long wcstol(const wchar_t *s, wchar_t **end, int base) {
    return parse_wide<long>(s, end, [base](const char *t, char **e) { return strtol(t, e, base); });
}

unsigned long wcstoul(const wchar_t *s, wchar_t **end, int base) {
    return parse_wide<unsigned long>(s, end,
                                     [base](const char *t, char **e) { return strtoul(t, e, base); });
}

long long wcstoll(const wchar_t *s, wchar_t **end, int base) {
    return parse_wide<long long>(s, end,
                                 [base](const char *t, char **e) { return strtoll(t, e, base); });
}

unsigned long long wcstoull(const wchar_t *s, wchar_t **end, int base) {
    return parse_wide<unsigned long long>(
        s, end, [base](const char *t, char **e) { return strtoull(t, e, base); });
}

double wcstod(const wchar_t *s, wchar_t **end) {
    return parse_wide<double>(s, end, [](const char *t, char **e) { return strtod(t, e); });
}

float wcstof(const wchar_t *s, wchar_t **end) {
    return parse_wide<float>(s, end, [](const char *t, char **e) { return strtof(t, e); });
}

}  // namespace keel

KEEL_EXPORT(wcstol)
KEEL_EXPORT(wcstoul)
KEEL_EXPORT(wcstoll)
KEEL_EXPORT(wcstoull)
KEEL_EXPORT(wcstod)
KEEL_EXPORT(wcstof)
// long double is double on this target.
KEEL_EXPORT_AS(wcstold, wcstod)
