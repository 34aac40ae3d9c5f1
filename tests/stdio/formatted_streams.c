/* Formatted output to streams and descriptors at any length: the engine
   formats straight into the stream's buffer and writes it out whenever it
   fills, so the text must equal snprintf's for the same arguments however
   the windows fall (numbers, padding and grouping cut across them), and
   no memory beyond the stream's own is needed. */
#include <errno.h>
#include <fcntl.h>
#include <keel/extras.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

#include "check.h"
#include "stream_fixtures.h"

static char text[5001];
static volatile int wide = 0x7fffffff; /* no compile-time warning */
static char expected[200000];
static char got[200001];

/* Every format takes (int, long long, const char *, double, int *), in
   that order, or a prefix of it. */
static const char *const formats[] = {
    "%d %lld %s %f%n\n",
    "%'45d|%'.31lld|%.3s|%.2e%n",
    "%-300d|%300lld\n|%-6000s|%e%n",
    "%.20000d|%lld|%s|%.300f%n",
    "%#o|%#llx|%30000s|%a%n\n",
    "%+d|%'lld|%s|%1000.900g%n",
    "%'.17000d",
};
#define FORMAT_COUNT (sizeof formats / sizeof formats[0])

enum way { FULL, FULL_TINY, LINE_TINY, UNBUFFERED, MEMSTREAM, DESCRIPTOR };
static const char *const way_names[] = {"fully buffered", "61-byte buffer", "line buffered, 37 bytes",
                                        "unbuffered", "open_memstream", "dprintf"};

static int print_one(enum way way, FILE *f, int fd, const char *format, int *n) {
    int i = -1234567;
    long long ll = 98765432109876543LL;
    double d = 3.0e-5 / 7.0;
    if (way == DESCRIPTOR) return dprintf(fd, format, i, ll, text, d, n);
    return fprintf(f, format, i, ll, text, d, n);
}

static void same_as_snprintf(void) {
    for (unsigned w = FULL; w <= DESCRIPTOR; w++) {
        for (unsigned c = 0; c < FORMAT_COUNT; c++) {
            check_case(way_names[w]);
            int want_n = -1, got_n = -1;
            int want = snprintf(expected, sizeof expected, formats[c], -1234567,
                                98765432109876543LL, text, 3.0e-5 / 7.0, &want_n);
            if (!CHECK(want > 0 && (size_t)want < sizeof expected)) continue;

            const char *path = fixture_path("same");
            int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
            char *memory = NULL;
            size_t memory_size = 0;
            FILE *f = w == MEMSTREAM ? open_memstream(&memory, &memory_size) : fdopen(fd, "w");
            if (w == FULL_TINY) setvbuf(f, NULL, _IOFBF, 61);
            if (w == LINE_TINY) setvbuf(f, NULL, _IOLBF, 37);
            if (w == UNBUFFERED) setvbuf(f, NULL, _IONBF, 0);
            /* Something pending first, so that windows start mid-buffer. */
            if (w == DESCRIPTOR)
                CHECK_INT(write(fd, "xyz", 3), 3);
            else
                CHECK_INT(fputs("xyz", f), 3);
            CHECK_INT(print_one(w, f, fd, formats[c], &got_n), want);
            CHECK_INT(got_n, want_n); /* counted within the call */
            CHECK_INT(ferror(f), 0);
            CHECK_INT(fclose(f), 0);
            if (w == MEMSTREAM) {
                close(fd);
                CHECK_UINT(memory_size, (size_t)want + 3);
                CHECK(memory != NULL && fixture_same(memory, "xyz", 3) &&
                      fixture_same(memory + 3, expected, (size_t)want));
                free(memory);
                continue;
            }
            CHECK_INT(fixture_read_file(path, got, sizeof got), want + 3);
            CHECK(fixture_same(got, "xyz", 3) && fixture_same(got + 3, expected, (size_t)want));
        }
    }
}

/* Line buffering applies to the formatted text as to one write: up to its
   last newline it leaves at once, the rest waits. */
