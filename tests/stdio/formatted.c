/* The formatted front ends (printf and scanf families) and perror. */
#include <errno.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <keel/extras.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "check.h"
#include "stream_fixtures.h"

/* long_text takes up to 70000 characters and its terminator; back takes the 70002 bytes of the
   longest "<text>" output. */
static char long_text[70001];
static char back[70002];

static int via_vfprintf(FILE *f, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int n = vfprintf(f, format, ap);
    va_end(ap);
    return n;
}

static void short_output(void) {
    check_case("fprintf");
    const char *path = fixture_path("short");
    FILE *f = fopen(path, "w");
    CHECK_INT(fprintf(f, "%d-%s", 42, "ab"), 5);
    CHECK_INT(fprintf(f, "%c", 0), 1); /* a zero byte goes out too */
    CHECK_INT(via_vfprintf(f, "[%u]", 7u), 3);
    CHECK_INT(fclose(f), 0);
    /* Five bytes, the zero byte and "[7]": 9 in all. */
    CHECK_INT(fixture_read_file(path, back, sizeof back), 9);
    CHECK_MEM(back, "42-ab\0[7]", 9);
}

/* Long output is not cut, also across the stream buffer's end. */
static void long_output(void) {
    /* The lengths bracket 32767 and 32768, so the n+2 bytes of output fall just short of, at and
       past that size, and 40000 and 70000 go well beyond it. */
    static const unsigned lengths[] = {0, 32765, 32766, 32767, 32768, 40000, 70000};
    for (unsigned i = 0; i < sizeof lengths / sizeof lengths[0]; i++) {
        check_case("long formatted output");
        unsigned n = lengths[i];
        for (unsigned j = 0; j < n; j++) long_text[j] = (char)('a' + j % 23);
        long_text[n] = 0;
        const char *path = fixture_path("long");
        FILE *f = fopen(path, "w");
        /* The count includes the two brackets: an n of 0 gives "<>", 2 bytes. */
        CHECK_INT(fprintf(f, "<%s>", long_text), n + 2);
        /* ftell counts what still sits in the buffer, so it must already equal the count before
           fclose writes it out. */
        CHECK_INT(ftell(f), n + 2);
        CHECK_INT(fclose(f), 0);
        CHECK_INT(fixture_read_file(path, back, sizeof back), n + 2);
        CHECK(back[0] == '<' && back[n + 1] == '>');
        CHECK(fixture_same(back + 1, long_text, n));
    }
}

static int printf_long_to_file(void) {
    int fd = open(fixture_path("printf-long"), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || dup2(fd, 1) != 1) return 10;
    /* 40000 letters and the newline make 40001. */
    if (printf("%s\n", long_text) != 40001) return 11;
    if (stdout->count != 0) return 12; /* line buffered: all of it left */
    return 0;
}

static void printf_long(void) {
    check_case("printf of 40001 bytes");
    for (unsigned j = 0; j < 40000; j++) long_text[j] = (char)('A' + j % 26);
    long_text[40000] = 0;
    /* Run in a child, so pointing descriptor 1 at the file leaves this process's stdout alone. */
    CHECK_INT(fixture_in_child(printf_long_to_file), 0);
    CHECK_INT(fixture_read_file(fixture_path("printf-long"), back, sizeof back), 40001);
    CHECK(fixture_same(back, long_text, 40000) && back[40000] == '\n');
}

/* A stream that cannot write: made for writing on a read-only descriptor.
   Whatever does not fit its buffer makes the formatted call fail instead
   of returning a short count that reads as success. */
