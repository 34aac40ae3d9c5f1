/* Fixtures for the stream tests: scratch files, children, plain byte
   loops (so that the string routines are not under test too). */
#ifndef KEEL_TEST_STREAM_FIXTURES_H
#define KEEL_TEST_STREAM_FIXTURES_H

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

static int fixture_same(const void *a, const void *b, unsigned long n) {
    const unsigned char *x = (const unsigned char *)a, *y = (const unsigned char *)b;
    for (unsigned long i = 0; i < n; i++)
        if (x[i] != y[i]) return 0;
    return 1;
}

static unsigned long fixture_length(const char *s) {
    unsigned long n = 0;
    while (s[n]) n++;
    return n;
}

/* The scratch directory run-test.sh exports as KEEL_TEST_TMP. */
static const char *fixture_dir(void) {
    static const char key[] = "KEEL_TEST_TMP=";
    for (char **e = environ; *e != 0; e++)
        if (fixture_same(*e, key, sizeof key - 1)) return *e + sizeof key - 1;
    return "/tmp";
}

/* dir/name in a buffer of its own per call site (two rotate). */
static const char *fixture_path(const char *name) {
    static char paths[2][256];
    static int which;
    char *p = paths[which ^= 1];
    const char *d = fixture_dir();
    unsigned long n = 0;
    while (*d && n < 200) p[n++] = *d++;
    p[n++] = '/';
    while (*name && n < 254) p[n++] = *name++;
    p[n] = 0;
    return p;
}

/* A file holding exactly the n bytes at data; returns its path. */
static const char *fixture_file(const char *name, const void *data, unsigned long n) {
    const char *path = fixture_path(name);
    int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || write(fd, data, n) != (long)n) return 0;
    close(fd);
    return path;
}

/* Bytes of a file, up to max; -1 if it cannot be read. */
static long fixture_read_file(const char *path, void *buf, unsigned long max) {
    int fd = open(path, O_RDONLY);
    if (fd < 0) return -1;
    long total = 0, r;
    while ((unsigned long)total < max &&
           (r = read(fd, (char *)buf + total, max - total)) > 0)
        total += r;
    close(fd);
    return total;
}

/* Runs body in a forked child that ends with _exit (no stream of the
   parent is flushed twice); returns its exit status, or 100 + signal. */
static int fixture_in_child(int (*body)(void)) {
    pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = -1;
    if (pid < 0 || wait4(pid, &status, 0, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

#endif