static void buffering_of_formatted_output(void) {
    static const struct {
        const char *name;
        int mode;
        const char *format;
        long out_at_once;
        unsigned pending;
    } cases[] = {
        {"line buffered", _IOLBF, "abc\n%s", 4, 3},
        {"line buffered, no newline", _IOLBF, "abc%s", 0, 6},
        {"line buffered, newline at the end", _IOLBF, "ab\nc%s\n", 8, 0},
        {"unbuffered", _IONBF, "abc\n%s", 7, 0},
        {"fully buffered", _IOFBF, "abc\n%s", 0, 7},
    };
    for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        check_case(cases[i].name);
        int p[2];
        CHECK_INT(pipe(p), 0);
        fcntl(p[0], F_SETFL, O_NONBLOCK);
        FILE *f = fdopen(p[1], "w");
        setvbuf(f, NULL, cases[i].mode, 0);
        CHECK_INT(fprintf(f, cases[i].format, "def"), (int)strlen(cases[i].format) + 1);
        long n = read(p[0], got, sizeof got);
        CHECK_INT(n < 0 ? 0 : n, cases[i].out_at_once);
        CHECK_UINT(f->count, cases[i].pending);
        fclose(f);
        close(p[0]);
    }
}

/* The fault this design mends: with the heap unable to give a block as
   large as the output, the call wrote 32767 bytes and reported success.
   Every free address is taken first (inaccessible mappings cost no
   memory), then 100002 bytes go out through a stream opened before. */
static int print_without_memory(void) {
    FILE *f = fopen(fixture_path("no-memory"), "w");
    if (f == NULL) return 10;
    for (size_t size = (size_t)1 << 30; size >= 4096; size >>= 1)
        while (mmap(NULL, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0) !=
               MAP_FAILED) {
        }
    if (malloc(70000) != NULL) return 11; /* the address space is full */
    static char big[100001];
    for (unsigned i = 0; i < 100000; i++) big[i] = (char)('a' + i % 26);
    if (fprintf(f, "<%s>", big) != 100002) return 12;
    if (ferror(f) || fflush(f) != 0) return 13;
    if (dprintf(fileno(f), "%s", big) != 100000) return 14;
    return fclose(f) == 0 ? 0 : 15;
}

static void output_without_memory(void) {
    check_case("100002 bytes with no memory to spare");
    CHECK_INT(fixture_in_child(print_without_memory), 0);
    static char whole[200010];
    CHECK_INT(fixture_read_file(fixture_path("no-memory"), whole, sizeof whole), 200002);
    int right = whole[0] == '<' && whole[100001] == '>';
    for (unsigned i = 0; i < 100000 && right; i++)
        right = whole[1 + i] == 'a' + i % 26 && whole[100002 + i] == 'a' + i % 26;
    CHECK(right);
}

static void dprintf_basics(void) {
    check_case("dprintf to a pipe");
    int p[2];
    CHECK_INT(pipe(p), 0);
    CHECK_INT(dprintf(p[1], "%d-%s|%5.1f", 42, "ab", 2.25), 11);
    CHECK_INT(read(p[0], got, sizeof got), 11);
    CHECK_MEM(got, "42-ab|  2.2", 11);
    CHECK_INT(dprintf(p[1], "%s", ""), 0);
    close(p[0]);
    close(p[1]);

    check_case("dprintf to a bad descriptor");
    errno = 0;
    CHECK_INT(dprintf(-1, "%d", 1), -1);
    CHECK_INT(errno, EBADF);
    int fd = open(fixture_file("dprintf-ro", "", 0), O_RDONLY);
    errno = 0;
    CHECK_INT(dprintf(fd, "%d", 1), -1);
    CHECK_INT(errno, EBADF);
    close(fd);

    /* Output longer than an int can count fails before it is sent, not
       after two gigabytes. */
    check_case("output too long for an int");
    fd = open("/dev/null", O_WRONLY);
    errno = 0;
    CHECK_INT(dprintf(fd, "%s%*d", "x", wide, 1), -1);
    CHECK_INT(errno, EOVERFLOW);
    FILE *f = fdopen(fd, "w");
    errno = 0;
    CHECK_INT(fprintf(f, "%s%*d", "x", wide, 1), -1);
    CHECK_INT(errno, EOVERFLOW);
    fclose(f);
}

int main(void) {
    for (unsigned i = 0; i < sizeof text - 1; i++) text[i] = (char)('A' + i % 26);
    same_as_snprintf();
    buffering_of_formatted_output();
    dprintf_basics();
    output_without_memory();
    return check_done();
}
