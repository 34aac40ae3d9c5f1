/* The formatted front ends and perror. */
#include <errno.h>
#include <fcntl.h>
#include <keel/extras.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "check.h"
#include "stream_fixtures.h"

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
    CHECK_INT(fixture_read_file(path, back, sizeof back), 9);
    CHECK_MEM(back, "42-ab\0[7]", 9);
}

/* Output beyond the 32 KiB stack buffer is formatted again on the heap,
   not cut. */
static void long_output(void) {
    static const unsigned lengths[] = {0, 32765, 32766, 32767, 32768, 40000, 70000};
    for (unsigned i = 0; i < sizeof lengths / sizeof lengths[0]; i++) {
        check_case("long formatted output");
        unsigned n = lengths[i];
        for (unsigned j = 0; j < n; j++) long_text[j] = (char)('a' + j % 23);
        long_text[n] = 0;
        const char *path = fixture_path("long");
        FILE *f = fopen(path, "w");
        CHECK_INT(fprintf(f, "<%s>", long_text), n + 2);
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
    if (printf("%s\n", long_text) != 40001) return 11;
    if (stdout->count != 0) return 12; /* line buffered: all of it left */
    return 0;
}

static void printf_long(void) {
    check_case("printf of 40001 bytes");
    for (unsigned j = 0; j < 40000; j++) long_text[j] = (char)('A' + j % 26);
    long_text[40000] = 0;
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
    CHECK_INT(fprintf(f, "%d", 42), 2);
    CHECK_INT(fflush(f), -1);
    fclose(f);
}

static void perror_line(void) {
    static const struct {
        const char *s;
        int error;
        const char *prefix;
    } cases[] = {
        {"x", ENOENT, "x: "},
        {"", EBADF, ": "},
        {NULL, ENOENT, "(null): "},
    };
    int p[2];
    CHECK_INT(pipe(p), 0);
    int saved = dup(2);
    for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        check_case(cases[i].prefix);
        dup2(p[1], 2);
        errno = cases[i].error;
        perror(cases[i].s);
        dup2(saved, 2);
        char expected[128];
        strcpy(expected, cases[i].prefix);
        strcpy(expected + strlen(expected), strerror(cases[i].error));
        strcpy(expected + strlen(expected), "\n");
        char got[128];
        long n = read(p[0], got, sizeof got - 1);
        CHECK_INT(n, strlen(expected));
        got[n < 0 ? 0 : n] = 0;
        CHECK_STR(got, expected);
    }
    close(saved);
    close(p[0]);
    close(p[1]);
}

int main(void) {
    short_output();
    long_output();
    printf_long();
    output_that_does_not_go_in();
    perror_line();
    return check_done();
}
