/* 64-bit and 32-bit divisions and remainders of varied magnitudes (the
   compiler's __aeabi_uldivmod, __aeabi_ldivmod, __aeabi_uidivmod and
   __aeabi_idivmod). */
#include "common.h"

int main(int argc, char **argv) {
    unsigned n = 400000 * bench_scale(argc, argv);
    unsigned long long sum = 0;
    /* Because the divisor is volatile, every use loads it again, so the compiler cannot treat it
       as a known or repeated value and must divide by whatever it holds. */
    volatile unsigned long long big_divisor = 1;
    for (unsigned i = 0; i < n; i++) {
        unsigned long long a = (unsigned long long)bench_random() << 32 | bench_random();
        /* A random 64-bit value shifted right by 0 to 62 bits gives divisors from full width down
           to tiny; a shift of 62 leaves 0 to 3, and the next line turns 0 into 1. */
        unsigned long long d = ((unsigned long long)bench_random() << 32 | bench_random()) >> (bench_random() % 63);
        big_divisor = d ? d : 1;
        sum += a / big_divisor + a % big_divisor;
        long long s = (long long)a >> (i % 40);
        /* The signed divisor is sign-extended from 32 bits and has its low bit set, so it can be
           negative but never zero. */
        long long sd = (long long)(int)bench_random() | 1;
        sum += (unsigned long long)(s / sd) ^ (unsigned long long)(s % sd);
        unsigned x = bench_random(), y = (bench_random() >> (i % 31)) | 1;
        sum += x / y + x % y + (unsigned)((int)x / (int)y) + (unsigned)((int)x % (int)y);
    }
    /* Folds the high half into the low one so that all 64 bits reach the 32-bit checksum. */
    return bench_done((unsigned)(sum ^ (sum >> 32)));
}
