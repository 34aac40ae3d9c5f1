/* strlen of long strings (a few KiB, at every offset in a word). */
#include <string.h>
#include "common.h"

enum { LONGEST = 8192 };
static char text[LONGEST + 16];
static size_t (*volatile length)(const char *) = strlen;

int main(int argc, char **argv) {
    unsigned n = 20000 * bench_scale(argc, argv), sum = 0;
    for (unsigned i = 0; i < sizeof text; i++) text[i] = (char)('a' + bench_random() % 26);
    for (unsigned i = 0; i < n; i++) {
        unsigned end = 1024 + bench_random() % (LONGEST - 1024);
        text[end] = 0;
        sum += (unsigned)length(text + (i & 7));
        text[end] = 'x';
    }
    return bench_done(sum);
}
