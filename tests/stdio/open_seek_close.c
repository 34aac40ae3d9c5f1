/* fopen, fdopen, fseek, ftell, rewind, fclose. */
#include <errno.h>
#include <fcntl.h>
#include <keel/extras.h>
#include <stdio.h>
#include <unistd.h>

#include "check.h"
#include "stream_fixtures.h"

/* 300 bytes filled in main; seek_set_drops_read_data writes them to the "seek" fixture that
   seek_cur_counts_from_position reopens. */
static char data[300];

static void open_failures(void) {
    check_case("fopen of a missing file");
    errno = 0;
    CHECK_PTR(fopen(fixture_path("missing/none"), "r"), NULL);
    CHECK_INT(errno, ENOENT);
    check_case("fdopen of a closed descriptor");
    errno = 0;
    /* Descriptor 999 is taken to be unopened. */
    CHECK_PTR(fdopen(999, "r"), NULL);
    CHECK_INT(errno, EBADF);
}

static void append_mode_position(void) {
    check_case("append to a non-empty file");
    const char *path = fixture_file("append", "0123456789", 10);
    FILE *f = fopen(path, "a");
    CHECK(f != NULL);
    CHECK_INT(ftell(f), 10); /* counted from the end, where writes go */
    CHECK_UINT(fwrite("abcdefghij", 1, 10, f), 10);
    CHECK_INT(fflush(f), 0);
    CHECK_INT(ftell(f), 20);
    char buf[24];
    CHECK_INT(fixture_read_file(path, buf, sizeof buf), 20);
    CHECK_MEM(buf, "0123456789abcdefghij", 20);
    CHECK_INT(fclose(f), 0);
}

static void fdopen_append_position(void) {
    check_case("fdopen append counts from the end");
    const char *path = fixture_file("append-fd", "abcd", 4);
    int fd = open(path, O_WRONLY);
    FILE *f = fdopen(fd, "a");
    /* The descriptor has no O_APPEND, yet the "a" stream still counts its position from the 4-byte
       end. */
    CHECK_INT(ftell(f), 4);
    CHECK_INT(fputs("xyz", f), 3);
    CHECK_INT(fflush(f), 0);
    CHECK_INT(ftell(f), 7);
    CHECK_INT(fclose(f), 0);

    check_case("a+ reads from the start, writes at the end");
    f = fopen(path, "a+");
    /* a+ starts reading at 0; the later write still goes to the end, so after the flush the
       position is 7 + 1 = 8. */
    CHECK_INT(ftell(f), 0);
    CHECK_INT(fgetc(f), 'a');
    CHECK_INT(fputs("!", f), 1);
    CHECK_INT(fflush(f), 0);
    CHECK_INT(ftell(f), 8);
    CHECK_INT(fclose(f), 0);
    char buf[16];
    CHECK_INT(fixture_read_file(path, buf, sizeof buf), 8);
    CHECK_MEM(buf, "abcdxyz!", 8);
}

/* Output right after input (no seek between, which ISO C leaves
   undefined) must put only the caller's bytes into the file: it acts as
   a seek to where the reader got to, or to the end in append mode. */
static void switching_direction(void) {
    /* With "r+" the write lands where reading stopped: after 1 read "XY" covers "bc", after 3 it
       covers "de"; with "a+" it always lands at the end. */
    static const struct {
        const char *mode;
        int reads;          /* fgetc calls before the write */
        const char *after;  /* the file after fputs("XY") and fclose */
    } cases[] = {
        {"r+", 1, "aXYdef"},
        {"r+", 3, "abcXYf"},
        {"r+", 0, "XYcdef"},
        {"a+", 1, "abcdefXY"},
        {"a+", 6, "abcdefXY"},
    };
    for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        check_case(cases[i].mode);
        /* Written afresh for each case, since the previous case changed the file. */
        const char *path = fixture_file("switch", "abcdef", 6);
        FILE *f = fopen(path, cases[i].mode);
        for (int j = 0; j < cases[i].reads; j++) CHECK_INT(fgetc(f), "abcdef"[j]);
        CHECK_INT(fputs("XY", f), 2);
        CHECK_INT(fclose(f), 0);
        char buf[32];
        unsigned long n = fixture_length(cases[i].after);
        CHECK_INT(fixture_read_file(path, buf, sizeof buf), (long)n);
        CHECK_MEM(buf, cases[i].after, n);
    }

    check_case("input right after output");
    const char *path = fixture_file("switch", "abcdef", 6);
    FILE *f = fopen(path, "r+");
    CHECK_INT(fputs("XY", f), 2);
    CHECK_INT(fgetc(f), 'c'); /* the pending bytes went out first */
    /* "XY" covered bytes 0 and 1 and the read took byte 2, so the position is 3 and '!' replaces
       'd'. */
    CHECK_INT(ftell(f), 3);
    CHECK_INT(fputc('!', f), '!');
    CHECK_INT(fclose(f), 0);
    char buf[8];
    CHECK_INT(fixture_read_file(path, buf, sizeof buf), 6);
    CHECK_MEM(buf, "XYc!ef", 6);
}

