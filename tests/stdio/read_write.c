/* Reading, writing and flushing through the front ends: fgets, fread,
   ungetc, fputs, puts, fflush, feof/ferror, and the unbuffered stderr. */
#include <errno.h>
#include <fcntl.h>
#include <keel/extras.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "check.h"
#include "stream_fixtures.h"

static FILE *stream_on(const char *content) {
    const char *path = fixture_file("content", content, fixture_length(content));
    return path ? fopen(path, "r") : NULL;
}

static void fgets_cases(void) {
    static const struct {
        const char *content;
        int n;
        const char *stored; /* null: the array is left as it was */
        int returns_s; /* else null */
        const char *rest;  /* what fgetc reads next */
    } cases[] = {
        {"hello\nworld\n", 100, "hello\n", 1, "w"},
        {"hello\nworld\n", 4, "hel", 1, "l"},
        {"hello\nworld\n", 6, "hello", 1, "\n"},
        {"hello\nworld\n", 7, "hello\n", 1, "w"},
        {"\n", 10, "\n", 1, ""},
        /* A last line without a newline is a line: the canonical
           while (fgets(...)) loop must see it. Only end of input before
           any byte is reported as null. */
        {"ab", 10, "ab", 1, ""},
        {"a", 10, "a", 1, ""},
        {"ab", 3, "ab", 1, ""},
        {"", 10, NULL, 0, ""},
        {"xyz", 1, "", 1, "x"},          /* room for the terminator only */
    };
    for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        check_case(cases[i].content);
        FILE *f = stream_on(cases[i].content);
        char buf[128];
        for (unsigned j = 0; j < sizeof buf; j++) buf[j] = '#';
        char *r = fgets(buf, cases[i].n, f);
        CHECK_PTR(r, cases[i].returns_s ? buf : NULL);
        if (cases[i].stored)
            CHECK_STR(buf, cases[i].stored);
        else
            CHECK(buf[0] == '#' && buf[1] == '#');
        CHECK_INT(fgetc(f), cases[i].rest[0] ? (unsigned char)cases[i].rest[0] : EOF);
        fclose(f);
    }
    check_case("fgets loop over lines, the last without a newline");
    FILE *lines = stream_on("one\ntwo\nthree");
    static const char *const expected[] = {"one\n", "two\n", "three"};
    char line[16];
    unsigned got = 0;
    while (got < 4 && fgets(line, sizeof line, lines) != NULL) {
        if (got < 3) CHECK_STR(line, expected[got]);
        got++;
    }
    CHECK_UINT(got, 3);
    CHECK_INT(feof(lines), STREAM_EOF);
    fclose(lines);

    check_case("fgets with a read error after some bytes");
    int dir = open(fixture_dir(), O_RDONLY);
    FILE *d = fdopen(dir, "r"); /* reading a directory fails: EISDIR */
    CHECK(d != NULL);
    CHECK_INT(ungetc('a', d), 'a');
    CHECK_PTR(fgets(line, sizeof line, d), NULL);
    CHECK_INT(ferror(d), STREAM_ERROR);
    /* An error from an earlier call does not spoil a later line. */
    CHECK_INT(ungetc('\n', d), '\n');
    CHECK_INT(ungetc('b', d), 'b');
    CHECK_PTR(fgets(line, sizeof line, d), line);
    CHECK_STR(line, "b\n");
    CHECK_INT(ungetc('c', d), 'c');
    CHECK_PTR(fgets(line, sizeof line, d), line);
    CHECK_STR(line, "c");
    fclose(d);

    check_case("fgets n = 0 stores nothing");
    FILE *f = stream_on("abc");
    char buf[4] = "###";
    CHECK_PTR(fgets(buf, 0, f), buf);
    CHECK_MEM(buf, "###", 4);
    CHECK_INT(fgetc(f), 'a');
    fclose(f);
}

