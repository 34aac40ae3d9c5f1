// abs and div for the three integer widths (and intmax_t's, which is
// long long: imaxabs and imaxdiv are llabs and lldiv under a second name). The quotient rounds toward
// zero and the remainder takes the dividend's sign, as C's / and % do.

#include <stdlib.h>

#include "internal/export.h"

namespace keel {
namespace {
// Negating the most negative value overflows: it is undefined in C, and
// here it comes back unchanged (the negation is done without signed
// overflow).
template <class T, class U> T absolute(T value) {
    return value < 0 ? static_cast<T>(U{0} - static_cast<U>(value)) : value;
}
}  // namespace

int abs(int value) { return absolute<int, unsigned>(value); }
long labs(long value) { return absolute<long, unsigned long>(value); }
long long llabs(long long value) { return absolute<long long, unsigned long long>(value); }

div_t div(int numerator, int denominator) {
    return {numerator / denominator, numerator % denominator};
}

ldiv_t ldiv(long numerator, long denominator) {
    return {numerator / denominator, numerator % denominator};
}

lldiv_t lldiv(long long numerator, long long denominator) {
    return {numerator / denominator, numerator % denominator};
}

}  // namespace keel

KEEL_EXPORT(abs)
KEEL_EXPORT(labs)
KEEL_EXPORT(llabs)
KEEL_EXPORT(div)
KEEL_EXPORT(ldiv)
KEEL_EXPORT(lldiv)
KEEL_EXPORT_AS(imaxabs, llabs)
KEEL_EXPORT_AS(imaxdiv, lldiv)