static void indicators_cleared(void) {
    check_case("rewind clears error and end of file");
    fixture_file("read-only", "ab", 2);
    int fd = open(fixture_path("read-only"), O_RDONLY);
    FILE *f = fdopen(fd, "r");
    /* The byte only enters the buffer, so fputc succeeds; the flush on the read-only descriptor
       then sets the error indicator. */
    CHECK_INT(fputc('x', f), 'x');
    CHECK_INT(fflush(f), -1); /* a read-only descriptor */
    /* Reading to the end adds the end-of-file indicator, so both are set before the rewind. */
    while (fgetc(f) != EOF) {}
    CHECK(ferror(f) && feof(f));
    rewind(f);
    CHECK_INT(ferror(f), 0);
    CHECK_INT(feof(f), 0);
    CHECK_INT(fgetc(f), 'a');

    check_case("clearerr");
    CHECK_INT(fputc('x', f), 'x');
    CHECK_INT(fflush(f), -1);
    while (fgetc(f) != EOF) {}
    clearerr(f);
    CHECK_INT(ferror(f), 0);
    CHECK_INT(feof(f), 0);
    fclose(f);
}

/* The off_t forms, beyond what 32 bits hold (a sparse file). */
static void large_offsets(void) {
    check_case("fseeko and ftello at 5 GiB");
    FILE *f = fopen(fixture_path("sparse"), "w+");
    /* 5 << 30 is 5368709120, beyond what 32 bits hold; only the byte at that offset is written. */
    const off_t far = 5LL << 30;
    CHECK_INT(fseeko(f, far, SEEK_SET), 0);
    CHECK(ftello(f) == far);
    CHECK_INT(fputc('z', f), 'z');
    CHECK(ftello64(f) == far + 1);
    CHECK_INT(fseeko64(f, -1, SEEK_CUR), 0);
    CHECK_INT(fgetc(f), 'z');
    CHECK_INT(fseeko(f, 0, SEEK_END), 0);
    CHECK(ftello(f) == far + 1);
    fclose(f);
    /* Removed at once so the large sparse file does not stay behind. */
    unlink(fixture_path("sparse"));
}

static void seek_set_drops_read_data(void) {
    check_case("fseek SEEK_SET while reading");
    FILE *f = fopen(fixture_file("seek", data, sizeof data), "r");
    CHECK_INT(fgetc(f), data[0]);
    /* The first fgetc buffered all 300 bytes and took one, leaving 299. */
    CHECK_UINT(f->count, sizeof data - 1);
    CHECK_INT(fseek(f, 100, SEEK_SET), 0);
    CHECK_UINT(f->count, 0);
    CHECK((f->flags & STREAM_READ_HELD) == 0);
    CHECK_INT(ftell(f), 100);
    CHECK_INT(fgetc(f), (unsigned char)data[100]);
    /* The refill after the seek read from 100 to the end, which leaves the descriptor at 300. */
    CHECK_INT(lseek(fileno(f), 0, SEEK_CUR), sizeof data);

    check_case("fseek SEEK_END");
    CHECK_INT(fseek(f, -10, SEEK_END), 0);
    CHECK_INT(ftell(f), sizeof data - 10);
    CHECK_INT(fgetc(f), (unsigned char)data[sizeof data - 10]);

    check_case("fseek failing keeps the stream");
    /* Whence 7 is invalid; the position stays at 291, where the last fgetc left it. */
    CHECK_INT(fseek(f, 0, 7), -1);
    CHECK_INT(errno, EINVAL);
    CHECK_INT(ftell(f), sizeof data - 9);
    CHECK_INT(fgetc(f), (unsigned char)data[sizeof data - 9]);
    fclose(f);
}

