/* Deflate blocks with the fixed Huffman codes, decoded by inflate and by
   inflateBack. The image builds both decoders' fixed code tables on their
   first fixed block instead of carrying them as constants, so this checks
   the built tables: against a stream from another zlib, and against
   deflate's own fixed codes (trees.c's constant tables) on data that uses
   every literal and a wide spread of match lengths and distances. */
#include <string.h>
#include <zlib.h>

#include "check.h"

/* Raw deflate of `text` by the build machine's zlib (Z_FIXED): one final
   fixed block (first byte 0x4b: BFINAL set, BTYPE 01). */
static const char text[] =
    "fixed Huffman codes: abcabcabcabc, 0123456789 0123456789 0123456789!\n";
static const unsigned char foreign[] = {
    0x4b, 0xcb, 0xac, 0x48, 0x4d, 0x51, 0xf0, 0x28, 0x4d, 0x4b, 0xcb, 0x4d, 0xcc, 0x53, 0x48,
    0xce, 0x4f, 0x49, 0x2d, 0xb6, 0x52, 0x48, 0x4c, 0x4a, 0x86, 0x23, 0x1d, 0x05, 0x03, 0x43,
    0x23, 0x63, 0x13, 0x53, 0x33, 0x73, 0x0b, 0x4b, 0xec, 0x4c, 0x45, 0x2e, 0x00};

enum { SIZE = 96 * 1024 };
static unsigned char data[SIZE], packed[SIZE + SIZE / 8 + 64], back[SIZE + 1];
static unsigned char window[32768];

/* inflate of a whole raw stream in one call; the output length or -1. */
static long inflate_raw(const unsigned char *in, unsigned long n, unsigned char *out, unsigned long size) {
    z_stream s;
    memset(&s, 0, sizeof s);
    if (inflateInit2(&s, -15) != Z_OK) return -1;
    s.next_in = (Bytef *)in;
    s.avail_in = (uInt)n;
    s.next_out = out;
    s.avail_out = (uInt)size;
    int status = inflate(&s, Z_FINISH);
    long got = status == Z_STREAM_END ? (long)s.total_out : -1;
    inflateEnd(&s);
    return got;
}

/* inflateBack's input arrives in small pieces, its output is collected. */
struct source {
    const unsigned char *next;
    unsigned long left;
};
struct sink {
    unsigned char *at;
    unsigned long room;
};

static unsigned read_piece(void *desc, z_const unsigned char **buf) {
    struct source *s = desc;
    unsigned n = s->left < 777 ? (unsigned)s->left : 777;
    *buf = (z_const unsigned char *)s->next;
    s->next += n;
    s->left -= n;
    return n;
}

static int write_piece(void *desc, unsigned char *buf, unsigned len) {
    struct sink *k = desc;
    if (len > k->room) return 1;
    memcpy(k->at, buf, len);
    k->at += len;
    k->room -= len;
    return 0;
}

static long inflate_back_raw(const unsigned char *in, unsigned long n, unsigned char *out,
                             unsigned long size) {
    z_stream s;
    memset(&s, 0, sizeof s);
    if (inflateBackInit(&s, 15, window) != Z_OK) return -1;
    struct source src = {in, n};
    struct sink dst = {out, size};
    int status = inflateBack(&s, read_piece, &src, write_piece, &dst);
    inflateBackEnd(&s);
    return status == Z_STREAM_END ? (long)(dst.at - out) : -1;
}

/* Deflates `data` raw with the given strategy; the packed length or 0. */
static unsigned long deflate_raw(int strategy) {
    z_stream s;
    memset(&s, 0, sizeof s);
    if (deflateInit2(&s, 9, Z_DEFLATED, -15, 8, strategy) != Z_OK) return 0;
    s.next_in = data;
    s.avail_in = SIZE;
    s.next_out = packed;
    s.avail_out = sizeof packed;
    int status = deflate(&s, Z_FINISH);
    unsigned long n = status == Z_STREAM_END ? s.total_out : 0;
    deflateEnd(&s);
    return n;
}

/* Every byte value as a literal, then copies of earlier stretches at
   distances from 1 to 32768 with lengths from 3 to 258, between runs of
   noise that keep the copies apart. */
static void make_data(void) {
    unsigned long i = 0, r = 12345;
    for (; i < 256; i++) data[i] = (unsigned char)(255 - i);
    for (unsigned k = 0; i < SIZE; k++) {
        for (unsigned j = 0; j < 5 && i < SIZE; j++, i++) {
            r = r * 1103515245 + 12345;
            data[i] = (unsigned char)(r >> 16);
        }
        unsigned long distance = 1ul << (k % 16), length = 3 + (k * 37) % 256;
        distance += (k * 7919) % distance;
        if (distance > i) distance = i;
        for (unsigned long j = 0; j < length && i < SIZE; j++, i++) data[i] = data[i - distance];
    }
}

int main(void) {
    check_case("a fixed block from another zlib");
    CHECK_INT(inflate_raw(foreign, sizeof foreign, back, sizeof back), (long)strlen(text));
    CHECK_MEM(back, text, strlen(text));
    memset(back, 0, sizeof back);
    CHECK_INT(inflate_back_raw(foreign, sizeof foreign, back, sizeof back), (long)strlen(text));
    CHECK_MEM(back, text, strlen(text));

    make_data();
    static const struct {
        const char *name;
        int strategy;
        int first_type;   /* BTYPE of the first block: 1 fixed, 2 dynamic */
    } rows[] = {
        {"every code of the fixed tables", Z_FIXED, 1},
        {"dynamic blocks", Z_DEFAULT_STRATEGY, 2},
    };
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        check_case(rows[i].name);
        unsigned long n = deflate_raw(rows[i].strategy);
        CHECK(n > 0 && n < SIZE);
        CHECK_INT((packed[0] >> 1) & 3, rows[i].first_type);
        memset(back, 0, sizeof back);
        CHECK_INT(inflate_raw(packed, n, back, sizeof back), SIZE);
        CHECK_MEM(back, data, SIZE);
        memset(back, 0, sizeof back);
        CHECK_INT(inflate_back_raw(packed, n, back, sizeof back), SIZE);
        CHECK_MEM(back, data, SIZE);
    }
    return check_done();
}