static void fread_counts_whole_elements(void) {
    check_case("fread 4 x 3 from 10 bytes");
    FILE *f = stream_on("0123456789");
    char buf[12];
    CHECK_UINT(fread(buf, 4, 3, f), 2);
    CHECK_MEM(buf, "0123456789", 10);
    CHECK_INT(fgetc(f), EOF);
    CHECK_INT(feof(f), STREAM_EOF);
    CHECK_INT(ferror(f), 0);
    check_case("size 0");
    CHECK_UINT(fread(buf, 0, 3, f), 0);
    CHECK_UINT(fwrite(buf, 0, 3, f), 0);
    /* Through the exported functions as well as the inline forms. */
    size_t (*out_of_line)(void *, size_t, size_t, FILE *) = fread;
    CHECK_INT(fseek(f, 0, SEEK_SET), 0);
    CHECK_UINT(out_of_line(buf, 3, 4, f), 3);
    CHECK_MEM(buf, "0123456789", 10);
    CHECK_UINT(out_of_line(buf, 0, 4, f), 0);
    fclose(f);
}

static void ungetc_room_and_order(void) {
    check_case("32 push-backs on a fresh stream");
    FILE *f = stream_on("z");
    int ok = 1;
    for (int i = 0; i < 32; i++)
        if (ungetc('a' + i % 26, f) != 'a' + i % 26) ok = 0;
    CHECK(ok);
    CHECK_INT(ungetc('!', f), EOF);
    CHECK_UINT(f->count, 32);
    int order = 1;
    for (int i = 31; i >= 0; i--)
        if (fgetc(f) != 'a' + i % 26) order = 0;
    CHECK(order);
    CHECK_INT(fgetc(f), 'z');
    fclose(f);

    check_case("ungetc with output pending");
    f = fopen(fixture_path("pending"), "w+");
    CHECK_INT(fputc('x', f), 'x');
    CHECK_INT(ungetc('y', f), EOF);
    CHECK_UINT(f->count, 1);
    fclose(f);
}

static void ungetc_refuses_eof(void) {
    check_case("ungetc(EOF) leaves the stream alone");
    FILE *f = stream_on("abc");
    CHECK_INT(fgetc(f), 'a');
    FILE before = *f;
    CHECK_INT(ungetc(EOF, f), EOF);
    CHECK_UINT(f->count, before.count);
    CHECK_INT(f->read_offset, before.read_offset);
    CHECK_INT(f->position, before.position);
    CHECK_UINT(f->flags, before.flags);
    CHECK_INT(fgetc(f), 'b');

    check_case("ungetc stores the low byte");
    CHECK_INT(ungetc(0x141, f), 0x41);
    CHECK_INT(fgetc(f), 0x41);
    CHECK_INT(ungetc(0xff, f), 0xff);
    CHECK_INT(fgetc(f), 0xff);
    CHECK_INT(fgetc(f), 'c');
    fclose(f);
}

static void ungetc_keeps_ftell_right(void) {
    check_case("ungetc steps the position back");
    FILE *f = stream_on("0123456789");
    char buf[5];
    CHECK_UINT(fread(buf, 1, 5, f), 5);
    CHECK_INT(ftell(f), 5);
    CHECK_INT(ungetc('4', f), '4');
    CHECK_INT(ftell(f), 4);
    CHECK_INT(ungetc('3', f), '3');
    CHECK_INT(ftell(f), 3);
    CHECK_INT(fgetc(f), '3');
    CHECK_INT(fgetc(f), '4');
    CHECK_INT(ftell(f), 5);
    CHECK_INT(fgetc(f), '5');
    CHECK_INT(ftell(f), 6);
    fclose(f);
}

static void fflush_leaves_read_data(void) {
    check_case("fflush on a reading stream");
    FILE *f = stream_on("abc");
    CHECK_INT(fgetc(f), 'a');
    CHECK_INT(fflush(f), 0);
    CHECK_INT(fgetc(f), 'b');
    CHECK_INT(lseek(fileno(f), 0, SEEK_CUR), 3);
    fclose(f);
}

/* A stream whose writes fail: made for writing on a read-only descriptor. */
static FILE *failing_stream(void) {
    fixture_file("read-only", "", 0);
    int fd = open(fixture_path("read-only"), O_RDONLY);
    return fdopen(fd, "w");
}

