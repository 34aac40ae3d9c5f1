// Floating-point text both ways against the host's glibc, which converts
// exactly and rounds correctly, as keel does: printf's f F e E g G a A
// with every flag, width and precision, byte for byte; strtod and strtof
// on texts made of number pieces, bit for bit, with the same end and the
// same errno; sscanf's %lf on the same texts against a model of ISO C's
// rule (the field is the longest beginning of a number, and must be a
// number as a whole), built on the host's strtod; and
// keel's own round trip, %.17g and %a read back by strtod to the same bits.
#include <ctype.h>
#include <errno.h>
#include <math.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "format/float_conversion.h"
#include "format/format_input.h"
#include "format/format_output.h"
#include "fuzz_input.h"

namespace {

int keel_format(char *out, size_t size, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int n = keel::vsnprintf(out, size, format, ap);
    va_end(ap);
    return n;
}

int keel_scan(const char *text, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int n = keel::vsscanf(text, format, ap);
    va_end(ap);
    return n;
}

bool same_bits(double a, double b) {
    if (a != a || b != b) return a != a && b != b && signbit(a) == signbit(b);
    return memcmp(&a, &b, sizeof a) == 0;
}

bool same_bits(float a, float b) {
    if (a != a || b != b) return a != a && b != b && signbit(a) == signbit(b);
    return memcmp(&a, &b, sizeof a) == 0;
}

// A double: raw bits, or one near the places where conversions turn.
double pick_double(fuzz_input &in) {
    static const double near[] = {0.0, 1.0, 0.1, 0.5, 1.5, 2.5, 9.5, 99.5, 999999.5, 1e15, 1e16,
                                  1e17, 1e22, 1e23, 5e-324, 2.2250738585072014e-308,
                                  1.7976931348623157e308, 9007199254740993.0, 0.3, 1e-5, 1e-4,
                                  123456789.0, HUGE_VAL, NAN};
    uint64_t bits;
    switch (in.below(4)) {
    case 0: {
        double v = in.pick(near);
        memcpy(&bits, &v, sizeof bits);
        bits += static_cast<int64_t>(static_cast<int8_t>(in.byte()));  // a few ulps away
        break;
    }
    case 1: {
        // A short decimal significand at a chosen power of ten.
        double v = static_cast<double>(in.below(100000)) * pow(10.0, static_cast<int>(in.below(640)) - 330);
        memcpy(&bits, &v, sizeof bits);
        break;
    }
    default:
        bits = in.wide();
        break;
    }
    if (in.byte() & 1) bits ^= 1ull << 63;
    double v;
    memcpy(&v, &bits, sizeof v);
    return v;
}

// glibc 2.36 drops the zeros that '#' keeps in %#g when rounding carries
// into a new power of ten ("%#g" of 999999.5 is "1.e+06", not
// "1.00000e+06"). For %#g the host's %e and %f stand in, chosen as ISO C
// describes: P significant digits, X the exponent after rounding to them.
void host_alternate_g(char *out, size_t size, const char *flags, const char *width, int precision,
                      char conversion, double v) {
    int p = precision < 0 ? 6 : precision == 0 ? 1 : precision;
    char e_text[1300];
    snprintf(e_text, sizeof e_text, "%.*e", p - 1, v);
    const char *e = strrchr(e_text, 'e');
    int x = e != nullptr ? atoi(e + 1) : 0;
    bool fixed = e == nullptr || (p > x && x >= -4);
    char format[48];
    snprintf(format, sizeof format, "<%%%s%s.%d%c>", flags, width, fixed ? p - 1 - x : p - 1,
             fixed ? (conversion == 'G' ? 'F' : 'f') : (conversion == 'G' ? 'E' : 'e'));
    snprintf(out, size, format, v);
}

void check_printf(fuzz_input &in) {
    static char mine[4096], theirs[4096];
    char flags[8] = "", width[8] = "";
    unsigned flag_bits = in.byte();
    for (unsigned i = 0, n = 0; i < 5; ++i)
        if (flag_bits >> i & 1) flags[n++] = "-+ #0"[i];
    if (flag_bits & 0x20) snprintf(width, sizeof width, "%u", in.below(50));
    int precision = -1;
    char precision_text[8] = "";
    switch (in.below(4)) {
    case 0: break;
    case 1: precision = 0; strcpy(precision_text, "."); break;
    case 2: precision = static_cast<int>(in.below(60)); break;
    default: precision = static_cast<int>(in.below(1200)); break;
    }
    if (precision_text[0] == 0 && precision >= 0) snprintf(precision_text, sizeof precision_text, ".%d", precision);
    char conversion = "fFeEgGaA"[in.below(8)];
    char format[40];
    snprintf(format, sizeof format, "<%%%s%s%s%c>", flags, width, precision_text, conversion);
    double v = pick_double(in);
    size_t size = in.byte() & 1 ? sizeof mine : in.below(64);
    int a = keel_format(mine, size, format, v);
    int b = snprintf(theirs, size, format, v);
    if ((conversion == 'g' || conversion == 'G') && strchr(flags, '#') != nullptr) {
        char whole[4096];
        host_alternate_g(whole, sizeof whole, flags, width, precision, conversion, v);
        b = static_cast<int>(strlen(whole));
        snprintf(theirs, size, "%s", whole);
    }
    if (a != b || (size != 0 && strcmp(mine, theirs) != 0)) {
        fprintf(stderr, "printf \"%s\" of %a (size %zu): keel %d \"%s\", host %d \"%s\"\n", format, v,
                size, a, mine, b, theirs);
        FUZZ_CHECK("float_text", false);
    }
}

const char *const pieces[] = {"0", "1", "5", "9", "00000", "12345678901234567890", ".", ".", "e",
                              "E", "+", "-", "x", "X", "p", "P", "a", "f", "inf", "INFINITY",
                              "nan", "NaN(", ")", "_", " ", "e-400", "e308", "e-324", "e+",
                              "0x1.fffffffffffffp1023", "4.9406564584124654e-324",
                              "2.2250738585072011e-308", "1.7976931348623157e308",
                              "9007199254740993", "0x", "1p-1074", "3.4028235e38", "1e-46"};

// Whether text is the beginning of some number: the host's strtod reads
// all of it with one of these endings. (A beginning always goes on with a
// digit, a ')' closing a NaN's payload, or the rest of a word.)
bool begins_number(const char *text, size_t length) {
    static const char *const endings[] = {"", "0", "1", ")", "nf", "f", "an", "n",
                                          "nity", "inity", "ity", "ty", "y"};
    char candidate[64];
    for (const char *ending : endings) {
        snprintf(candidate, sizeof candidate, "%.*s%s", static_cast<int>(length), text, ending);
        char *end;
        ::strtod(candidate, &end);
        if (candidate[0] != 0 && *end == 0 && !isspace(static_cast<unsigned char>(candidate[0])))
            return true;
    }
    return false;
}

// The length of the field's input item: its longest beginning of a
// number (the beginnings of a number are closed under shortening).
size_t item_length(const char *field) {
    size_t n = 0;
    while (field[n] != 0 && begins_number(field, n + 1)) ++n;
    return n;
}

void check_strtod(fuzz_input &in) {
    char text[160];
    in.text(text, sizeof text, pieces);

    char *mine_end, *their_end;
    errno = 0;
    double mine = keel::strtod(text, &mine_end);
    int mine_errno = errno;
    errno = 0;
    double theirs = ::strtod(text, &their_end);
    int their_errno = errno;
    // glibc 2.36 leaves ERANGE from reading a long NaN payload as a number;
    // a NaN is no range error.
    if (theirs != theirs) their_errno = 0;
    if (!same_bits(mine, theirs) || mine_end != their_end || mine_errno != their_errno) {
        fprintf(stderr, "strtod \"%s\": keel %a +%td errno %d, host %a +%td errno %d\n", text, mine,
                mine_end - text, mine_errno, theirs, their_end - text, their_errno);
        FUZZ_CHECK("float_text", false);
    }
    errno = 0;
    float mine_single = keel::strtof(text, &mine_end);
    mine_errno = errno;
    errno = 0;
    float their_single = ::strtof(text, &their_end);
    their_errno = errno;
    if (their_single != their_single) their_errno = 0;
    FUZZ_CHECK("float_text", same_bits(mine_single, their_single) && mine_end == their_end &&
                                 mine_errno == their_errno);

    // The %lf field against a model of ISO C's rule: the field is the
    // longest beginning of a number within the width, and a value is
    // stored exactly when it is a whole number (to the host's strtod).
    unsigned width = 1 + in.below(40);
    char format[16];
    snprintf(format, sizeof format, "%%%ulf%%n", width);
    double scanned = 0;
    int taken = -1;
    int r = keel_scan(text, format, &scanned, &taken);
    size_t skipped = strspn(text, " \t\n\v\f\r");
    char field[48] = {};
    strncpy(field, text + skipped, width);
    size_t item = item_length(field);
    field[item] = 0;
    char *field_end;
    double value = ::strtod(field, &field_end);
    bool whole = item != 0 && *field_end == 0;
    if (whole) {
        FUZZ_CHECK("float_text", r == 1 && same_bits(scanned, value) &&
                                     taken == static_cast<int>(skipped + item));
    } else {
        FUZZ_CHECK("float_text", r == (text[skipped] == 0 ? -1 : 0) && taken == -1);
    }
}

void check_round_trip(fuzz_input &in) {
    double v = pick_double(in);
    if (v != v) return;
    char text[64];
    static const char *const formats[] = {"%.17g", "%a", "%.16e"};
    for (const char *format : formats) {
        keel_format(text, sizeof text, format, v);
        char *end;
        double back = keel::strtod(text, &end);
        FUZZ_CHECK("float_text", *end == 0 && same_bits(back, v));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz_input in(data, size);
    switch (in.below(3)) {
    case 0: check_printf(in); break;
    case 1: check_strtod(in); break;
    default: check_round_trip(in); break;
    }
    return 0;
}
