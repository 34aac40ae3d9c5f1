// The one integer-parsing core and the standard entries built on it.
//
// Values are accumulated in 64 bits with wrap-around and never clamped:
// the formatted-input engine and the address parsers rely on getting the
// low bits of an oversized number, and no entry here writes errno.

#include "format/number_parsing.h"

#include "internal/export.h"
#include "string/char_class.h"

namespace keel {
namespace {

// Value of c as a digit in bases up to 36, or -1 for anything else.
int digit_value(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    return -1;
}

bool is_hex_prefix(const unsigned char *p) {
    return p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
}

}  // namespace

uintmax_t bounded_strtoumax(const char *s, char **end, int base, uint32_t bound) {
    const auto *p = reinterpret_cast<const unsigned char *>(s);
    uint32_t n = bound;

    while (n != 0 && (char_class(*p) & CC_SPACE)) {
        ++p;
        --n;
    }

    bool negative = false;
    if (n != 0 && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
        --n;
    }

    // The prefix is taken even when no digit follows it; the end position
    // then lies after it. is_hex_prefix only looks at p[1] when p[0] is '0',
    // so it never reads past the terminator.
    if (base == 0) {
        if (n >= 2 && is_hex_prefix(p)) {
            p += 2;
            n -= 2;
            base = 16;
        } else if (n >= 1 && *p == '0') {
            ++p;
            --n;
            base = 8;
        } else {
            base = 10;
        }
    } else if (base == 16 && n >= 2 && is_hex_prefix(p)) {
        p += 2;
        n -= 2;
    }

    // Any other base is taken as it is: above 36 only the digits up to 'z'
    // exist, base 1 accepts only '0', a negative base accepts nothing.
    const uint64_t multiplier = static_cast<uint64_t>(static_cast<int64_t>(base));
    uint64_t value = 0;
    while (n != 0) {
        int d = digit_value(*p);
        if (d < 0 || d >= base) break;
        value = value * multiplier + static_cast<uint64_t>(d);
        ++p;
        --n;
    }

    if (end) *end = const_cast<char *>(reinterpret_cast<const char *>(p));
    return negative ? 0 - value : value;
}

intmax_t bounded_strtoimax(const char *s, char **end, int base, uint32_t bound) {
    return static_cast<intmax_t>(bounded_strtoumax(s, end, base, bound));
}

uintmax_t strtoumax(const char *s, char **end, int base) {
    return bounded_strtoumax(s, end, base, PARSE_UNBOUNDED);
}

unsigned long long strtoull(const char *s, char **end, int base) {
    return bounded_strtoumax(s, end, base, PARSE_UNBOUNDED);
}

intmax_t strtoimax(const char *s, char **end, int base) {
    return bounded_strtoimax(s, end, base, PARSE_UNBOUNDED);
}

long long strtoll(const char *s, char **end, int base) {
    return bounded_strtoimax(s, end, base, PARSE_UNBOUNDED);
}

// The 32-bit entries keep the low half of the 64-bit result.
unsigned long strtoul(const char *s, char **end, int base) {
    return static_cast<unsigned long>(bounded_strtoumax(s, end, base, PARSE_UNBOUNDED));
}

long strtol(const char *s, char **end, int base) {
    return static_cast<long>(
        static_cast<uint32_t>(bounded_strtoumax(s, end, base, PARSE_UNBOUNDED)));
}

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
