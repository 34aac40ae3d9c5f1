// The formatted-output engine, one conversion at a time with every flag,
// width, precision and length, against the host's snprintf for the
// integer, character and string conversions; and for any size, output cut
// at the size, terminated, never written beyond it, with the full length
// returned.
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "format/format_output.h"
#include "fuzz_input.h"

namespace {

int keel_snprintf(char *buffer, size_t size, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int n = keel::vsnprintf(buffer, size, format, ap);
    va_end(ap);
    return n;
}

const char *const lengths[] = {"", "", "hh", "h", "l", "ll", "j", "z", "t"};
const char conversions[] = "diouxXcs%";
const char *const strings[] = {"", "a", "hello", "text with spaces", "\xe9t\xe9"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz_input in(data, size);
    char format[64];
    char *f = format;
    *f++ = in.byte() & 1 ? 'x' : '[';
    *f++ = '%';
    char conversion = conversions[in.below(sizeof conversions - 1)];
    // Left to keel's own documented rules: '+' and ' ' on unsigned
    // conversions, '0' on strings and characters, a precision on %c.
    bool is_unsigned = strchr("ouxX", conversion) != nullptr;
    bool is_text = strchr("cs%", conversion) != nullptr;
    unsigned flag_bits = in.byte();
    for (int i = 0; i < 5; ++i) {
        char flag = "-+ #0"[i];
        if (is_unsigned && (flag == '+' || flag == ' ')) continue;
        if (is_text && flag == '0') continue;
        if (flag_bits >> i & 1) *f++ = flag;
    }
    bool star_width = false, star_precision = false;
    int width = 0, precision = 0;
    switch (in.below(4)) {
    case 1: f += sprintf(f, "%u", in.below(40)); break;
    case 2: *f++ = '*'; star_width = true; width = static_cast<int>(in.below(81)) - 40; break;
    default: break;
    }
    switch (conversion == 'c' ? 0 : in.below(5)) {
    case 1: *f++ = '.'; break;
    case 2: f += sprintf(f, ".%u", in.below(40)); break;
    case 3: *f++ = '.'; *f++ = '*'; star_precision = true; precision = static_cast<int>(in.below(81)) - 40; break;
    default: break;
    }
    const char *length = in.pick(lengths);
    if (conversion == 'c' || conversion == 's' || conversion == '%') length = "";
    f += sprintf(f, "%s%c]", length, conversion);

    // The argument, of the type the length asks for.
    unsigned long long value = in.wide();
    switch (in.below(4)) {
    case 0: value &= 0xff; break;
    case 1: value = 0; break;
    default: break;
    }
    const char *string = in.pick(strings);

    char mine[256], theirs[256];
    int n_mine, n_theirs;
#define BOTH(...)                                                              \
    do {                                                                       \
        n_mine = keel_snprintf(mine, sizeof mine, format, __VA_ARGS__);        \
        n_theirs = snprintf(theirs, sizeof theirs, format, __VA_ARGS__);       \
    } while (0)
#define WITH_STARS(arg)                                                        \
    do {                                                                       \
        if (star_width && star_precision) BOTH(width, precision, arg);         \
        else if (star_width) BOTH(width, arg);                                 \
        else if (star_precision) BOTH(precision, arg);                         \
        else BOTH(arg);                                                        \
    } while (0)
    bool is_signed = conversion == 'd' || conversion == 'i';
    if (conversion == 's') {
        WITH_STARS(string);
    } else if (conversion == 'c' || conversion == '%') {
        WITH_STARS(static_cast<int>(value & 0xff) | 1);
    } else if (!strcmp(length, "ll") || !strcmp(length, "j")) {
        if (is_signed) WITH_STARS(static_cast<long long>(value));
        else WITH_STARS(value);
    } else if (!strcmp(length, "l") || !strcmp(length, "z") || !strcmp(length, "t")) {
        // keel's long and size_t are 32-bit words: give both the same value.
        if (is_signed) WITH_STARS(static_cast<long>(static_cast<int>(value)));
        else WITH_STARS(static_cast<unsigned long>(static_cast<unsigned>(value)));
    } else {
        if (is_signed) WITH_STARS(static_cast<int>(value));
        else WITH_STARS(static_cast<unsigned>(value));
    }
    if (n_mine != n_theirs || (n_mine >= 0 && strcmp(mine, theirs) != 0))
        fprintf(stderr, "snprintf(\"%s\"): keel %d \"%s\" host %d \"%s\"\n", format, n_mine, mine, n_theirs, theirs);
    FUZZ_CHECK("printf", n_mine == n_theirs);
    FUZZ_CHECK("printf", n_mine < 0 || strcmp(mine, theirs) == 0);

    // Cut output: the same text up to the size, and nothing beyond it.
    if (n_mine >= 0) {
        char cut[256 + 8];
        size_t room = in.below(static_cast<unsigned>(n_mine) + 3);
        memset(cut, '#', sizeof cut);
        int n_cut = keel_snprintf(cut, room, "%s", mine);
        FUZZ_CHECK("printf", n_cut == n_mine);
        for (size_t i = room; i < sizeof cut; ++i) FUZZ_CHECK("printf", cut[i] == '#');
        if (room > 0) {
            size_t kept = room - 1 < static_cast<size_t>(n_mine) ? room - 1 : static_cast<size_t>(n_mine);
            FUZZ_CHECK("printf", memcmp(cut, mine, kept) == 0 && cut[kept] == 0);
        }
    }
    return 0;
}
