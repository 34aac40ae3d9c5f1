/* sscanf of lines of integers, a word and a hexadecimal field. */
#include "common.h"

int main(int argc, char **argv) {
    unsigned n = 100000 * bench_scale(argc, argv), sum = 0;
    char line[128];
    for (unsigned i = 0; i < n; i++) {
        /* The word field runs from word0 to word99. */
        snprintf(line, sizeof line, "%d %u word%u 0x%x %ld", (int)bench_random(),
                 bench_random() % 100000, i % 100, bench_random(), (long)(int)bench_random() / 7);
        int a;
        unsigned b, c;
        long d;
        char word[32];
        /* %31s stops at the next space and leaves room for the terminator in word; any result but
           5 fields ends the run with status 1. */
        if (sscanf(line, "%d %u %31s %x %ld", &a, &b, word, &c, &d) != 5) return 1;
        /* word[4] is the first digit after "word". */
        sum = sum * 31 + (unsigned)a + b + c + (unsigned)d + (unsigned char)word[4];
    }
    return bench_done(sum);
}
