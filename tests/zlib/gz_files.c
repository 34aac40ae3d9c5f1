/* zlib through keel's public headers: the version the image carries, the
   one-call functions and checksums, and the gzip-file functions on real
   files (gzopen, gzprintf, gzgets, gzseek and their neighbours), which sit
   on keel's descriptor calls, malloc, snprintf, vsnprintf and strerror. */
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <unistd.h>
#include <zlib.h>

#include "check.h"

/* Exercises zlib through keel: the version and compile flags, the CRC-32 and Adler-32 checksums,
   one-call compress and uncompress, and the gzip-file functions on temporary files. main fills the
   path buffers before any test runs. The tests share the static buffers big, packed and unpacked,
   so their order matters. test_one_call fills big with the test pattern, test_seek writes it to a
   file and then zeroes the gap its seeks left, and test_errors reuses big and packed as data and
   scratch. */
static char path_text[256], path_big[256], path_plain[256], path_cut[256];
static char path_excl[256], path_small[256];

/* Reads at most size bytes, looping over short reads until EOF or a read error. Returns -1 only
   when open fails, otherwise the count read; a longer file is cut at size. */
static long file_bytes(const char *path, unsigned char *buf, long size) {
    int fd = open(path, O_RDONLY);
    long n = 0, got;
    if (fd < 0) return -1;
    while (n < size && (got = read(fd, buf + n, size - n)) > 0) n += got;
    close(fd);
    return n;
}

/* Creates or truncates the file and writes all n bytes in one call, checking that the whole count
   went out. */
static void put_file(const char *path, const void *data, long n) {
    int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    CHECK(fd >= 0);
    CHECK_INT(write(fd, data, n), n);
    close(fd);
}

/* The byte at offset i of the large test stream. */
static unsigned char pattern(long i) { return (unsigned char)((i * 7 + (i >> 9)) & 0xff); }

static void test_version(void) {
    check_case("version");
    /* The library must report this exact version, and the header's ZLIB_VERSION must agree with
       it. */
    CHECK_STR(zlibVersion(), "1.2.13");
    CHECK_STR(ZLIB_VERSION, zlibVersion());
    uLong flags = zlibCompileFlags();
    CHECK_UINT(flags & 3, 1);             /* uInt: 32 bits */
    CHECK_UINT((flags >> 2) & 3, 1);      /* uLong: 32 bits */
    CHECK_UINT((flags >> 4) & 3, 1);      /* pointers: 32 bits */
    CHECK_UINT((flags >> 6) & 3, 2);      /* z_off_t is keel's 64-bit off_t */
    CHECK_UINT((flags >> 24) & 7, 0);     /* vsnprintf, returning the length */
    CHECK_UINT(sizeof(z_off_t), sizeof(off_t));
}

static void test_checksums(void) {
    static const struct {
        const char *text;
        uLong crc, adler;
    } rows[] = {
        /* the published check values of CRC-32 and Adler-32 */
        {"", 0x00000000, 0x00000001},
        {"123456789", 0xcbf43926, 0x091e01de},
        {"Wikipedia", 0xadaac02e, 0x11e60398},
        {"The quick brown fox jumps over the lazy dog", 0x414fa339, 0x5bdc0fda},
    };
    /* Each row is checked whole, starting from the initial value each function returns for a null
       buffer, and again in two halves. */
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        check_case(rows[i].text);
        uInt n = (uInt)strlen(rows[i].text);
        CHECK_UINT(crc32(crc32(0, Z_NULL, 0), (const Bytef *)rows[i].text, n), rows[i].crc);
        CHECK_UINT(adler32(adler32(0, Z_NULL, 0), (const Bytef *)rows[i].text, n), rows[i].adler);
        /* a checksum in two pieces joined by the combine functions */
        uInt half = n / 2;
        /* crc32 starts from 0 and adler32 from 1, their initial values. For "123456789", n is 9
           and half is 4, so the pieces are "1234" and "56789", and the combine calls get the
           second piece's length, 5. For the empty row both pieces are empty. */
        uLong c1 = crc32(0, (const Bytef *)rows[i].text, half);
        uLong c2 = crc32(0, (const Bytef *)rows[i].text + half, n - half);
        CHECK_UINT(crc32_combine(c1, c2, n - half), rows[i].crc);
        uLong a1 = adler32(1, (const Bytef *)rows[i].text, half);
        uLong a2 = adler32(1, (const Bytef *)rows[i].text + half, n - half);
        CHECK_UINT(adler32_combine(a1, a2, n - half), rows[i].adler);
    }
}

static unsigned char big[100000], packed[110000], unpacked[100001];

