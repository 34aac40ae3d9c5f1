/* warn/warnx/err/errx and their v forms: the line each writes on stderr
   (captured through a pipe in a child), err's exit status, and the
   program names start-up sets. */
#define _GNU_SOURCE
#include <err.h>
#include <errno.h>
#include <stdarg.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../check.h"

/* Hands its arguments to vwarn as a va_list, so the v form is reached through a real va_list. */
static void call_vwarn(const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    vwarn(format, ap);
    va_end(ap);
}

static void call_verrx(int status, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    /* verrx ends the process with status, so no va_end is ever reached. */
    verrx(status, format, ap);
}

/* Runs one case in a child with stderr on a pipe; returns the exit status
   and leaves what the child wrote in out. */
static int run(int which, char *out, size_t size) {
    int p[2];
    if (pipe(p) != 0) return -1;
    pid_t child = fork();
    if (child == 0) {
        /* The child's stderr becomes the pipe's write end, so the line each function writes is
           captured. */
        dup2(p[1], 2);
        close(p[0]);
        /* Every case starts with ENOENT, which warn and err append as its message; case 6 switches
           to EACCES, and its expected line shows that errx adds no error text. */
        errno = ENOENT;
        switch (which) {
        case 0: warn("open %s", "x"); break;
        case 1: warnx("count %d", 3); break;
        case 2: warn(NULL); break;
        case 3: warnx(NULL); break;
        case 4: call_vwarn("v%c", 'w'); break;
        case 5: err(3, "fatal"); break;
        case 6: errno = EACCES; errx(4, "plain %s", "exit"); break;
        case 7: call_verrx(5, "v%s", "errx"); break;
        case 8: program_invocation_short_name = "renamed"; warnx("hi"); break;
        }
        _exit(0);
    }
    /* The parent must drop its write end, or read would never see end of file once the child
       exits. */
    close(p[1]);
    size_t n = 0;
    ssize_t got;
    while (n + 1 < size && (got = read(p[0], out + n, size - 1 - n)) > 0) n += (size_t)got;
    out[n] = 0;
    close(p[0]);
    int status;
    waitpid(child, &status, 0);
    /* A child killed by a signal gives -1, which no expected status matches. */
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int main(int argc, char **argv) {
    (void)argc;
    check_case("program names");
    CHECK_PTR(program_invocation_name, argv[0]);
    const char *slash = strrchr(argv[0], '/');
    /* For an argv[0] of "dir/prog" the short name is "prog". */
    CHECK_STR(program_invocation_short_name, slash ? slash + 1 : argv[0]);
    const char *me = program_invocation_short_name;

    static const struct {
        const char *text;
        int status;
    } expected[] = {
        {": open x: No such file or directory\n", 0},
        {": count 3\n", 0},
        {": No such file or directory\n", 0},
        {": \n", 0},
        {": vw: No such file or directory\n", 0},
        {": fatal: No such file or directory\n", 3},
        {": plain exit\n", 4},
        {": verrx\n", 5},
    };
    for (int i = 0; i < 8; i++) {
        char out[256], want[256];
        check_case(expected[i].text);
        strcpy(want, me);
        strcat(want, expected[i].text);
        CHECK_INT(run(i, out, sizeof out), expected[i].status);
        CHECK_STR(out, want);
    }
    check_case("a renamed program");
    char out[256];
    CHECK_INT(run(8, out, sizeof out), 0);
    /* The assignment in the child changes the name that warnx prints. */
    CHECK_STR(out, "renamed: hi\n");
    return check_done();
}
