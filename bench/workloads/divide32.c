/* 32-bit unsigned quotient and remainder of varied magnitudes: the
   compiler's __aeabi_uidivmod alone. */
#include "common.h"

int main(int argc, char **argv) {
    unsigned n = 1000000 * bench_scale(argc, argv), sum = 0;
    for (unsigned i = 0; i < n; i++) {
        unsigned x = bench_random(), y = (bench_random() >> (i % 32)) | 1;
        sum += x / y * 3 + x % y;
    }
    return bench_done(sum);
}