static void fflush_all_reports_one_failure(void) {
    check_case("fflush(NULL) with one failing stream");
    FILE *a = fopen(fixture_path("flush-a"), "w");
    FILE *bad = failing_stream();
    FILE *b = fopen(fixture_path("flush-b"), "w");
    CHECK(a && bad && b);
    fputs("first", a);
    fputs("doomed", bad);
    fputs("second", b);
    errno = 0;
    CHECK_INT(fflush(NULL), -1);
    CHECK_INT(errno, EBADF);
    CHECK_INT(ferror(bad), STREAM_ERROR);
    CHECK_UINT(bad->count, 0); /* dropped, never sent later */
    char buf[16];
    CHECK_INT(fixture_read_file(fixture_path("flush-a"), buf, sizeof buf), 5);
    CHECK_MEM(buf, "first", 5);
    CHECK_INT(fixture_read_file(fixture_path("flush-b"), buf, sizeof buf), 6);
    CHECK_MEM(buf, "second", 6);
    fclose(a);
    fclose(b);
    fclose(bad);
}

static char big[20001];

static void fputs_reports_short_writes(void) {
    check_case("fputs results");
    FILE *f = fopen(fixture_path("fputs"), "w");
    CHECK_INT(fputs("hello", f), 5);
    CHECK_INT(fputs("", f), 0);
    fclose(f);

    /* Strings that end just inside, at and just past the buffer's room:
       all pending, or the full buffer out and the rest pending. */
    check_case("fputs at the buffer's edge");
    static char edge[40];
    for (int past = -1; past <= 1; past++) {
        f = fopen(fixture_path("fputs-edge"), "w+");
        for (unsigned i = 0; i < STREAM_CAPACITY - 20; i++) fputc('.', f);
        unsigned length = 20 + past;
        for (unsigned i = 0; i < length; i++) edge[i] = (char)('a' + i);
        edge[length] = 0;
        CHECK_INT(fputs(edge, f), (int)length);
        CHECK_INT(ftell(f), STREAM_CAPACITY + past);
        CHECK_INT(fseek(f, STREAM_CAPACITY - 20, SEEK_SET), 0);
        char back[40] = {0};
        CHECK_INT(fread(back, 1, sizeof back, f), length);
        CHECK_STR(back, edge);
        fclose(f);
    }

    check_case("fputs that does not all go in");
    for (unsigned i = 0; i < sizeof big - 1; i++) big[i] = 'a' + i % 26;
    FILE *bad = failing_stream();
    CHECK_INT(fputs(big, bad), EOF);
    CHECK_INT(ferror(bad), STREAM_ERROR);
    CHECK_INT(feof(bad), 0);
    fclose(bad);
}

/* Child: stdout's buffer filled to the brim, its descriptor read-only, so
   not even puts's first byte finds room. */
static int puts_on_full_stdout(void) {
    int fd = open(fixture_path("read-only"), O_RDONLY);
    if (fd < 0 || dup2(fd, 1) != 1) return 10;
    char fill[16384];
    for (unsigned i = 0; i < sizeof fill - 1; i++) fill[i] = 'x';
    fill[sizeof fill - 1] = 0;
    if (fputs(fill, stdout) != (int)sizeof fill - 1) return 11;
    if (stdout->count != 16383) return 12;
    if (puts("y") != EOF) return 13; /* "y" fits, the newline does not */
    if (puts("more") != EOF) return 14;
    return 0;
}

static int puts_ok(void) {
    int fd = open(fixture_path("puts-out"), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || dup2(fd, 1) != 1) return 10;
    if (puts("hello") != 1) return 11;
    if (stdout->count != 0 || (stdout->flags & STREAM_WRITE_PENDING)) return 12;
    return 0;
}

static void puts_reports_short_writes(void) {
    check_case("puts");
    CHECK_INT(fixture_in_child(puts_ok), 0);
    char buf[8];
    CHECK_INT(fixture_read_file(fixture_path("puts-out"), buf, sizeof buf), 6);
    CHECK_MEM(buf, "hello\n", 6);
    check_case("puts into a full, failing stdout");
    CHECK_INT(fixture_in_child(puts_on_full_stdout), 0);
}

/* Child: stdout (line buffered) on /dev/full. Every front end must
   report the failed write its newline caused, and the failed bytes must
   not reach the file that is descriptor 1 at exit. */