/* The descriptor lies count bytes ahead of the stream while reading: a
   relative seek must count from what the caller has read. */
static void seek_cur_counts_from_position(void) {
    /* here is consumed minus pushed back; for {10, 2, 5} that is 8, so the seek goes to 13 and
       reads data[13]; {0, 0, 299} reaches the last byte. */
    static const struct {
        int consumed, pushed_back;
        long long offset;
    } cases[] = {{3, 0, 2}, {3, 0, -3}, {50, 0, 0}, {10, 2, 5}, {0, 0, 299}};
    for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        check_case("fseek SEEK_CUR");
        FILE *f = fopen(fixture_path("seek"), "r");
        for (int j = 0; j < cases[i].consumed; j++) fgetc(f);
        /* The pushed-back byte differs from the file's, yet the position still steps back one for
           each. */
        for (int j = 0; j < cases[i].pushed_back; j++) ungetc('?', f);
        long long here = cases[i].consumed - cases[i].pushed_back;
        CHECK_INT(ftell(f), here);
        CHECK_INT(fseek(f, cases[i].offset, SEEK_CUR), 0);
        CHECK_INT(ftell(f), here + cases[i].offset);
        /* data holds char values that may be negative, while fgetc returns them as unsigned char. */
        CHECK_INT(fgetc(f), (unsigned char)data[here + cases[i].offset]);
        fclose(f);
    }
}

static void seek_after_writes_flushes_first(void) {
    check_case("fseek after writes");
    const char *path = fixture_path("seek-write");
    FILE *f = fopen(path, "w+");
    CHECK_INT(fputs("hello world", f), 11);
    CHECK_INT(fseek(f, 6, SEEK_SET), 0);
    /* The seek wrote out the pending bytes, so the file already holds all 11 before any close. */
    CHECK((f->flags & STREAM_WRITE_PENDING) == 0);
    char buf[16];
    CHECK_INT(fixture_read_file(path, buf, sizeof buf), 11);
    CHECK_MEM(buf, "hello world", 11);
    CHECK_INT(fgetc(f), 'w');
    check_case("rewind");
    rewind(f);
    CHECK_INT(ftell(f), 0);
    CHECK_INT(fgetc(f), 'h');
    fclose(f);
}

static void seek_on_a_pipe(void) {
    check_case("fseek on a pipe");
    int p[2];
    CHECK_INT(pipe(p), 0);
    CHECK_INT(write(p[1], "abc", 3), 3);
    errno = 0;
    /* Opening a pipe leaves errno at ESPIPE, yet the stream is made; its position is unknown, so
       ftell gives -1. */
    FILE *f = fdopen(p[0], "r");
    CHECK_INT(errno, ESPIPE);
    CHECK_INT(ftell(f), -1);
    CHECK_INT(fgetc(f), 'a');
    errno = 0;
    CHECK_INT(ftell(f), -1); /* bytes moved give no offset */
    CHECK_INT(errno, ESPIPE);
    CHECK_INT(fseek(f, 0, SEEK_SET), -1);
    CHECK_INT(errno, ESPIPE);
    CHECK_INT(fseek(f, 1, SEEK_CUR), -1);
    CHECK_INT(errno, ESPIPE);
    /* The failed seeks kept the buffered input: 'b' and 'c' are still held. */
    CHECK_UINT(f->count, 2);
    CHECK_INT(fgetc(f), 'b');
    fclose(f);
    close(p[1]);
}

