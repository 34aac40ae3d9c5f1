/* A program that never names program_invocation_short_name: start-up
   leaves it unset for such clients, and warnx still names the program by
   argv[0]'s last part. */
#include <err.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../check.h"

int main(int argc, char **argv) {
    (void)argc;
    int p[2];
    CHECK_INT(pipe(p), 0);
    pid_t child = fork();
    if (child == 0) {
        dup2(p[1], 2);
        warnx("note %d", 7);
        _exit(0);
    }
    close(p[1]);
    char out[256];
    size_t n = 0;
    ssize_t got;
    while (n + 1 < sizeof out && (got = read(p[0], out + n, sizeof out - 1 - n)) > 0) n += (size_t)got;
    out[n] = 0;
    waitpid(child, 0, 0);
    const char *slash = strrchr(argv[0], '/');
    char want[256];
    strcpy(want, slash ? slash + 1 : argv[0]);
    strcat(want, ": note 7\n");
    CHECK_STR(out, want);
    return check_done();
}
