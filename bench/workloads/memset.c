/* memset of blocks from 1 byte to 64 KiB. */
#include <string.h>
#include "common.h"

enum { BLOCK = 65536 };
static unsigned char a[BLOCK + 64];
static void *(*volatile fill)(void *, int, size_t) = memset;

int main(int argc, char **argv) {
    unsigned n = 40000 * bench_scale(argc, argv), sum = 0;
    for (unsigned i = 0; i < n; i++) {
        /* Every fourth call fills the whole 64 KiB and the rest fill 0 to 4095 bytes; the offset
           (i & 7) stays inside the 64 spare bytes. */
        unsigned size = i % 4 == 0 ? BLOCK : bench_random() % 4096;
        fill(a + (i & 7), (int)i, size);
        /* Reads back a byte from the middle of the fill. */
        sum += a[(i & 7) + size / 2];
    }
    return bench_done(bench_fold(sum, a, sizeof a));
}
