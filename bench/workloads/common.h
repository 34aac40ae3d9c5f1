/* Shared by the benchmark workloads: a deterministic generator (every
   library must see the same input), the scale argument and the checksum
   line each workload ends with. Only ISO C, so every peer builds it. */
#ifndef BENCH_COMMON_H
#define BENCH_COMMON_H

#include <stdio.h>
#include <stdlib.h>

static unsigned long long bench_state = 0x9e3779b97f4a7c15ULL;

/* xorshift64*, high half. */
static unsigned bench_random(void) {
    bench_state ^= bench_state >> 12;
    bench_state ^= bench_state << 25;
    bench_state ^= bench_state >> 27;
    return (unsigned)((bench_state * 0x2545f4914f6cdd1dULL) >> 32);
}

/* The workload's size multiplier: argv[1], default 1. */
static unsigned bench_scale(int argc, char **argv) {
    unsigned scale = argc > 1 ? (unsigned)atoi(argv[1]) : 1;
    return scale ? scale : 1;
}

/* FNV-1a over bytes, to fold results into one printed figure. */
static unsigned bench_fold(unsigned sum, const void *data, unsigned long n) {
    const unsigned char *p = (const unsigned char *)data;
    for (unsigned long i = 0; i < n; i++) sum = (sum ^ p[i]) * 16777619u;
    return sum;
}

static int bench_done(unsigned sum) {
    printf("checksum %08x\n", sum);
    return 0;
}

#endif