static void seek_clears_eof(void) {
    check_case("end of file, then fseek to 0");
    FILE *f = fopen(fixture_file("short", "xy", 2), "r");
    CHECK_INT(fgetc(f), 'x');
    CHECK_INT(fgetc(f), 'y');
    CHECK_INT(fgetc(f), EOF);
    /* feof gives the flag value STREAM_EOF itself, not just any nonzero. */
    CHECK_INT(feof(f), STREAM_EOF);
    CHECK_INT(fseek(f, 0, SEEK_SET), 0);
    CHECK_INT(feof(f), 0);
    CHECK_INT(fgetc(f), 'x');
    fclose(f);
}

/* Output that cannot be written must not vanish behind a successful
   seek: the seek fails. The failed bytes are dropped (never sent later
   unasked), and the position steps back over them. */
static void seek_after_failed_flush(void) {
    check_case("fseek when the flush fails");
    fixture_file("read-only", "0123456789", 10);
    int fd = open(fixture_path("read-only"), O_RDONLY);
    /* Write mode on a read-only descriptor: fputs only buffers, so the failure comes when the seek
       tries to flush. */
    FILE *f = fdopen(fd, "w");
    CHECK_INT(fputs("abc", f), 3);
    errno = 0;
    CHECK_INT(fseek(f, 5, SEEK_SET), -1);
    CHECK_INT(errno, EBADF);
    CHECK_INT(ferror(f), STREAM_ERROR);
    CHECK_UINT(f->count, 0);
    CHECK_UINT(f->flags & STREAM_WRITE_PENDING, 0);
    CHECK_INT(ftell(f), 0);
    CHECK_INT(lseek(fd, 0, SEEK_CUR), 0); /* the descriptor did not move */
    /* Nothing is pending after the dropped bytes, so closing reports success. */
    CHECK_INT(fclose(f), 0);
}

static void fclose_reports_and_unlinks(void) {
    check_case("fclose with a failing final flush");
    fixture_file("read-only", "", 0);
    int fd = open(fixture_path("read-only"), O_RDONLY);
    FILE *f = fdopen(fd, "w");
    CHECK_INT(fputc('x', f), 'x');
    /* The final flush fails, so fclose returns -1 with EBADF. */
    CHECK_INT(fclose(f), -1);
    CHECK_INT(fcntl(fd, F_GETFD), -1); /* closed all the same */
    CHECK_INT(errno, EBADF);

    check_case("fclose of a good stream");
    FILE *g = fopen(fixture_path("close-ok"), "w");
    int gfd = fileno(g);
    CHECK_INT(fputs("kept", g), 4);
    CHECK_INT(fclose(g), 0);
    CHECK_INT(fcntl(gfd, F_GETFD), -1);
    char buf[8];
    CHECK_INT(fixture_read_file(fixture_path("close-ok"), buf, sizeof buf), 4);

    check_case("fclose unlinks from the list");
    /* Each new stream goes in front of the older ones: c's next is b, and b's next is a. */
    FILE *a = fopen(fixture_path("close-ok"), "r");
    FILE *b = fopen(fixture_path("close-ok"), "r");
    FILE *c = fopen(fixture_path("close-ok"), "r");
    CHECK_PTR(c->next, b);
    CHECK_PTR(b->next, a);
    /* Closing the middle stream joins its neighbours in both directions. */
    CHECK_INT(fclose(b), 0);
    CHECK_PTR(c->next, a);
    CHECK_PTR(a->prev, c);
    fclose(c);
    /* Whatever now comes before a still points forward to it. */
    CHECK_PTR(a->prev->next, a);
    fclose(a);
}

int main(void) {
    /* i * 11 + 3 gives 3, 14, 25 and so on; cast to char the larger values can be negative, which
       is why reads compare against unsigned char. */
    for (unsigned i = 0; i < sizeof data; i++) data[i] = (char)(i * 11 + 3);
    open_failures();
    append_mode_position();
    fdopen_append_position();
    switching_direction();
    indicators_cleared();
    large_offsets();
    /* Must run before seek_cur_counts_from_position, which reopens the "seek" file written here. */
    seek_set_drops_read_data();
    seek_cur_counts_from_position();
    seek_after_writes_flushes_first();
    seek_on_a_pipe();
    seek_clears_eof();
    seek_after_failed_flush();
    fclose_reports_and_unlinks();
    return check_done();
}