static void test_one_call(void) {
    check_case("compress/uncompress");
    /* Fills big with the pattern; test_seek and test_errors depend on this content. */
    for (long i = 0; i < (long)sizeof big; i++) big[i] = pattern(i);
    uLongf packed_len = sizeof packed;
    CHECK(compressBound(sizeof big) <= sizeof packed);
    CHECK_INT(compress2(packed, &packed_len, big, sizeof big, Z_BEST_COMPRESSION), Z_OK);
    CHECK(packed_len < sizeof big);
    uLongf unpacked_len = sizeof unpacked;
    CHECK_INT(uncompress(unpacked, &unpacked_len, packed, packed_len), Z_OK);
    CHECK_UINT(unpacked_len, sizeof big);
    CHECK_MEM(unpacked, big, sizeof big);

    check_case("uncompress into too small a buffer");
    /* One byte short of the original length, so the output cannot fit and uncompress reports
       Z_BUF_ERROR. */
    unpacked_len = sizeof big - 1;
    CHECK_INT(uncompress(unpacked, &unpacked_len, packed, packed_len), Z_BUF_ERROR);

    check_case("uncompress of damaged data");
    /* Flips two bytes mid-stream; packed stays damaged and is only reused as scratch by
       test_errors. */
    packed[packed_len / 2] ^= 0x55;
    packed[packed_len / 2 + 1] ^= 0xaa;
    unpacked_len = sizeof unpacked;
    CHECK_INT(uncompress(unpacked, &unpacked_len, packed, packed_len), Z_DATA_ERROR);
    CHECK_STR(zError(Z_DATA_ERROR), "data error");
}

static void test_printf_and_gets(void) {
    check_case("gzprintf");
    gzFile f = gzopen(path_text, "wb9");
    CHECK(f != NULL);
    if (!f) return;
    /* 34 is "-42|" (4) + "   ab|" (6) + "z  |" (4) + "beef|" (5) + "-1234567890123" (14) + "\n"
       (1). */
    CHECK_INT(gzprintf(f, "%d|%5s|%-3c|%x|%lld\n", -42, "ab", 'z', 0xbeefu, -1234567890123LL), 34);
    CHECK_INT(gzputs(f, "a line that gzgets must cut\n"), 28);
    CHECK_INT(gzputc(f, 'Q'), 'Q');
    CHECK_INT(gzprintf(f, "%s\n", "no newline before this"), 23);
    CHECK_INT(gzprintf(f, "%s", "tail without newline"), 20);
    CHECK_INT(gzclose(f), Z_OK);

    unsigned char raw[64];
    CHECK_INT(file_bytes(path_text, raw, 3), 3);
    CHECK_MEM(raw, "\x1f\x8b\x08", 3);   /* a gzip member, deflate method */

    check_case("gzgets");
    static const struct {
        int size;
        const char *line;
    } reads[] = {
        {64, "-42|   ab|z  |beef|-1234567890123\n"},
        {8, "a line "},            /* seven bytes and the terminator */
        {8, "that gz"},
        {64, "gets must cut\n"},
        {2, "Q"},                  /* one byte fits beside the terminator */
        {64, "no newline before this\n"},
        {64, "tail without newline"},
    };
    f = gzopen(path_text, "rb");
    CHECK(f != NULL);
    if (!f) return;
    char line[64];
    /* The '#' fill makes a missing terminator show up as a string mismatch. gzgets with size n
       reads at most n-1 bytes and stops after a newline. */
    for (unsigned i = 0; i < sizeof reads / sizeof reads[0]; i++) {
        memset(line, '#', sizeof line);
        CHECK_PTR(gzgets(f, line, reads[i].size), line);
        CHECK_STR(line, reads[i].line);
    }
    /* After the final unterminated line, the next gzgets returns NULL and sets end of file. err
       starts at 1 so the check proves that gzerror reported Z_OK: end of file is not an error. */
    CHECK_PTR(gzgets(f, line, sizeof line), NULL);
    CHECK(gzeof(f));
    int err = 1;
    gzerror(f, &err);
    CHECK_INT(err, Z_OK);
    CHECK_INT(gzclose(f), Z_OK);
}

static void test_printf_limit(void) {
    /* gzprintf formats into the input buffer: with gzbuffer(f, 1024) it
       takes 1023 bytes, and refuses (returns 0, writes nothing) longer
       output rather than truncate it. */
    static char text[1030];
    check_case("gzprintf limit");
    gzFile f = gzopen(path_small, "w");
    CHECK(f != NULL);
    if (!f) return;
    /* gzbuffer has to come before the first write to take effect; it returns 0 on success. */
    CHECK_INT(gzbuffer(f, 1024), 0);
    memset(text, 'a', 1023);
    text[1023] = 0;
    CHECK_INT(gzprintf(f, "%s", text), 1023);
    memset(text, 'b', 1024);
    text[1024] = 0;
    CHECK_INT(gzprintf(f, "%s", text), 0);
    /* The refused call leaves the stream usable: the next call writes "end-7", 5 bytes. */
    CHECK_INT(gzprintf(f, "%s-%d", "end", 7), 5);
    CHECK_INT(gzclose(f), Z_OK);

    f = gzopen(path_small, "r");
    CHECK(f != NULL);
    if (!f) return;
    static char back[2100];
    /* 1023 'a' bytes plus the 5 bytes of "end-7" make 1028; none of the 'b' bytes were stored. */
    CHECK_INT(gzread(f, back, sizeof back), 1028);
    CHECK_INT(back[0], 'a');
    CHECK_INT(back[1022], 'a');
    CHECK_MEM(back + 1023, "end-7", 5);
    CHECK_INT(gzclose(f), Z_OK);
}

