/* strcmp of long strings that agree for most of their length. */
#include <string.h>
#include "common.h"

enum { SIZE = 4096 };
static char a[SIZE + 16], b[SIZE + 16];
static int (*volatile compare)(const char *, const char *) = strcmp;

int main(int argc, char **argv) {
    unsigned n = 20000 * bench_scale(argc, argv), sum = 0;
    /* The two strings start out equal, byte for byte. */
    for (unsigned i = 0; i < SIZE; i++) a[i] = b[i] = (char)('a' + bench_random() % 26);
    a[SIZE] = b[SIZE] = 0;
    for (unsigned i = 0; i < n; i++) {
        unsigned at = bench_random() % SIZE;
        char saved = b[at];
        /* One time in three the byte is put back unchanged, so the strings match for all 4096
           bytes; otherwise an uppercase letter, which is below every lowercase one in ASCII, makes
           a compare greater. */
        b[at] = (char)(i % 3 == 0 ? saved : 'A' + i % 26);
        int r = compare(a, b);
        /* Only the sign of r is fixed by the standard; adding r itself makes the checksum depend
           on its exact value. */
        sum = sum * 31 + (unsigned)(r > 0) - (unsigned)(r < 0) + (unsigned)r;
        b[at] = saved;
    }
    return bench_done(sum);
}
