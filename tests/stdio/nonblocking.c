/* Streams on non-blocking descriptors: a transfer that would block ends
   the call at once with what was done so far, the error indicator set and
   errno EAGAIN; nothing spins waiting for the descriptor. Each case runs
   in a child under an alarm, so a stream that did spin fails the case
   instead of hanging the test. */
#include <errno.h>
#include <fcntl.h>
#include <keel/extras.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include "check.h"
#include "stream_fixtures.h"

static int pipe_nonblocking(int p[2], int end) {
    if (pipe(p) != 0) return -1;
    return fcntl(p[end], F_SETFL, O_NONBLOCK);
}

static int read_empty_pipe(void) {
    alarm(5);
    int p[2];
    if (pipe_nonblocking(p, 0) != 0) return 10;
    FILE *f = fdopen(p[0], "r");
    errno = 0;
    if (fgetc(f) != EOF) return 11;
    if (errno != EAGAIN) return 12;
    if (!ferror(f) || feof(f)) return 13;
    /* Once data is there, reading goes on after clearerr. */
    clearerr(f);
    if (write(p[1], "xy", 2) != 2) return 14;
    if (fgetc(f) != 'x' || fgetc(f) != 'y') return 15;
    return 0;
}

static int read_part_of_a_request(void) {
    alarm(5);
    int p[2];
    if (pipe_nonblocking(p, 0) != 0) return 10;
    if (write(p[1], "abc", 3) != 3) return 11;
    FILE *f = fdopen(p[0], "r");
    char buf[16];
    errno = 0;
    if (fread(buf, 1, sizeof buf, f) != 3) return 12; /* what was there */
    if (errno != EAGAIN || !ferror(f)) return 13;
    char line[16];
    clearerr(f);
    if (write(p[1], "de", 2) != 2) return 14;
    /* fgets with a line that is not complete yet: the bytes so far. */
    if (fgets(line, sizeof line, f) != line) return 15;
    if (line[0] != 'd' || line[1] != 'e' || line[2] != 0) return 16;
    if (errno != EAGAIN || !ferror(f)) return 17;
    return 0;
}

static int write_full_pipe(void) {
    alarm(5);
    int p[2];
    if (pipe_nonblocking(p, 1) != 0) return 10;
    if (fcntl(p[1], 1031 /* F_SETPIPE_SZ */, 4096) < 0) return 11;
    FILE *f = fdopen(p[1], "w");
    static char data[40000];
    for (unsigned i = 0; i < sizeof data; i++) data[i] = (char)i;
    errno = 0;
    size_t n = fwrite(data, 1, sizeof data, f);
    /* The pipe took 4096 bytes; the call says so. */
    if (n >= sizeof data) return 12;
    if (errno != EAGAIN || !ferror(f)) return 13;
    errno = 0;
    if (fprintf(f, "%s", "more") != 4) return 14; /* fits the buffer */
    if (fflush(f) != -1 || errno != EAGAIN) return 15;
    return 0;
}

static int print_to_full_pipe(void) {
    alarm(5);
    int p[2];
    if (pipe_nonblocking(p, 1) != 0) return 10;
    if (fcntl(p[1], 1031 /* F_SETPIPE_SZ */, 4096) < 0) return 11;
    FILE *f = fdopen(p[1], "w");
    errno = 0;
    if (fprintf(f, "%40000d", 7) != -1) return 12;
    if (errno != EAGAIN || !ferror(f)) return 13;
    errno = 0;
    if (dprintf(p[1], "%40000d", 7) != -1 || errno != EAGAIN) return 14;
    return 0;
}

int main(void) {
    static const struct {
        const char *name;
        int (*body)(void);
    } cases[] = {
        {"reading an empty pipe", read_empty_pipe},
        {"reading part of a request", read_part_of_a_request},
        {"writing into a full pipe", write_full_pipe},
        {"formatted output into a full pipe", print_to_full_pipe},
    };
    for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        check_case(cases[i].name);
        CHECK_INT(fixture_in_child(cases[i].body), 0);
    }
    return check_done();
}