static void test_seek(void) {
    check_case("gzseek while writing");
    gzFile f = gzopen(path_big, "wb1");
    CHECK(f != NULL);
    if (!f) return;
    CHECK_INT(gzwrite(f, big, 50000), 50000);
    /* forward seeks while writing fill with zeros; backward ones fail */
    CHECK_INT(gzseek(f, 1000, SEEK_CUR), 51000);
    CHECK_INT(gzseek(f, 52000, SEEK_SET), 52000);
    CHECK_INT(gzwrite(f, big + 52000, sizeof big - 52000), (int)(sizeof big - 52000));
    CHECK_INT(gztell(f), (long)sizeof big);
    /* A backward seek while writing returns -1 and leaves the position at 100000. */
    CHECK_INT(gzseek(f, 100, SEEK_SET), -1);
    CHECK_INT(gztell(f), (long)sizeof big);
    CHECK_INT(gzclose(f), Z_OK);
    /* Mirrors the zeros in big so the reads below can compare against it. */
    for (long i = 50000; i < 52000; i++) big[i] = 0;

    check_case("gzseek while reading");
    f = gzopen(path_big, "rb");
    CHECK(f != NULL);
    if (!f) return;
    static const struct {
        long offset;
        int whence;
        long expect;
    } seeks[] = {
        {0, SEEK_SET, 0},
        {49990, SEEK_SET, 49990},   /* across the zeros the seek wrote */
        {1990, SEEK_CUR, 51996},    /* relative to after the last read */
        {70000, SEEK_SET, 70000},
        {123, SEEK_SET, 123},       /* backwards: rewinds and skips */
        {-100, SEEK_CUR, 39},
        {99984, SEEK_SET, 99984},   /* the last 16 bytes */
    };
    unsigned char got[16];
    /* Each read moves the position 16 bytes past the seek target. After the read at 49990 the
       position is 50006, so +1990 gives 51996. After the read at 123 it is 139, so -100 gives 39. */
    for (unsigned i = 0; i < sizeof seeks / sizeof seeks[0]; i++) {
        CHECK_INT(gzseek(f, seeks[i].offset, seeks[i].whence), seeks[i].expect);
        CHECK_INT(gztell(f), seeks[i].expect);
        CHECK_INT(gzread(f, got, sizeof got), 16);
        CHECK_MEM(got, big + seeks[i].expect, 16);
    }
    /* gzseek does not support SEEK_END, so it returns -1. The last read ended at 100000, so gzgetc
       hits end of file and returns -1. */
    CHECK_INT(gzseek(f, 0, SEEK_END), -1);
    CHECK_INT(gzgetc(f), -1);
    CHECK(gzeof(f));

    check_case("gzungetc");
    CHECK_INT(gzrewind(f), 0);
    CHECK_INT(gzgetc(f), big[0]);
    /* The pushed-back byte counts as unread, so gztell returns to 0 and 'X' is read in place of
       big[0], followed by big[1]. */
    CHECK_INT(gzungetc('X', f), 'X');
    CHECK_INT(gztell(f), 0);
    CHECK_INT(gzgetc(f), 'X');
    CHECK_INT(gzgetc(f), big[1]);
    CHECK_INT(gzclose(f), Z_OK);
}