static void output_that_does_not_go_in(void) {
    static const unsigned lengths[] = {20000, 40000};
    for (unsigned i = 0; i < sizeof lengths / sizeof lengths[0]; i++) {
        check_case("formatted output into a failing stream");
        unsigned n = lengths[i];
        for (unsigned j = 0; j < n; j++) long_text[j] = (char)('a' + j % 23);
        long_text[n] = 0;
        fixture_file("read-only", "", 0);
        /* The descriptor is read-only while the stream is for writing, so every write the stream
           makes fails with EBADF. */
        FILE *f = fdopen(open(fixture_path("read-only"), O_RDONLY), "w");
        CHECK(f != NULL);
        errno = 0;
        CHECK_INT(fprintf(f, "%s", long_text), -1);
        CHECK_INT(errno, EBADF);
        CHECK_INT(ferror(f), STREAM_ERROR);
        fclose(f);
    }
    check_case("short formatted output into a failing stream");
    /* Accepted into the buffer: the failure shows at the flush. */
    FILE *f = fdopen(open(fixture_path("read-only"), O_RDONLY), "w");
    /* Two bytes fit in the buffer, so fprintf reports 2 and the write fails only when fflush sends
       them. */
    CHECK_INT(fprintf(f, "%d", 42), 2);
    CHECK_INT(fflush(f), -1);
    fclose(f);
}

static void perror_line(void) {
    /* As checked here, an empty string still gives ": " before the message, and a null one gives
       "(null): ". */
    static const struct {
        const char *s;
        int error;
        const char *prefix;
    } cases[] = {
        {"x", ENOENT, "x: "},
        {"", EBADF, ": "},
        {NULL, ENOENT, "(null): "},
    };
    /* One pipe serves every case; each line is read out before the next perror, so the lines do
       not mix. */
    int p[2];
    CHECK_INT(pipe(p), 0);
    int saved = dup(2);
    for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        check_case(cases[i].prefix);
        dup2(p[1], 2);
        errno = cases[i].error;
        perror(cases[i].s);
        /* Restoring stderr right after perror keeps the check output out of the pipe. */
        dup2(saved, 2);
        char expected[128];
        strcpy(expected, cases[i].prefix);
        strcpy(expected + strlen(expected), strerror(cases[i].error));
        strcpy(expected + strlen(expected), "\n");
        char got[128];
        /* The whole line is already in the pipe, so one read gets it all, and its count is checked
           against the expected length. */
        long n = read(p[0], got, sizeof got - 1);
        CHECK_INT(n, strlen(expected));
        got[n < 0 ? 0 : n] = 0;
        CHECK_STR(got, expected);
    }
    close(saved);
    close(p[0]);
    close(p[1]);
}

static int via_vfscanf(FILE *f, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int n = vfscanf(f, format, ap);
    va_end(ap);
    return n;
}

/* Formatted input from a file. The byte that ends a field is given back
   to the stream, so plain reads go on exactly where the scan stopped, and
   a scan that fails leaves the offending byte readable. */
static void scan_file(void) {
    static const char text[] = "12 abc 0x1f; rest\n  42\n-x 5;6 12345 ab]c\n";
    fixture_file("scan", text, sizeof text - 1);
    FILE *f = fopen(fixture_path("scan"), "r");
    if (!CHECK(f != NULL)) return;
    int a = 0, b = 0, n = -1;
    unsigned x = 0;
    char word[8] = "", rest[16] = "";

    check_case("fields, then the rest of the line");
    /* The fields span "12 abc 0x1f", 11 bytes: %x accepts the 0x prefix, stops at ';' and gives it
       back, so %n and ftell both read 11. */
    CHECK_INT(fscanf(f, "%d %7s %x%n", &a, word, &x, &n), 3);
    CHECK_INT(a, 12);
    CHECK_STR(word, "abc");
    CHECK_UINT(x, 0x1f);
    CHECK_INT(n, 11);
    CHECK_INT(ftell(f), 11);
    CHECK_INT(fgetc(f), ';');
    CHECK(fgets(rest, sizeof rest, f) != NULL);
    CHECK_STR(rest, " rest\n");

    check_case("white space before a field, the va_list entry");
    CHECK_INT(via_vfscanf(f, "%d", &a), 1);
    CHECK_INT(a, 42);

    check_case("a sign without digits stops the scan");
    a = 7;
    CHECK_INT(fscanf(f, "%d", &a), 0);
    CHECK_INT(a, 7);
    CHECK_INT(fgetc(f), 'x'); /* the '-' was taken, the 'x' given back */

    check_case("a literal that does not match stays readable");
    /* From "5;6", %d takes 5, then ';' fails to match the ',' literal, so the result is 1 and ';'
       is left. */
    CHECK_INT(fscanf(f, "%d,%d", &a, &b), 1);
    CHECK_INT(a, 5);
    CHECK_INT(fgetc(f), ';');

    check_case("a width ends a field inside a number");
    /* From " 6 12345", b gets 6 and the width 3 stops a at 123, leaving "45" for the next scan. */
    CHECK_INT(fscanf(f, "%d %3d", &b, &a), 2);
    CHECK_INT(b, 6);
    CHECK_INT(a, 123);
    /* the set takes nothing at the ']': a matching failure */
    CHECK_INT(fscanf(f, "%d %2c%[^]]", &a, word, rest), 2);
    /* %2c took "ab" after the format's space skipped the blank, and it writes no terminator, so
       only 2 bytes are compared. */
    CHECK_INT(a, 45);
    CHECK_MEM(word, "ab", 2);
    CHECK_INT(fgetc(f), ']');

    check_case("end of file");
    /* %c takes the last 'c' and %*[\n] eats the final newline without adding to the count, so the
       next %d meets end of file with nothing converted. */
    CHECK_INT(fscanf(f, "%c%*[\n]", word), 1);
    CHECK_INT(word[0], 'c');
    CHECK_INT(fscanf(f, "%d", &a), EOF);
    CHECK(feof(f));
    fclose(f);
}

