/* assert and assertion_failed: the message on standard output, then
   abort; NDEBUG turns assert off, also when the header is included again. */
#include <assert.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "check.h"
#include "child_output.h"

/* The assert and the line number on one source line. */
static void failing_assert(void) { volatile int x = 0; assert(x > 0); } static const unsigned failing_line = __LINE__;
static void direct_call(void) { assertion_failed("x > 0", "a.c", 12); }
static void long_line_number(void) { assertion_failed("p != NULL", "dir/b.c", 4294967295u); }
static void passing_assert(void) {
    volatile int x = 1;
    assert(x > 0);
    (void)!write(1, "alive", 5);
    _exit(0);
}

/* Runs f in a child with its standard output on a pipe. */
static int capture(void (*f)(void), char *out, int size) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        chdir(check_temp_path((char[256]){0}, 256, ""));
        dup2(fds[1], 1);
        close(fds[0]);
        f();
        _exit(100);
    }
    close(fds[1]);
    return collect_child(pid, fds[0], out, size);
}

/* "Assertion x > 0 failed, file <this file>, line <n>\n", built here. */
static void expected_message(char *buf, const char *file, unsigned line) {
    char digits[12];
    int d = 0, n = 0;
    const char *parts[] = {"Assertion x > 0 failed, file ", file, ", line "};
    for (int p = 0; p < 3; p++)
        for (const char *s = parts[p]; *s; s++) buf[n++] = *s;
    do {
        unsigned q = 0;
        while ((q + 1) * 10 <= line) q++;
        digits[d++] = (char)('0' + line - q * 10);
        line = q;
    } while (line);
    while (d) buf[n++] = digits[--d];
    buf[n++] = '\n';
    buf[n] = 0;
}

#define NDEBUG
#include <assert.h>

static int evaluations;
static void disabled_assert(void) {
    assert(++evaluations < 0);
}

int main(void) {
    char out[256], expected[256];
    int status;

    check_case("failed assert");
    status = capture(failing_assert, out, sizeof out);
    expected_message(expected, __FILE__, failing_line);
    CHECK_STR(out, expected);
    CHECK(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT);

    check_case("assertion_failed called directly");
    status = capture(direct_call, out, sizeof out);
    CHECK_STR(out, "Assertion x > 0 failed, file a.c, line 12\n");
    CHECK(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT);
    status = capture(long_line_number, out, sizeof out);
    CHECK_STR(out, "Assertion p != NULL failed, file dir/b.c, line 4294967295\n");

    check_case("passing assert");
    status = capture(passing_assert, out, sizeof out);
    CHECK_STR(out, "alive");
    CHECK(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    check_case("NDEBUG: no evaluation, no abort");
    disabled_assert();
    CHECK_INT(evaluations, 0);
    return check_done();
}
