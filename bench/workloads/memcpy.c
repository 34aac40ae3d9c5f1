/* memcpy of large blocks: 64 KiB copies between word-aligned buffers, and
   a share at odd offsets. */
#include <string.h>
#include "common.h"

enum { BLOCK = 65536 };
static unsigned char a[BLOCK + 64], b[BLOCK + 64];
static void *(*volatile copy)(void *, const void *, size_t) = memcpy;

int main(int argc, char **argv) {
    unsigned n = 20000 * bench_scale(argc, argv), sum = 2166136261u;
    for (unsigned i = 0; i < sizeof a; i++) a[i] = (unsigned char)bench_random();
    for (unsigned i = 0; i < n; i++) {
        unsigned shift = i % 8 == 7 ? (i / 8) % 4 : 0;
        copy(b + shift, a + (i & 3) * 4, BLOCK);
        b[i % BLOCK] ^= (unsigned char)i;
        copy(a, b + shift, BLOCK);
    }
    return bench_done(bench_fold(sum, a, sizeof a));
}
