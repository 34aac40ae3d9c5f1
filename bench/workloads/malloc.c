/* malloc/free churn: a pool of live blocks of mixed sizes, one replaced
   per step, plus a realloc now and then. Four million steps, so that the
   churn rather than qemu's start-up fills the time. */
#include <string.h>
#include "common.h"

enum { SLOTS = 4096 };

int main(int argc, char **argv) {
    static unsigned char *slot[SLOTS];
    unsigned n = 4000000 * bench_scale(argc, argv), sum = 0;
    for (unsigned i = 0; i < n; i++) {
        unsigned r = bench_random(), k = r % SLOTS;
        if (slot[k] != NULL) {
            sum += slot[k][0];
            free(slot[k]);
        }
        size_t size = (r >> 12) % 8 == 0 ? 256 + (r >> 16) % 3800 : 8 + (r >> 16) % 120;
        slot[k] = malloc(size);
        slot[k][0] = (unsigned char)i;
        if ((r & 63) == 0) {
            slot[k] = realloc(slot[k], size * 2);
            sum += slot[k][0];
        }
    }
    for (unsigned k = 0; k < SLOTS; k++) free(slot[k]);
    return bench_done(sum);
}
