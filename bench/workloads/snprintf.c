/* snprintf of mixed integers: decimal, unsigned, hexadecimal, 64-bit. */
#include <string.h>
#include "common.h"

int main(int argc, char **argv) {
    unsigned n = 100000 * bench_scale(argc, argv), sum = 2166136261u;
    char buf[128];
    for (unsigned i = 0; i < n; i++) {
        unsigned a = bench_random(), b = bench_random();
        /* The shift of 0 to 31 bits varies the size of the 64-bit value; negative values stay
           negative. */
        long long big = ((long long)a << 32 | b) >> (i & 31);
        int len = snprintf(buf, sizeof buf, "%d %u %x %lld %llu|%5d", (int)a, b >> (i & 15), a ^ b,
                           big, (unsigned long long)big * 3u, (int)(b & 0xffff) - 30000);
        sum = bench_fold(sum, buf, (unsigned long)len);
    }
    return bench_done(sum);
}
