/* quick_exit runs only the at_quick_exit handlers, newest first, and
   neither the atexit handlers nor the pending stream output; _Exit runs
   nothing. Each way ends a forked child, whose status and pipe output the
   parent reads. at_quick_exit takes 32 handlers and refuses the 33rd. */
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "check.h"

static int report_fd = -1;

static void note(char c) { (void)!write(report_fd, &c, 1); }
static void first(void) { note('1'); }
static void second(void) { note('2'); }
static void third(void) { note('3'); }
static void at_exit_handler(void) { note('X'); }
static void nothing(void) {}

/* Runs way in a child with a pipe as report_fd and a stream holding
   unwritten output on the same pipe; the bytes that came back. */
static int run_child(void (*way)(void), char *got, int size, int *status) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        report_fd = fds[1];
        FILE *pending = fdopen(dup(fds[1]), "w");
        fputs("lost", pending);
        way();
        _exit(99);
    }
    close(fds[1]);
    int n = 0, r;
    while (n < size - 1 && (r = (int)read(fds[0], got + n, (size_t)(size - 1 - n))) > 0) n += r;
    got[n] = 0;
    close(fds[0]);
    waitpid(pid, status, 0);
    return n;
}

static void quick(void) {
    atexit(at_exit_handler);
    CHECK_INT(at_quick_exit(first), 0);
    CHECK_INT(at_quick_exit(second), 0);
    CHECK_INT(at_quick_exit(third), 0);
    quick_exit(7);
}

static void immediate(void) {
    atexit(at_exit_handler);
    at_quick_exit(first);
    _Exit(9);
}

static void nested(void);
static void again(void) {
    note('A');
    quick_exit(5);
}
static void nested(void) {
    at_quick_exit(first);
    at_quick_exit(again);
    at_quick_exit(third);
    quick_exit(4);
}

static void full(void) {
    int refused = 0;
    for (int i = 0; i < 32; i++)
        if (at_quick_exit(nothing) != 0) refused = 1;
    note(refused ? 'n' : 'y');
    note(at_quick_exit(nothing) == -1 ? 'y' : 'n');
    _Exit(0);
}

int main(void) {
    static const struct {
        const char *name;
        void (*way)(void);
        const char *output;
        int status;
    } cases[] = {
        {"quick_exit", quick, "321", 7},
        {"_Exit", immediate, "", 9},
        {"quick_exit from a handler", nested, "3A1", 5},
        {"32 handlers", full, "yy", 0},
    };
    for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        check_case(cases[i].name);
        char got[32];
        int status = 0;
        run_child(cases[i].way, got, sizeof got, &status);
        CHECK_STR(got, cases[i].output);
        CHECK(WIFEXITED(status));
        CHECK_INT(WEXITSTATUS(status), cases[i].status);
    }
    return check_done();
}