static void test_append_and_direct(void) {
    check_case("append a second member");
    gzFile f = gzopen(path_text, "wb");
    CHECK(f != NULL);
    if (!f) return;
    CHECK_INT(gzputs(f, "first member\n"), 13);
    CHECK_INT(gzclose(f), Z_OK);
    /* "ab" appends a second gzip member after the first. Reading treats the two members as one
       stream, so both lines come back in order. */
    f = gzopen(path_text, "ab");
    CHECK(f != NULL);
    if (!f) return;
    CHECK_INT(gzprintf(f, "second %s\n", "member"), 14);
    CHECK_INT(gzclose(f), Z_OK);
    char line[64];
    f = gzopen(path_text, "rb");
    CHECK(f != NULL);
    if (!f) return;
    CHECK_STR(gzgets(f, line, sizeof line), "first member\n");
    CHECK_STR(gzgets(f, line, sizeof line), "second member\n");
    CHECK_PTR(gzgets(f, line, sizeof line), NULL);
    CHECK_INT(gzclose(f), Z_OK);

    check_case("a plain file reads through unchanged");
    put_file(path_plain, "not compressed\nat all\n", 22);
    f = gzopen(path_plain, "rb");
    CHECK(f != NULL);
    if (!f) return;
    /* The file has no gzip header, so reads pass its bytes through unchanged and gzseek offsets
       are plain byte offsets: offset 4 skips "not ". */
    CHECK_INT(gzdirect(f), 1);
    CHECK_STR(gzgets(f, line, sizeof line), "not compressed\n");
    CHECK_INT(gzseek(f, 4, SEEK_SET), 4);
    CHECK_STR(gzgets(f, line, sizeof line), "compressed\n");
    CHECK_INT(gzclose(f), Z_OK);

    check_case("writing with \"T\" stores without compressing");
    /* "T" writes no gzip header or trailer, only the formatted bytes. */
    f = gzopen(path_plain, "wT");
    CHECK(f != NULL);
    if (!f) return;
    CHECK_INT(gzprintf(f, "%s=%d", "x", 5), 3);
    CHECK_INT(gzclose(f), Z_OK);
    unsigned char raw[8];
    /* The buffer holds 8 bytes, but the file has exactly 3, so file_bytes stops at end of file and
       returns 3. */
    CHECK_INT(file_bytes(path_plain, raw, sizeof raw), 3);
    CHECK_MEM(raw, "x=5", 3);
}

static void test_errors(void) {
    check_case("gzopen of a missing file");
    char missing[300];
    strcpy(missing, path_text);
    strcat(missing, ".missing");
    /* errno is cleared so the check sees only the value that gzopen leaves. */
    errno = 0;
    CHECK_PTR(gzopen(missing, "rb"), NULL);
    CHECK_INT(errno, ENOENT);

    check_case("gzopen \"x\" of an existing file");
    /* An empty file now exists, so the exclusive-create "x" mode below must fail with EEXIST. */
    put_file(path_excl, "", 0);
    errno = 0;
    CHECK_PTR(gzopen(path_excl, "wbx"), NULL);
    CHECK_INT(errno, EEXIST);

    check_case("gzopen with no read or write mode");
    /* "9" gives only a compression level with no r, w or a, so gzopen refuses it. */
    CHECK_PTR(gzopen(path_excl, "9"), NULL);

    check_case("a truncated member");
    gzFile f = gzopen(path_cut, "wb");
    CHECK(f != NULL);
    if (!f) return;
    CHECK_INT(gzwrite(f, big, 20000), 20000);
    CHECK_INT(gzclose(f), Z_OK);
    long n = file_bytes(path_cut, packed, sizeof packed);
    CHECK(n > 100);
    /* Dropping 20 bytes removes the 8-byte gzip trailer and 12 bytes of deflate data. */
    put_file(path_cut, packed, n - 20);   /* loses the trailer and more */
    f = gzopen(path_cut, "rb");
    CHECK(f != NULL);
    if (!f) return;
    int got = gzread(f, unpacked, sizeof unpacked);
    CHECK(got < 20000);
    /* Whatever was decoded must match the start of big; a count of 0 or -1 compares nothing. */
    CHECK_MEM(unpacked, big, got > 0 ? (unsigned long)got : 0);
    int err = 0;
    char expect[300];
    strcpy(expect, path_cut);
    strcat(expect, ": unexpected end of file");
    CHECK_STR(gzerror(f, &err), expect);
    /* A stream that ends early is reported as Z_BUF_ERROR, with the file name at the start of the
       message. */
    CHECK_INT(err, Z_BUF_ERROR);
    /* gzclearerr empties the message and returns the error code to Z_OK. */
    gzclearerr(f);
    CHECK_STR(gzerror(f, &err), "");
    CHECK_INT(err, Z_OK);
    CHECK_INT(gzclose(f), Z_OK);
}

/* The temporary paths must be filled in before any test opens a file. The tests then run in the
   order their shared buffers require. */
int main(void) {
    check_temp_path(path_text, sizeof path_text, "text.gz");
    check_temp_path(path_big, sizeof path_big, "big.gz");
    check_temp_path(path_plain, sizeof path_plain, "plain.txt");
    check_temp_path(path_cut, sizeof path_cut, "cut.gz");
    check_temp_path(path_excl, sizeof path_excl, "exists");
    check_temp_path(path_small, sizeof path_small, "small.gz");
    test_version();
    test_checksums();
    test_one_call();
    test_printf_and_gets();
    test_printf_limit();
    test_seek();
    test_append_and_direct();
    test_errors();
    return check_done();
}
