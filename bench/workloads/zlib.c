/* zlib: compress2 at level 6 and uncompress of 32 MiB of text-like data,
   in 1 MiB pieces. */
#include <string.h>
#include <zlib.h>
#include "common.h"

enum { PIECE = 1 << 20 };

int main(int argc, char **argv) {
    unsigned pieces = 32 * bench_scale(argc, argv), sum = 2166136261u;
    /* out has PIECE / 8 + 64 bytes of headroom, more than zlib's compressBound asks for, so even
       data that does not compress fits. */
    static unsigned char in[PIECE], out[PIECE + PIECE / 8 + 64], back[PIECE];
    static const char *const words[] = {"keel ", "libc ", "arm ", "thumb ", "zlib ", "deflate ",
                                        "inflate ", "qemu ", "bench ", "the ", "a ", "of ", "\n"};
    for (unsigned p = 0; p < pieces; p++) {
        unsigned long n = 0;
        while (n < PIECE) {
            unsigned r = bench_random();
            const char *w = words[r % 13];
            size_t len = strlen(w);
            /* One step in sixteen writes a single random byte instead of a word, so the text does
               not compress too easily. */
            if ((r >> 8) % 16 == 0) {
                in[n++] = (unsigned char)(r >> 16);
                continue;
            }
            /* Cuts the last word short so the piece is exactly PIECE bytes. */
            if (n + len > PIECE) len = PIECE - n;
            memcpy(in + n, w, len);
            n += len;
        }
        /* Both lengths go in as buffer capacities and come back as the byte counts actually
           produced. */
        uLongf packed = sizeof out, unpacked = sizeof back;
        if (compress2(out, &packed, in, PIECE, 6) != Z_OK) return 1;
        if (uncompress(back, &unpacked, out, packed) != Z_OK || unpacked != PIECE) return 1;
        /* The expanded piece must match the input exactly, or the run ends with status 1. */
        if (memcmp(in, back, PIECE) != 0) return 1;
        /* The checksum covers the compressed bytes, so it depends on zlib's exact output. */
        sum = bench_fold(sum, out, packed);
    }
    return bench_done(sum);
}
