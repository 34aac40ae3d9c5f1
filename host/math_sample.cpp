// A sample of the rounded math functions' results on the host build of
// their portable source, for tests/math/rounded_sample.sh to compare bit
// for bit with the same functions in the image: one line per call,
// "name x y result", each a double's bits in hex (y is 0 for the
// functions of one argument). The inputs are seeded random values over
// each function's range and across exponents.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "math/exact_math.h"
#include "math/transcendental.h"
#include "locale/locale_state.h"

// The sample runs in the C locale: the number parser asks only whether the
// character type is UTF-8, so the locale code itself is left out.
namespace keel {
constinit locale_record c_locale_record{};
constinit locale_record *active_locale = &c_locale_record;
}  // namespace keel

namespace {

uint64_t state = 0x2545f4914f6cdd1d;
uint64_t next_random() {  // xorshift64
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
}

uint64_t bits(double x) {
    uint64_t b;
    memcpy(&b, &x, sizeof b);
    return b;
}

struct sampled {
    const char *name;
    double (*f)(double);
    double low, high;  // the uniform half of the sample
};
const sampled functions[] = {
    {"exp", keel::exp, -746, 710},   {"exp2", keel::exp2, -1076, 1025},  {"exp10", keel::exp10, -324, 309},
    {"expm1", keel::expm1, -40, 710}, {"log", keel::log, 0, 4},           {"log2", keel::log2, 0, 4},
    {"log10", keel::log10, 0, 4},     {"log1p", keel::log1p, -1, 4},  {"sinh", keel::sinh, -711, 711},
    {"cosh", keel::cosh, -711, 711},  {"tanh", keel::tanh, -23, 23},   {"asinh", keel::asinh, -1e6, 1e6},
    {"acosh", keel::acosh, 1, 100},   {"atanh", keel::atanh, -1, 1},
};

}  // namespace

int main(int argc, char **argv) {
    long count = argc > 1 ? strtol(argv[1], nullptr, 10) : 1000;
    for (const auto &f : functions)
        for (long i = 0; i < count; i++) {
            double x;
            if (i & 1) {
                x = f.low + (f.high - f.low) * static_cast<double>(next_random() >> 11) * 0x1p-53;
            } else {
                // Any finite double of either sign: raw bits, exponent field
                // below the top.
                uint64_t b = next_random();
                if ((b >> 52 & 0x7ff) == 0x7ff) b ^= uint64_t{1} << 62;
                memcpy(&x, &b, sizeof x);
            }
            printf("%s %016llx 0 %016llx\n", f.name, static_cast<unsigned long long>(bits(x)),
                   static_cast<unsigned long long>(bits(f.f(x))));
        }
    // pow: positive x of any size with y in [-4, 4], and x in [-4, 4]
    // with integral y up to 60 either way.
    for (long i = 0; i < count; i++) {
        double x, y;
        if (i & 1) {
            uint64_t b = next_random() & ~(uint64_t{1} << 63);
            if ((b >> 52) == 0x7ff) b ^= uint64_t{1} << 62;
            memcpy(&x, &b, sizeof x);
            y = -4 + 8 * static_cast<double>(next_random() >> 11) * 0x1p-53;
        } else {
            x = -4 + 8 * static_cast<double>(next_random() >> 11) * 0x1p-53;
            y = static_cast<double>(static_cast<int>(next_random() % 121) - 60);
        }
        printf("pow %016llx %016llx %016llx\n", static_cast<unsigned long long>(bits(x)),
               static_cast<unsigned long long>(bits(y)), static_cast<unsigned long long>(bits(keel::pow(x, y))));
    }
    return 0;
}
