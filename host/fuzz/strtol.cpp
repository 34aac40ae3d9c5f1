// The strto* family against the host's: value, end pointer and errno, for
// every base (valid or not) on texts made of signs, prefixes, digits of all
// bases and long runs that overflow.
#include <errno.h>
#include <inttypes.h>
#include <stdlib.h>
#include <string.h>

#include "format/number_parsing.h"
#include "fuzz_input.h"

namespace {
const char *const pieces[] = {" ", "\t", "+", "-", "0", "0x", "0X", "1", "7", "9", "a", "f", "z",
                              "Z", "g", "x", "99999999999", "18446744073709551616",
                              "2147483648", "4294967295", "9223372036854775808", "ffffffff",
                              "zzzzzzzzzzzzzzz", "."};
const int bases[] = {0, 2, 8, 10, 16, 36, 3, 35, 1, 37, -1, 64};

template <class T, class Mine, class Theirs>
void compare(const char *text, int base, Mine mine_fn, Theirs theirs_fn) {
    char *mine_end = nullptr, *theirs_end = nullptr;
    errno = 0;
    T mine = mine_fn(text, &mine_end, base);
    int mine_errno = errno;
    errno = 0;
    T theirs = theirs_fn(text, &theirs_end, base);
    int theirs_errno = errno;
    FUZZ_CHECK("strto*", mine == theirs);
    FUZZ_CHECK("strto*", mine_errno == theirs_errno);
    // With a base out of range the end pointer is left unspecified.
    if (theirs_errno != EINVAL) FUZZ_CHECK("strto*", mine_end == theirs_end);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz_input in(data, size);
    char text[128];
    in.text(text, sizeof text, pieces);
    int base = in.pick(bases);
    compare<long>(text, base, keel::strtol, ::strtol);
    compare<unsigned long>(text, base, keel::strtoul, ::strtoul);
    compare<long long>(text, base, keel::strtoll, ::strtoll);
    compare<unsigned long long>(text, base, keel::strtoull, ::strtoull);
    return 0;
}