/* A pipe: no seeking, and a number that arrives in two writes is read as
   one. */
static void scan_pipe(void) {
    int p[2];
    CHECK_INT(pipe(p), 0);
    pid_t child = fork();
    if (child == 0) {
        close(p[0]);
        /* "12" ends the first write mid-number; the pause lets the reader see it alone before "34"
           arrives. */
        write(p[1], "7 8 12", 6);
        usleep(50000);
        write(p[1], "34\nnext", 8);
        _exit(0);
    }
    close(p[1]);
    FILE *f = fdopen(p[0], "r");
    int a = 0, b = 0, c = 0, n = -1;
    char rest[16] = "";
    check_case("scan from a pipe");
    CHECK_INT(fscanf(f, "%d%d", &a, &b), 2);
    CHECK_INT(a, 7);
    CHECK_INT(b, 8);
    CHECK_INT(fscanf(f, "%d%n", &c, &n), 1);
    CHECK_INT(c, 1234);
    CHECK_INT(n, 5); /* this call's bytes: " 1234" */
    CHECK(fgets(rest, sizeof rest, f) != NULL);
    CHECK_STR(rest, "\n");
    CHECK_INT(fscanf(f, "%15s", rest), 1);
    CHECK_STR(rest, "next");
    /* Only end of file remains after "next", so the scan returns EOF. */
    CHECK_INT(fscanf(f, " %15s", rest), EOF);
    fclose(f);
    int status = -1;
    waitpid(child, &status, 0);
    /* 0 means the writer exited normally with status 0. */
    CHECK_INT(status, 0);
}

static int scan_standard_input(void) {
    int fd = open(fixture_path("stdin"), O_RDONLY);
    /* Standard input is replaced in a child, so the parent's stdin is untouched. */
    if (fd < 0 || dup2(fd, 0) != 0) return 10;
    int a = 0;
    char word[8] = "";
    if (scanf("%d %7s", &a, word) != 2) return 11;
    if (a != -5 || strcmp(word, "words") != 0) return 12;
    if (getchar() != '\n') return 13;
    /* After the newline the file is used up, so scanf returns EOF. */
    return scanf("%d", &a) == EOF ? 0 : 14;
}

static void scan_stdin(void) {
    check_case("scanf reads standard input");
    /* 10 bytes: the leading blank, "-5", a space, "words" and a newline. */
    fixture_file("stdin", " -5 words\n", 10);
    CHECK_INT(fixture_in_child(scan_standard_input), 0);
}

int main(void) {
    scan_file();
    scan_pipe();
    scan_stdin();
    short_output();
    long_output();
    printf_long();
    output_that_does_not_go_in();
    perror_line();
    return check_done();
}
