/* Streams under faults and load: a device that is always full, a pipe
   whose reader has gone, a read interrupted by a signal that does not
   restart calls, and 100 MiB through a pipe with a checksum. */
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/time.h>
#include <unistd.h>

#include "check.h"
#include "stream_fixtures.h"

static char text[40000];

static void full_device(void) {
    check_case("/dev/full, fully buffered");
    FILE *f = fopen("/dev/full", "w");
    CHECK(f != NULL);
    CHECK_UINT(fwrite("0123456789", 1, 10, f), 10); /* only buffered yet */
    errno = 0;
    CHECK_INT(fflush(f), -1);
    CHECK_INT(errno, ENOSPC);
    CHECK(ferror(f));
    CHECK_INT(fflush(f), 0); /* the failed bytes are gone, not retried */
    CHECK_INT(fputs(text, f), EOF); /* more than the buffer holds */
    CHECK(fwrite(text, 1, sizeof text - 1, f) < sizeof text - 1);
    CHECK_INT(fputc('x', f), 'x');
    CHECK_INT(fclose(f), -1); /* the last flush failed */

    check_case("/dev/full, line buffered and unbuffered");
    static const int modes[] = {_IOLBF, _IONBF};
    for (unsigned i = 0; i < 2; i++) {
        f = fopen("/dev/full", "w");
        CHECK_INT(setvbuf(f, NULL, modes[i], 0), 0);
        CHECK_INT(fputs("line\n", f), EOF);
        CHECK(fprintf(f, "%d\n", 42) < 0);
        CHECK_INT(fputc('\n', f), EOF);
        CHECK_UINT(fwrite("a\nb", 1, 3, f), 0);
        CHECK_UINT(f->count, 0); /* nothing kept for later */
        CHECK_INT(fclose(f), 0); /* nothing left to fail */
    }
}

static void reader_gone(void) {
    check_case("pipe without a reader");
    struct sigaction ignore = {0}, old;
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &old);
    int p[2];
    CHECK_INT(pipe(p), 0);
    close(p[0]);
    FILE *f = fdopen(p[1], "w");
    CHECK_INT(fputs("abc", f), 3);
    errno = 0;
    CHECK_INT(fflush(f), -1);
    CHECK_INT(errno, EPIPE);
    CHECK(ferror(f));
    CHECK(fwrite(text, 1, sizeof text - 1, f) < sizeof text - 1);
    CHECK_INT(setvbuf(f, NULL, _IOLBF, 0), 0);
    CHECK_INT(fputs("x\n", f), EOF);
    CHECK_INT(fclose(f), 0);
    sigaction(SIGPIPE, &old, NULL);
}

static volatile int alarms;
static void count_alarm(int signal) {
    (void)signal;
    alarms++;
}

/* The writer answers only after several timer signals have interrupted
   the reader's read call (the handler does not ask for SA_RESTART): the
   stream asks again, and delivers the line intact. */
static void interrupted_read(void) {
    check_case("read interrupted by a signal");
    int p[2];
    CHECK_INT(pipe(p), 0);
    pid_t writer = fork();
    if (writer == 0) {
        close(p[0]);
        struct timespec wait = {0, 300000000};
        nanosleep(&wait, NULL);
        write(p[1], "late line\nrest", 14);
        _exit(0);
    }
    close(p[1]);
    struct sigaction handler = {0}, old;
    handler.sa_handler = count_alarm;
    sigaction(SIGALRM, &handler, &old);
    struct itimerval every = {{0, 20000}, {0, 20000}}, stop = {{0, 0}, {0, 0}};
    setitimer(ITIMER_REAL, &every, NULL);
    FILE *f = fdopen(p[0], "r");
    char line[32];
    CHECK_PTR(fgets(line, sizeof line, f), line);
    setitimer(ITIMER_REAL, &stop, NULL);
    sigaction(SIGALRM, &old, NULL);
    CHECK_STR(line, "late line\n");
    CHECK(alarms > 0);
    CHECK_INT(ferror(f), 0);
    CHECK_PTR(fgets(line, sizeof line, f), line);
    CHECK_STR(line, "rest");
    CHECK_INT(fgetc(f), EOF);
    CHECK(feof(f));
    fclose(f);
    wait4(writer, NULL, 0, NULL);
}

/* 100 MiB from a child to the parent through streams on a pipe, in
   pieces of changing sizes and through every front end on both sides;
   the parent checks length and a position-dependent checksum. */
#define COPY_BYTES (100u << 20)
static unsigned char pattern[65536 + 10000]; /* periodic: a piece may start anywhere in the first 65536 */

static unsigned mix(unsigned sum, unsigned char byte, unsigned at) {
    return (sum ^ byte) * 16777619u + at;
}

static int copy_writer(FILE *f) {
    unsigned done = 0, step = 1;
    while (done < COPY_BYTES) {
        unsigned n = (step * 2654435761u >> 20) % 9000 + 1;
        if (n > COPY_BYTES - done) n = COPY_BYTES - done;
        const unsigned char *from = pattern + done % 65536;
        switch (step++ % 4) {
        case 0:
            if (fwrite(from, 1, n, f) != n) return 1;
            break;
        case 1:
            n = 1;
            if (fputc(*from, f) != *from) return 2;
            break;
        default:
            if (fwrite(from, n, 1, f) != 1) return 3;
            break;
        }
        done += n;
    }
    return fclose(f) != 0 ? 4 : 0;
}

static void big_copy(void) {
    check_case("100 MiB through a pipe");
    for (unsigned i = 0; i < sizeof pattern; i++)
        /* Never a zero byte (fgets results are measured with a string
           length); a newline now and then. */
        pattern[i] = (unsigned char)((i % 65536 * 7 + (i % 65536 >> 8)) % 255 + 1);
    unsigned expected = 0;
    for (unsigned i = 0; i < COPY_BYTES; i++) expected = mix(expected, pattern[i % 65536], i);

    int p[2];
    CHECK_INT(pipe(p), 0);
    pid_t writer = fork();
    if (writer == 0) {
        close(p[0]);
        _exit(copy_writer(fdopen(p[1], "w")));
    }
    close(p[1]);
    FILE *f = fdopen(p[0], "r");
    static unsigned char chunk[20000];
    unsigned total = 0, sum = 0, step = 1;
    for (;;) {
        unsigned got;
        switch (step++ % 3) {
        case 0: {
            int c = fgetc(f);
            got = c == EOF ? 0 : 1;
            chunk[0] = (unsigned char)c;
            break;
        }
        case 1:
            got = fgets((char *)chunk, 5000, f) ? (unsigned)fixture_length((char *)chunk) : 0;
            break;
        default:
            got = fread(chunk, 1, (step * 40503u) % 20000 + 1, f);
            break;
        }
        if (got == 0 && feof(f)) break;
        for (unsigned i = 0; i < got; i++) sum = mix(sum, chunk[i], total + i);
        total += got;
    }
    int status = -1;
    wait4(writer, &status, 0, NULL);
    CHECK_INT(status, 0);
    CHECK_UINT(total, COPY_BYTES);
    CHECK_UINT(sum, expected);
    CHECK_INT(ferror(f), 0);
    fclose(f);
}

int main(void) {
    for (unsigned i = 0; i < sizeof text - 1; i++) text[i] = 'a' + i % 26;
    full_device();
    reader_gone();
    interrupted_read();
    big_copy();
    return check_done();
}
