/* qsort of 1M ints. */
#include "common.h"

static int by_value(const void *a, const void *b) {
    int x = *(const int *)a, y = *(const int *)b;
    /* Gives -1, 0 or 1 without computing x - y, which overflows for values far apart. */
    return (x > y) - (x < y);
}

int main(int argc, char **argv) {
    unsigned n = 1000000 * bench_scale(argc, argv);
    int *v = malloc(n * sizeof *v);
    if (v == NULL) return 1;
    for (unsigned i = 0; i < n; i++) v[i] = (int)bench_random();
    qsort(v, n, sizeof *v, by_value);
    unsigned sum = 0;
    /* The (v[i - 1] <= v[i]) term adds 1 for each ordered pair, so a wrongly sorted array changes
       the checksum. */
    for (unsigned i = 1; i < n; i++) sum = sum * 3 + (v[i - 1] <= v[i]) + (unsigned)v[i];
    free(v);
    return bench_done(sum);
}