static int full_stdout(void) {
    int full = open("/dev/full", O_WRONLY);
    if (full < 0 || dup2(full, 1) != 1) return 10;
    close(full);
    if (puts("x") != EOF) return 11;
    if (!ferror(stdout)) return 12;
    clearerr(stdout);
    if (printf("line\n") >= 0) return 13;
    if (printf("%d\n", 5) >= 0) return 14;
    if (fputs("a\n", stdout) != EOF) return 15;
    if (fputs("b\nc", stdout) != EOF) return 16; /* "c" would wait, "b\n" failed */
    if (putchar('\n') != EOF) return 17;
    if (fputc('\n', stdout) != EOF) return 18;
    if (fwrite("ab\n", 1, 3, stdout) != 0) return 19;
    if (fwrite("x\ny", 1, 3, stdout) != 0) return 20;
    if (stdout->count != 0) return 21;
    int fd = open(fixture_path("after-full"), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || dup2(fd, 1) != 1) return 22;
    errno = 0;
    exit(0); /* flushes every stream: nothing failed may come out here */
}

static int full_stderr(void) {
    int full = open("/dev/full", O_WRONLY);
    if (full < 0 || dup2(full, 2) != 2) return 10;
    if (fputs("no room", stderr) != EOF) return 11;
    if (fputc('x', stderr) != EOF) return 12;
    if (fprintf(stderr, "%s", "abc") >= 0) return 13;
    if (stderr->count != 0) return 14;
    return 0;
}

static void failed_writes_are_reported(void) {
    check_case("front ends on a full, line-buffered stdout");
    CHECK_INT(fixture_in_child(full_stdout), 0);
    char buf[64];
    CHECK_INT(fixture_read_file(fixture_path("after-full"), buf, sizeof buf), 0);
    check_case("front ends on a full stderr");
    CHECK_INT(fixture_in_child(full_stderr), 0);
}

/* What reaches a pipe, read without waiting, after each write. */
static long pending_in(int fd, char *buf, long size) {
    long n = read(fd, buf, size);
    return n < 0 ? 0 : n;
}

static void buffering_modes(void) {
    static const struct {
        const char *name;
        int mode;
        size_t size;
        long after_abc, after_newline, after_twelve; /* bytes out so far */
    } cases[] = {
        {"_IONBF", _IONBF, 0, 3, 1, 12},
        {"_IOLBF", _IOLBF, 0, 0, 4, 0},
        {"_IOFBF", _IOFBF, 0, 0, 0, 0},
        {"_IOFBF of 8 bytes", _IOFBF, 8, 0, 0, 8},
    };
    for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        check_case(cases[i].name);
        int p[2];
        CHECK_INT(pipe(p), 0);
        fcntl(p[0], F_SETFL, O_NONBLOCK);
        FILE *f = fdopen(p[1], "w");
        CHECK_INT(setvbuf(f, NULL, cases[i].mode, cases[i].size), 0);
        char buf[64];
        CHECK_INT(fputs("abc", f), 3);
        CHECK_INT(pending_in(p[0], buf, sizeof buf), cases[i].after_abc);
        CHECK_INT(fputc('\n', f), '\n');
        CHECK_INT(pending_in(p[0], buf, sizeof buf), cases[i].after_newline);
        CHECK_UINT(fwrite("0123456789ab", 1, 12, f), 12);
        CHECK_INT(pending_in(p[0], buf, sizeof buf), cases[i].after_twelve);
        fclose(f);
        close(p[0]);
    }
    check_case("setvbuf refuses an unknown mode");
    errno = 0;
    CHECK_INT(setvbuf(stdout, NULL, 7, 0), -1);
    CHECK_INT(errno, EINVAL);
    CHECK_UINT(stdout->flags & STREAM_LINE_BUFFERED, STREAM_LINE_BUFFERED);

    check_case("setbuf");
    int p[2];
    CHECK_INT(pipe(p), 0);
    fcntl(p[0], F_SETFL, O_NONBLOCK);
    FILE *f = fdopen(p[1], "w");
    setbuf(f, NULL);
    char buf[8];
    CHECK_INT(fputc('u', f), 'u');
    CHECK_INT(pending_in(p[0], buf, sizeof buf), 1);
    static char own[BUFSIZ];
    setbuf(f, own);
    CHECK_INT(fputc('f', f), 'f');
    CHECK_INT(pending_in(p[0], buf, sizeof buf), 0);
    fclose(f);
    close(p[0]);
}

