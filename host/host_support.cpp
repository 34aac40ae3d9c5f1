// What the portable code needs from the rest of the image, for a host
// build: the heap and the one kernel call the division routines make.
#include <stdlib.h>
#include <sys/types.h>

namespace keel {
void *malloc(size_t n) { return ::malloc(n); }
void free(void *p) { ::free(p); }
}  // namespace keel

// A zero divisor raises SIGFPE through these two stubs; the host check
// counts the raises instead of signalling.
int host_divide_by_zero_count;
extern "C" int keel_sys_getpid() { return 1; }
extern "C" int keel_sys_kill(int, int) {
    ++host_divide_by_zero_count;
    return 0;
}
