// What the portable code needs from the rest of the image, for a host
// build: the heap and raise.
#include <stdlib.h>
#include <sys/types.h>

namespace keel {
void *malloc(size_t n) { return ::malloc(n); }
void free(void *p) { ::free(p); }
}  // namespace keel

// A zero divisor raises SIGFPE; the host check counts the raises instead
// of signalling.
int host_divide_by_zero_count;
namespace keel {
int raise(int) {
    ++host_divide_by_zero_count;
    return 0;
}
}  // namespace keel

// The rounding functions read and keep the flags through keel's <fenv.h>;
// on the host, the host's.
#include <fenv.h>
namespace keel {
int fetestexcept(int excepts) { return ::fetestexcept(excepts); }
int feclearexcept(int excepts) { return ::feclearexcept(excepts); }
}  // namespace keel
