/* abort in child processes: death by SIGABRT with the default action
   (also when SIGABRT was blocked), status 255 when it is ignored or its
   handler returns; nothing flushed, no exit handlers. */
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "check.h"
#include "child_output.h"

static int report_fd = -1;

static void returning_handler(int s) {
    (void)s;
    (void)!write(report_fd, "h", 1);
}
static void exit_handler(void) { (void)!write(report_fd, "x", 1); }

enum setup { DEFAULT_ACTION, BLOCKED, IGNORED, RETURNING_HANDLER };

/* Runs abort in a child prepared as asked; gives its wait status and what
   it wrote to the report pipe. */
static int abort_in_child(enum setup setup, char *report, int size) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        sigset_t set;
        close(fds[0]);
        report_fd = fds[1];
        /* No core file from qemu or the kernel in whatever directory. */
        chdir(check_temp_path((char[256]){0}, 256, ""));
        atexit(exit_handler);
        if (setup == BLOCKED) {
            sigemptyset(&set);
            sigaddset(&set, SIGABRT);
            sigprocmask(SIG_BLOCK, &set, NULL);
        }
        if (setup == IGNORED) signal(SIGABRT, SIG_IGN);
        if (setup == RETURNING_HANDLER) signal(SIGABRT, returning_handler);
        abort();
    }
    close(fds[1]);
    return collect_child(pid, fds[0], report, size);
}

int main(void) {
    static const struct {
        const char *name;
        enum setup setup;
        int signalled, code;
        const char *report;
    } cases[] = {
        {"default action", DEFAULT_ACTION, 1, SIGABRT, ""},
        {"SIGABRT blocked", BLOCKED, 1, SIGABRT, ""},
        {"SIGABRT ignored", IGNORED, 0, 255, ""},
        {"handler returns", RETURNING_HANDLER, 0, 255, "h"},
    };
    char report[16];
    for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        check_case(cases[i].name);
        int status = abort_in_child(cases[i].setup, report, sizeof report);
        if (cases[i].signalled) {
            CHECK(WIFSIGNALED(status));
            CHECK_INT(WTERMSIG(status), cases[i].code);
        } else {
            CHECK(WIFEXITED(status));
            CHECK_INT(WEXITSTATUS(status), cases[i].code);
        }
        /* The exit handler's "x" never appears. */
        CHECK_STR(report, cases[i].report);
    }
    return check_done();
}
