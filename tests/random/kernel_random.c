/* getrandom, getentropy and the arc4random family: byte counts and
   limits, arc4random_uniform's bounds and an even spread (chi-square
   against thresholds a sound generator exceeds with a chance of about
   one in ten million or less; a modulo bias fails them at once), and a forked child
   that does not repeat its parent's stream. */
#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <sys/random.h>
#include <sys/wait.h>
#include <unistd.h>

#include "check.h"

static void kernel_bytes(void) {
    unsigned char a[64], b[64];
    check_case("getrandom");
    CHECK_INT(getrandom(a, sizeof a, 0), 64);
    CHECK_INT(getrandom(b, sizeof b, GRND_NONBLOCK), 64);
    CHECK(memcmp(a, b, sizeof a) != 0);
    CHECK_INT(getrandom(a, 0, 0), 0);

    check_case("getentropy");
    static unsigned char big[257];
    CHECK_INT(getentropy(big, 256), 0);
    errno = 0;
    CHECK_INT(getentropy(big, 257), -1);
    CHECK_INT(errno, EIO);
    memset(a, 0, sizeof a);
    CHECK_INT(getentropy(a, 16), 0);
    CHECK_INT(getentropy(b, 16), 0);
    CHECK(memcmp(a, b, 16) != 0);
}

/* Chi-square of counts against an even spread over the bins. */
static double chi_square(const unsigned *counts, unsigned bins, unsigned draws) {
    double expected = (double)draws / bins, sum = 0;
    for (unsigned i = 0; i < bins; i++) {
        double d = counts[i] - expected;
        sum += d * d / expected;
    }
    return sum;
}

static void uniform(void) {
    check_case("arc4random_uniform bounds");
    static const unsigned bounds[] = {0, 1, 2, 3, 7, 1000, 0x80000001u, 0xfffffffeu, 0xffffffffu};
    for (unsigned b = 0; b < sizeof bounds / sizeof bounds[0]; b++) {
        int inside = 1;
        for (int i = 0; i < 2000; i++) {
            unsigned v = arc4random_uniform(bounds[b]);
            if (bounds[b] < 2 ? v != 0 : v >= bounds[b]) inside = 0;
        }
        CHECK(inside);
    }

    check_case("arc4random_uniform(10) is even");
    unsigned counts[10] = {0};
    for (unsigned i = 0; i < 100000; i++) counts[arc4random_uniform(10)]++;
    /* 9 degrees of freedom: P(chi2 > 50) = 1.1e-7. */
    CHECK(chi_square(counts, 10, 100000) < 50);

    /* With bound 3 * 2^30 a plain modulo would put half the values below
       2^30 instead of a third. */
    check_case("arc4random_uniform(3 * 2^30) has no modulo bias");
    unsigned thirds[3] = {0};
    for (unsigned i = 0; i < 30000; i++) thirds[arc4random_uniform(0xc0000000u) >> 30]++;
    /* 2 degrees of freedom: P(chi2 > 35) = 2.5e-8; a modulo makes it 3750. */
    CHECK(chi_square(thirds, 3, 30000) < 35);

    check_case("arc4random_buf bytes are even");
    static unsigned char bytes[256 * 400];
    unsigned byte_counts[256] = {0};
    arc4random_buf(bytes, sizeof bytes);
    for (unsigned i = 0; i < sizeof bytes; i++) byte_counts[bytes[i]]++;
    /* 255 degrees of freedom: P(chi2 > 400) = 1.7e-8. */
    CHECK(chi_square(byte_counts, 256, sizeof bytes) < 400);

    /* Past the point (about 1 MiB) where fresh kernel bytes are stirred in,
       the stream goes on as evenly. */
    check_case("arc4random_buf past the reseed");
    static unsigned char long_run[1200 * 1024];
    arc4random_buf(long_run, sizeof long_run);
    unsigned tail_counts[256] = {0};
    for (unsigned i = sizeof long_run - sizeof bytes; i < sizeof long_run; i++) tail_counts[long_run[i]]++;
    CHECK(chi_square(tail_counts, 256, sizeof bytes) < 400);

    check_case("arc4random words are even by their top bits");
    unsigned top[16] = {0};
    for (unsigned i = 0; i < 32000; i++) top[arc4random() >> 28]++;
    /* 15 degrees of freedom: P(chi2 > 65) = 3.4e-8. */
    CHECK(chi_square(top, 16, 32000) < 65);

    check_case("arc4random_buf fills odd lengths and leaves the rest");
    unsigned char edge[40];
    memset(edge, 0xa5, sizeof edge);
    arc4random_buf(edge + 1, 37);
    CHECK_UINT(edge[0], 0xa5);
    CHECK_UINT(edge[38], 0xa5);
    CHECK_UINT(edge[39], 0xa5);
}

/* Draws 8 words in a child and sends them back. */
static void child_draws(unsigned out[8]) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_t pid = fork();
    if (pid == 0) {
        unsigned mine[8];
        for (int i = 0; i < 8; i++) mine[i] = arc4random();
        (void)!write(fds[1], mine, sizeof mine);
        _exit(0);
    }
    close(fds[1]);
    (void)!read(fds[0], out, 8 * sizeof out[0]);
    close(fds[0]);
    int status;
    waitpid(pid, &status, 0);
}

static void across_fork(void) {
    check_case("fork: child and parent streams differ");
    (void)arc4random();  /* the parent's state exists before the fork */
    unsigned first[8] = {0}, second[8] = {0}, parent[8];
    child_draws(first);
    child_draws(second);
    for (int i = 0; i < 8; i++) parent[i] = arc4random();
    CHECK(memcmp(first, parent, sizeof first) != 0);
    CHECK(memcmp(second, parent, sizeof second) != 0);
    CHECK(memcmp(first, second, sizeof first) != 0);
}

int main(void) {
    kernel_bytes();
    uniform();
    across_fork();
    return check_done();
}
