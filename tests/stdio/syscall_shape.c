/* What the descriptor sees of buffered streams: 16384-byte refills,
   whole-buffer writes, line-buffered writes cut at the last newline, mode
   strings as open flags, fdopen's append switch. The calls between the
   access("/keel-mark/...") markers are counted by syscall_shape.sh and
   their order matched by syscall_shape.strace. */
#include <errno.h>
#include <fcntl.h>
#include <keel/extras.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "check.h"

/* All scratch files live under this directory, which main copies from argv[1]. */
static char dir[200];

/* The string routines are not under test here: plain loops. */
static char *append(char *dst, const char *src) {
    /* src is copied onto dst's terminator, terminator included, and dst is returned so the result
       can be passed straight on, as in mark(append(name, "-begin")). */
    char *end = dst + strlen(dst);
    while ((*end++ = *src++) != 0) {}
    return dst;
}

static int same_bytes(const unsigned char *a, const unsigned char *b, unsigned n) {
    for (unsigned i = 0; i < n; i++)
        if (a[i] != b[i]) return 0;
    return 1;
}

static const char *path_of(const char *name) {
    /* path_of returns one static buffer, so each call overwrites the previous path and callers use
       it at once. */
    static char path[256];
    strcpy(path, dir);
    append(path, "/");
    append(path, name);
    return path;
}

static void mark(const char *name) {
    char path[64] = "/keel-mark/";
    append(path, name);
    /* The result of access is ignored: only the call matters, as a marker that syscall_shape.sh
       finds between the counted calls. */
    access(path, F_OK);
}

/* The i >> 8 term changes from one 256-byte block to the next, so the sequence does not repeat
   every 256 bytes. */
static unsigned char pattern(unsigned i) { return (unsigned char)(i * 7 + (i >> 8)); }

static void one_refill_serves_many_reads(void) {
    check_case("16384 one-byte reads, one read call");
    static unsigned char data[40000];
    for (unsigned i = 0; i < sizeof data; i++) data[i] = pattern(i);
    int fd = open(path_of("read-file"), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    CHECK_INT(write(fd, data, sizeof data), sizeof data);
    close(fd);

    FILE *f = fopen(path_of("read-file"), "r");
    CHECK(f != NULL);
    mark("read-begin");
    int same = 1;
    /* These 16384 fgetc calls lie between the markers, so the script can count the read calls they
       make. */
    for (unsigned i = 0; i < 16384; i++)
        if (fgetc(f) != pattern(i)) same = 0;
    mark("read-end");
    CHECK(same);
    CHECK_INT(ftell(f), 16384);
    CHECK_UINT(f->count, 0);
    /* The descriptor moved by exactly one refill. */
    CHECK_INT(lseek(fileno(f), 0, SEEK_CUR), 16384);
    /* The next byte needs the next refill, of 16384 again. */
    CHECK_INT(fgetc(f), pattern(16384));
    /* The second refill brought another 16384 bytes and fgetc took one of them, which leaves
       16383. */
    CHECK_UINT(f->count, 16383);
    fclose(f);
}

static void big_fwrite_leaves_the_tail_pending(void) {
    check_case("40000-byte fwrite");
    static unsigned char data[40000];
    for (unsigned i = 0; i < sizeof data; i++) data[i] = pattern(i);
    FILE *f = fopen(path_of("write-file"), "w");
    CHECK(f != NULL);
    CHECK_UINT(f->flags, 0);
    mark("fwrite-begin");
    /* 5000 items of 8 bytes make 40000; two full buffers of 16384 are written and 40000 - 32768 =
       7232 bytes stay pending. */
    CHECK_UINT(fwrite(data, 8, 5000, f), 5000);
    mark("fwrite-end");
    CHECK_UINT(f->count, 40000 - 2 * 16384);
    CHECK_INT(ftell(f), 40000);
    /* Until fclose the file holds only the 32768 bytes written so far, while ftell already counts
       all 40000. */
    CHECK_INT(lseek(fileno(f), 0, SEEK_END), 2 * 16384);
    CHECK_INT(fclose(f), 0);

    /* The buffer is one byte longer than the data, so a read that returns exactly 40000 shows the
       file has no extra bytes. */
    static unsigned char back[40001];
    int fd = open(path_of("write-file"), O_RDONLY);
    CHECK_INT(read(fd, back, sizeof back), 40000);
    CHECK(same_bytes(back, data, sizeof data));
    close(fd);
}

static void line_buffering_splits_at_the_last_newline(void) {
    static const struct {
        const char *mark, *text;
        unsigned pending;
    } cases[] = {
        {"line-1", "abc\ndef", 3},
        {"line-2", "a\nb\nc", 1},
        {"line-3", "abc", 3},
    };
    for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        check_case(cases[i].text);
        FILE *f = fopen(path_of("line-file"), "w");
        CHECK(f != NULL);
        /* With the flag set, fputs writes up to the last newline and keeps the rest: "a\nb\nc"
           writes "a\nb\n" and leaves 1 byte, while "abc" with no newline leaves all 3. */
        f->flags |= STREAM_LINE_BUFFERED; /* as on a terminal */
        char name[32];
        strcpy(name, cases[i].mark);
        /* Names such as line-1-begin let the script count each case's calls on their own. */
        mark(append(name, "-begin"));
        CHECK_INT(fputs(cases[i].text, f), strlen(cases[i].text));
        strcpy(name, cases[i].mark);
        mark(append(name, "-end"));
        CHECK_UINT(f->count, cases[i].pending);
        CHECK_INT(fclose(f), 0);
    }
}

