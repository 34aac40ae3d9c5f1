// The one integer-parsing core and the entries built on it.
//
// parse_integer reads from an input_source, so the same code serves the
// string functions and formatted input from a stream. The standard
// entries (strtol and its relatives) clamp to their type and set errno;
// bounded_strtoumax and the ato* functions keep the low bits of an
// oversized number, which the address parsers and the time-value parser
// rely on.

#include <errno.h>
#include <limits.h>
#include <stdint.h>

#include "format/input_source.h"
#include "format/number_parsing.h"
#include "internal/export.h"
#include "string/char_class.h"

namespace keel {
namespace {

// Value of c as a digit in bases up to 36, or -1 for anything else
// (INPUT_END included).
int digit_value(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    return -1;
}

}  // namespace

uint32_t skip_space(input_source &source, uint32_t limit) {
    uint32_t n = 0;
    while (n < limit && is_parse_space(source.peek())) {
        source.take();
        ++n;
    }
    return n;
}

parsed_integer parse_integer(input_source &source, int base, uint32_t limit) {
    parsed_integer result{};
    int c = limit != 0 ? source.peek() : INPUT_END;
    if (c == '+' || c == '-') {
        result.negative = c == '-';
        source.take();
        c = --limit != 0 ? source.peek() : INPUT_END;
    }

    // A leading '0' is a digit in its own right, so "0x" without a
    // hexadecimal digit after it still reads as the number 0.
    if ((base == 0 || base == 16) && c == '0') {
        source.take();
        result.digits_end = source.taken;
        if (--limit != 0 && (source.peek() | 0x20) == 'x') {
            source.take();
            --limit;
            base = 16;
            result.bare_prefix = true;
        } else if (base == 0) {
            base = 8;
        }
    } else if (base == 0) {
        base = 10;
    }

    uint64_t value = 0;
    bool overflow = false;
    for (; limit != 0; --limit) {
        int d = digit_value(source.peek());
        if (d < 0 || d >= base) break;
        // value * base + d, with the base (at least 1 here) in 32 bits:
        // two 32 x 32 products, and the carries out of 64 bits noted.
        uint32_t m = static_cast<uint32_t>(base);
        uint64_t low = static_cast<uint64_t>(static_cast<uint32_t>(value)) * m;
        uint64_t high = (value >> 32) * m;
        value = low + (high << 32);
        overflow |= (high >> 32) != 0 || value < low;
        value += static_cast<uint32_t>(d);
        overflow |= value < static_cast<uint32_t>(d);
        source.take();
        result.digits_end = source.taken;
        result.bare_prefix = false;
    }
    result.magnitude = value;
    result.overflow = overflow;
    return result;
}

// Kept out of line: the ato* entries and bounded_strtoimax share it.
[[gnu::noinline]] uintmax_t bounded_strtoumax(const char *s, char **end, int base,
                                             uint32_t bound) {
    input_source source = string_source(s);
    uint32_t spaces = skip_space(source, bound);
    parsed_integer n = parse_integer(source, base, bound - spaces);
    // Everything consumed counts, also a sign or prefix without digits.
    if (end) *end = const_cast<char *>(s + source.taken);
    return n.negative ? 0 - n.magnitude : n.magnitude;
}

intmax_t bounded_strtoimax(const char *s, char **end, int base, uint32_t bound) {
    return static_cast<intmax_t>(bounded_strtoumax(s, end, base, bound));
}

namespace {

// The standard entries: limit is the largest positive result of the type.
// A signed type reaches one further below zero; an unsigned one takes a
// '-' by negating in its own width, provided the magnitude fits. Out of
// range: the nearest limit and ERANGE. Without a number, 0 and the end
// at the start.
uint64_t standard_strto(const char *s, char **end, int base, uint64_t limit,
                        bool is_signed) {
    if (base != 0 && (base < 2 || base > 36)) {
        errno = EINVAL;
        if (end) *end = const_cast<char *>(s);
        return 0;
    }
    input_source source = string_source(s);
    skip_space(source, PARSE_UNBOUNDED);
    parsed_integer n = parse_integer(source, base, PARSE_UNBOUNDED);
    if (end) *end = const_cast<char *>(s + n.digits_end);
    uint64_t most = limit + (is_signed && n.negative ? 1 : 0);
    if (n.overflow || n.magnitude > most) {
        errno = ERANGE;
        return is_signed && n.negative ? 0 - most : most;
    }
    return n.negative ? 0 - n.magnitude : n.magnitude;
}

}  // namespace

uintmax_t strtoumax(const char *s, char **end, int base) {
    return standard_strto(s, end, base, UINT64_MAX, false);
}

unsigned long long strtoull(const char *s, char **end, int base) {
    return standard_strto(s, end, base, UINT64_MAX, false);
}

intmax_t strtoimax(const char *s, char **end, int base) {
    return static_cast<intmax_t>(standard_strto(s, end, base, INT64_MAX, true));
}

long long strtoll(const char *s, char **end, int base) {
    return static_cast<long long>(standard_strto(s, end, base, INT64_MAX, true));
}

unsigned long strtoul(const char *s, char **end, int base) {
    return static_cast<unsigned long>(standard_strto(s, end, base, ULONG_MAX, false));
}

long strtol(const char *s, char **end, int base) {
    return static_cast<long>(standard_strto(s, end, base, LONG_MAX, true));
}

// The ato* functions keep their old rule: the low bits, no errno.
int atoi(const char *s) {
    return static_cast<int>(
        static_cast<uint32_t>(bounded_strtoumax(s, nullptr, 10, PARSE_UNBOUNDED)));
}

long atol(const char *s) {
    return static_cast<long>(
        static_cast<uint32_t>(bounded_strtoumax(s, nullptr, 10, PARSE_UNBOUNDED)));
}

long long atoll(const char *s) {
    return bounded_strtoimax(s, nullptr, 10, PARSE_UNBOUNDED);
}

#ifndef KEEL_HOST  // facts of the ARM target, not of a host build
static_assert(sizeof(long) == 4 && sizeof(long long) == 8 && sizeof(intmax_t) == 8,
              "32-bit long, 64-bit long long and intmax_t");
#endif

}  // namespace keel

KEEL_EXPORT(bounded_strtoumax)
KEEL_EXPORT(bounded_strtoimax)
KEEL_EXPORT(strtoumax)
KEEL_EXPORT(strtoull)
KEEL_EXPORT(strtoimax)
KEEL_EXPORT(strtoll)
KEEL_EXPORT(strtoul)
KEEL_EXPORT(strtol)
KEEL_EXPORT(atoi)
KEEL_EXPORT(atol)
KEEL_EXPORT(atoll)
