// The formatted-input engine against the host's sscanf: formats made of
// the integer, string, set, character and count conversions with literal
// text between them, on texts made of the pieces those conversions read.
// The count of conversions and every value stored must agree. Left out:
// "%Nc" with N > 1, which the host counts as matched when the input ends
// inside the field and keel, with ISO C, does not; and "0x" without a
// hexadecimal digit (see below).
#include <ctype.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "format/format_input.h"
#include "fuzz_input.h"

namespace {

const char *const directives[] = {"%d", "%u", "%x", "%o", "%i", "%s", "%5s", "%[a-z]", "%[^,]",
                                  "%c", "%n", "%*d", "%*s", "%2d", "%hhd", "%hd", "%lld",
                                  " ", ",", "a", "-", "%%", "x"};
const char *const pieces[] = {" ", "  ", "\t", "\n", ",", "-", "+", "0", "7", "12", "345",
                              "0x1f", "0X", "x", "a", "abc", "Z", "%", "9"};

constexpr int SLOTS = 8;

// Slot storage wide enough for every conversion; both sides start from
// the same filler so untouched slots compare equal too.
struct slots {
    union {
        long long number;
        char text[32];
    } slot[SLOTS];
};

int keel_sscanf(const char *text, const char *format, slots &s) {
    return keel::sscanf(text, format, &s.slot[0], &s.slot[1], &s.slot[2], &s.slot[3], &s.slot[4],
                        &s.slot[5], &s.slot[6], &s.slot[7]);
}
int host_sscanf(const char *text, const char *format, slots &s) {
    return ::sscanf(text, format, &s.slot[0], &s.slot[1], &s.slot[2], &s.slot[3], &s.slot[4],
                    &s.slot[5], &s.slot[6], &s.slot[7]);
}

// Runs of more than nine digits overflow an int, where ISO C leaves the
// result open.
bool long_digit_run(const char *text) {
    int run = 0;
    for (; *text; ++text) {
        run = (*text >= '0' && *text <= '9') || ((*text | 0x20) >= 'a' && (*text | 0x20) <= 'f') ? run + 1 : 0;
        if (run > 7) return true;
    }
    return false;
}

// "0x" with no hexadecimal digit after it: the host reads the 0, keel
// (with ISO C) refuses the field.
bool bare_hex_prefix(const char *text) {
    for (const char *p = text; p[0] && p[1]; ++p)
        if (p[0] == '0' && (p[1] | 0x20) == 'x' && !isxdigit(static_cast<unsigned char>(p[2])))
            return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz_input in(data, size);
    char format[96] = "";
    int conversions = 0;
    unsigned count = in.below(7);
    for (unsigned i = 0; i < count && conversions < SLOTS; ++i) {
        const char *d = in.pick(directives);
        if (d[0] == '%' && d[1] != '*' && d[1] != '%') ++conversions;
        strcat(format, d);
    }
    char text[64];
    in.text(text, sizeof text, pieces);
    if (long_digit_run(text) || bare_hex_prefix(text)) return 0;

    slots mine, theirs;
    memset(&mine, 0x5A, sizeof mine);
    memset(&theirs, 0x5A, sizeof theirs);
    int a = keel_sscanf(text, format, mine);
    int b = host_sscanf(text, format, theirs);
    if (a != b || memcmp(&mine, &theirs, sizeof mine) != 0)
        fprintf(stderr, "sscanf(\"%s\", \"%s\"): keel %d host %d\n", text, format, a, b);
    FUZZ_CHECK("sscanf", a == b);
    FUZZ_CHECK("sscanf", memcmp(&mine, &theirs, sizeof mine) == 0);
    return 0;
}