static void puts_is_one_write(void) {
    check_case("puts on stdout");
    mark("puts-begin");
    /* The markers bracket the calls that puts makes on stdout, and the script counts them. */
    CHECK_INT(puts("hello"), 1);
    mark("puts-end");
}

static void modes_become_open_flags(void) {
    static const struct {
        const char *mode;
        int flags;
    } cases[] = {
        {"r", 0}, {"rb", 0}, {"w", 0x241}, {"wb+", 0x242}, {"a", 0x441},
        {"a+", 0x442}, {"r+", 2}, {"rb+", 2},
        /* The first letter decides; a later r, w or a is ignored. */
        {"rw", 0}, {"wr", 0x241}, {"ra", 0},
        /* x: exclusive creation; e: close-on-exec. */
        {"wx", 0x2c1}, {"w+x", 0x2c2}, {"ax", 0x4c1}, {"re", 0x80000}, {"ab+e", 0x80442},
        {"wbxe", 0x802c1},
        /* No mode at all. */
        {"+", -1}, {"", -1}, {"bx", -1}, {"+w", -1}, {"x", -1},
    };
    check_case("parse_stream_mode");
    for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        check_case(cases[i].mode);
        errno = 0;
        /* A mode that is accepted must leave errno at 0; a rejected one returns -1 and sets
           EINVAL. */
        CHECK_INT(parse_stream_mode(cases[i].mode), cases[i].flags);
        CHECK_INT(errno, cases[i].flags == -1 ? EINVAL : 0);
    }
    /* The same through fopen: the trace shows the flags open received. */
    static const char *opened[] = {"wb+", "rb", "rw", "wr", "a+"};
    mark("modes-begin");
    for (unsigned i = 0; i < 5; i++) {
        check_case(opened[i]);
        FILE *f = fopen(path_of("mode-file"), opened[i]);
        CHECK(f != NULL);
        if (f) fclose(f);
    }
    mark("modes-end");
}

static void fdopen_switches_append(void) {
    check_case("fdopen append on");
    int fd = open(path_of("fdopen-file"), O_RDWR | O_CREAT | O_TRUNC, 0644);
    mark("fdopen-begin");
    FILE *f = fdopen(fd, "a");
    CHECK(f != NULL);
    /* fdopen changes the status flags of the descriptor it is given: "a" sets O_APPEND. */
    CHECK(fcntl(fd, F_GETFL) & O_APPEND);
    check_case("fdopen append off");
    FILE *g = fdopen(fd, "r");
    CHECK(g != NULL);
    /* A later "r" on the same descriptor clears O_APPEND again. */
    CHECK((fcntl(fd, F_GETFL) & O_APPEND) == 0);
    mark("fdopen-end");
    /* f and g share one descriptor; only f is closed here. */
    CHECK_INT(fclose(f), 0);
}

int main(int argc, char **argv) {
    /* argv[1] names the scratch directory; without it the program exits with status 2. */
    if (argc < 2) return 2;
    strcpy(dir, argv[1]);
    one_refill_serves_many_reads();
    big_fwrite_leaves_the_tail_pending();
    line_buffering_splits_at_the_last_newline();
    puts_is_one_write();
    modes_become_open_flags();
    fdopen_switches_append();
    return check_done();
}
