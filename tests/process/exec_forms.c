/* The argument vectors and environments of the exec family, seen from the
   host programs they start: "/bin/sh -c" prints its arguments, env prints
   its environment. */
#include <errno.h>
#include <keel/extras.h>
#include <sys/wait.h>
#include <unistd.h>

#include "check.h"
#include "child_output.h"

#define PRINT_ARGS "printf '%s|' \"$0\" \"$@\""

static char *only_one[] = {"ONLY=1", NULL};
static char *search_environment[] = {"PATH=/nonexistent-keel:/usr/bin:/bin", "K=v", NULL};
static char *shell_args[] = {"sh", "-c", PRINT_ARGS, "zero", "one", NULL};
static char *env_args[] = {"env", NULL};

enum form {
    EXECV, EXECL, EXECLE, EXECVP, EXECLP, EXECVPE, EXECLP_ENV,
    EXECL_NULL_FIRST, EXECLE_NULL_FIRST, EXECLP_ENV_NULL_FIRST,
};

/* The null-first calls are deliberate; gcc would want a sentinel after
   the first argument. */
#pragma GCC diagnostic ignored "-Wformat"

static void run_form(enum form form) {
    /* The search forms look at environ's PATH. */
    environ = search_environment;
    switch (form) {
    case EXECV: execv("/bin/sh", shell_args); break;
    case EXECL: execl("/bin/sh", "sh", "-c", PRINT_ARGS, "a", "b", (char *)NULL); break;
    case EXECLE: execle("/usr/bin/env", "env", (char *)NULL, only_one); break;
    case EXECVP: execvp("env", env_args); break;
    case EXECLP: execlp("sh", "sh", "-c", PRINT_ARGS, "c", (char *)NULL); break;
    case EXECVPE: execvpe("env", env_args, only_one); break;
    case EXECLP_ENV: execlp_env("env", "env", (char *)NULL, only_one); break;
    /* A null first string is the whole list: the argument after it is the
       environment (e forms) or never read. */
    case EXECL_NULL_FIRST: execl("/usr/bin/env", (char *)NULL); break;
    case EXECLE_NULL_FIRST: execle("/usr/bin/env", (char *)NULL, only_one); break;
    case EXECLP_ENV_NULL_FIRST: execlp_env("env", (char *)NULL, only_one); break;
    }
}

/* Runs one form in a child with its output on a pipe. */
static int capture(enum form form, char *out, int size) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        run_form(form);
        _exit(100 + errno);
    }
    close(fds[1]);
    return collect_child(pid, fds[0], out, size);
}

int main(void) {
    static const struct {
        const char *name;
        enum form form;
        const char *output;
    } cases[] = {
        {"execv", EXECV, "zero|one|"},
        {"execl", EXECL, "a|b|"},
        {"execle", EXECLE, "ONLY=1\n"},
        {"execvp: environ", EXECVP, "PATH=/nonexistent-keel:/usr/bin:/bin\nK=v\n"},
        {"execlp", EXECLP, "c|"},
        {"execvpe", EXECVPE, "ONLY=1\n"},
        {"execlp_env", EXECLP_ENV, "ONLY=1\n"},
        {"execl, null first string", EXECL_NULL_FIRST, "PATH=/nonexistent-keel:/usr/bin:/bin\nK=v\n"},
        {"execle, null first string", EXECLE_NULL_FIRST, "ONLY=1\n"},
        {"execlp_env, null first string", EXECLP_ENV_NULL_FIRST, "ONLY=1\n"},
    };
    char out[512];
    for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        check_case(cases[i].name);
        int status = capture(cases[i].form, out, sizeof out);
        CHECK_STR(out, cases[i].output);
        CHECK(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    check_case("failures return -1 with errno");
    errno = 0;
    CHECK_INT(execv("/nonexistent-keel/prog", shell_args), -1);
    CHECK_INT(errno, ENOENT);
    errno = 0;
    CHECK_INT(execl("/nonexistent-keel/prog", "prog", (char *)NULL), -1);
    CHECK_INT(errno, ENOENT);
    errno = 0;
    CHECK_INT(execvp("/", shell_args), -1);
    CHECK_INT(errno, EACCES);
    return check_done();
}