static void stderr_writes_leave_at_once(void) {
    check_case("stderr is unbuffered");
    CHECK_UINT(stderr->flags, STREAM_UNBUFFERED);
    int p[2];
    CHECK_INT(pipe(p), 0);
    int saved = dup(2);
    dup2(p[1], 2);
    fcntl(p[0], F_SETFL, O_NONBLOCK);
    char buf[32];
    CHECK_INT(fputc('!', stderr), '!');
    CHECK_INT(read(p[0], buf, sizeof buf), 1);
    CHECK_INT(fputs("no newline", stderr), 10);
    CHECK_INT(read(p[0], buf, sizeof buf), 10);
    CHECK_MEM(buf, "no newline", 10);
    CHECK_INT(fprintf(stderr, "%d;%s", 42, "x"), 4);
    CHECK_INT(read(p[0], buf, sizeof buf), 4);
    CHECK_MEM(buf, "42;x", 4);
    CHECK_UINT(fwrite("abc\ndef", 1, 7, stderr), 7);
    CHECK_INT(read(p[0], buf, sizeof buf), 7);
    CHECK_MEM(buf, "abc\ndef", 7);
    CHECK_UINT(stderr->count, 0);
    dup2(saved, 2);
    close(saved);
    close(p[0]);
    close(p[1]);
}

/* Child: a flush that gets part of its bytes out before the descriptor
   fails. The pipe holds 4096 bytes; once they are in, the writer gets
   EAGAIN (or EPIPE, with SIGPIPE blocked, when the helper process that
   waits for them has closed the only read end first). The bytes that did
   not go out are dropped: a later flush to a working descriptor must not
   send them behind the caller's back, and new output goes out alone. */
static unsigned char partial_pattern(unsigned i) { return (unsigned char)(i * 13 + (i >> 9)); }

static int partial_flush(void) {
    sigset_t pipe_signal = {{1ul << (SIGPIPE - 1), 0}};
    if (sigprocmask(SIG_BLOCK, &pipe_signal, 0) != 0) return 10;
    int p[2];
    if (pipe(p) != 0) return 11;
    if (fcntl(p[1], 1031 /* F_SETPIPE_SZ */, 4096) < 0) return 12;
    if (fcntl(p[1], F_SETFL, O_NONBLOCK) != 0) return 13;
    pid_t reader = fork();
    if (reader == 0) {
        close(p[1]);
        int queued = 0;
        while (queued == 0) ioctl(p[0], FIONREAD, &queued);
        _exit(0);
    }
    close(p[0]);
    FILE *f = fdopen(p[1], "w");
    if (f == 0) return 14;
    long long start = f->position; /* -1 on a pipe */
    unsigned char data[16384];
    for (unsigned i = 0; i < sizeof data; i++) data[i] = partial_pattern(i);
    if (fwrite(data, 1, sizeof data, f) != sizeof data) return 15;
    if (f->count != 16384) return 16;
    if (fflush(f) != -1) return 17;
    wait4(reader, 0, 0, 0);
    /* The position steps back over the dropped bytes. */
    long long sent = f->position - start;
    if (sent == 0 || sent == 16384) return 18; /* no partial write: no test */
    if ((f->flags & STREAM_WRITE_PENDING) || f->count != 0 || !ferror(f)) return 19;

    int q[2];
    if (pipe(q) != 0 || dup2(q[1], p[1]) != p[1]) return 21;
    close(q[1]);
    if (fflush(f) != 0) return 22;
    if (fputs("new", f) != 3 || fflush(f) != 0) return 23;
    close(p[1]);
    char got[16];
    long r = read(q[0], got, sizeof got);
    if (r != 3 || !fixture_same(got, "new", 3)) return 24;
    return 0;
}

static void failed_flush_drops_the_rest(void) {
    check_case("flush failing part-way");
    CHECK_INT(fixture_in_child(partial_flush), 0);
}

int main(void) {
    fgets_cases();
    fread_counts_whole_elements();
    ungetc_room_and_order();
    ungetc_refuses_eof();
    ungetc_keeps_ftell_right();
    fflush_leaves_read_data();
    fflush_all_reports_one_failure();
    fputs_reports_short_writes();
    puts_reports_short_writes();
    failed_writes_are_reported();
    buffering_modes();
    stderr_writes_leave_at_once();
    failed_flush_drops_the_rest();
    return check_done();
}
