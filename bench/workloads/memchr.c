/* memchr and strchr over long texts with the wanted byte far in. */
#include <string.h>
#include "common.h"

enum { SIZE = 16384 };
static char text[SIZE + 16];
static void *(*volatile find)(const void *, int, size_t) = memchr;
static char *(*volatile find_in_string)(const char *, int) = strchr;

int main(int argc, char **argv) {
    unsigned n = 10000 * bench_scale(argc, argv), sum = 0;
    for (unsigned i = 0; i < SIZE; i++) text[i] = (char)('a' + bench_random() % 26);
    text[SIZE] = 0;
    for (unsigned i = 0; i < n; i++) {
        /* Always inside the part both searches cover. */
        unsigned at = SIZE / 2 + bench_random() % (SIZE / 2 - 8);
        char saved = text[at];
        text[at] = '#';
        const char *p = find(text + (i & 3), '#', SIZE - 4);
        const char *q = find_in_string(text + (i & 7), i % 16 == 0 ? '!' : '#');
        sum += (unsigned)(p - text) + (q ? (unsigned)(q - text) : 1u);
        text[at] = saved;
    }
    return bench_done(sum);
}
