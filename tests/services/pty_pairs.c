/* openpty with a window size, ttyname on both sides, and forkpty with a
   child shell that finds the slave as its terminal; login_tty's session;
   getlogin from LOGNAME. */
#include <errno.h>
#include <fcntl.h>
#include <pty.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "../check.h"

/* Everything the master gives until the child closes the slave. */
static size_t read_all(int fd, char *out, size_t size) {
    size_t n = 0;
    ssize_t got;
    while (n + 1 < size && (got = read(fd, out + n, size - 1 - n)) > 0) n += (size_t)got;
    out[n] = 0;
    return n;
}

/* What the shell's command checks, for machines without a shell (the
   kernel test tier's): the same answer when run on the slave. */
static int terminal_child(void) {
    /* The same 12 bytes the shell command prints, written only when both stdin and stdout are
       terminals. */
    if (isatty(0) && isatty(1)) write(1, "terminal 42\n", 12);
    return 0;
}

int main(int argc, char **argv) {
    if (argc > 1 && strcmp(argv[1], "--terminal-child") == 0) return terminal_child();
    check_case("openpty");
    int master, slave;
    char name[64];
    struct winsize size = {.ws_row = 33, .ws_col = 101};
    /* The given window size is applied to the slave, and name receives the slave's path. */
    CHECK_INT(openpty(&master, &slave, name, 0, &size), 0);
    CHECK(strncmp(name, "/dev/pts/", 9) == 0);
    CHECK_STR(ttyname(slave), name);
    char buf[64];
    CHECK_INT(ttyname_r(slave, buf, sizeof buf), 0);
    CHECK_STR(buf, name);
    /* A buffer of exactly strlen(name) leaves no room for the NUL, so ttyname_r returns ERANGE
       instead of a cut name. */
    CHECK_INT(ttyname_r(slave, buf, strlen(name)), ERANGE);
    struct winsize got;
    CHECK_INT(ioctl(slave, TIOCGWINSZ, &got), 0);
    CHECK_INT(got.ws_row, 33);
    CHECK_INT(got.ws_col, 101);
    CHECK_INT(fcntl(master, F_GETFD) & FD_CLOEXEC, 0);
    /* Bytes written to the master arrive as input on the slave. */
    CHECK_INT(write(master, "line\n", 5), 5);
    CHECK_INT(read(slave, buf, sizeof buf), 5);
    CHECK_MEM(buf, "line\n", 5);
    close(slave);
    close(master);

    check_case("openpty with raw attributes");
    struct termios raw;
    memset(&raw, 0, sizeof raw);
    cfmakeraw(&raw);
    CHECK_INT(openpty(&master, &slave, 0, &raw, 0), 0);
    struct termios now;
    CHECK_INT(tcgetattr(slave, &now), 0);
    CHECK_INT(now.c_lflag & ICANON, 0);
    close(slave);
    close(master);

    check_case("ttyname of what is no terminal");
    int p[2];
    CHECK_INT(pipe(p), 0);
    errno = 0;
    CHECK_PTR(ttyname(p[0]), 0);
    CHECK_INT(errno, ENOTTY);
    /* ttyname_r returns the error number directly instead of setting errno. */
    CHECK_INT(ttyname_r(-1, buf, sizeof buf), EBADF);
    close(p[0]);
    close(p[1]);

    check_case("forkpty runs a shell (or this program) on the slave");
    /* In the child, stdin, stdout and stderr are the slave; the parent keeps the master. */
    pid_t child = forkpty(&master, name, 0, 0);
    if (child == 0) {
        /* Without /bin/sh the child re-runs this program with the flag, which checks the same
           terminal condition. */
        if (access("/bin/sh", X_OK) == 0)
            execl("/bin/sh", "sh", "-c", "test -t 0 && test -t 1 && echo terminal $((6 * 7))", (char *)0);
        else
            execl(argv[0], argv[0], "--terminal-child", (char *)0);
        /* Reached only when execl fails. */
        _exit(127);
    }
    CHECK(child > 0);
    char out[256];
    read_all(master, out, sizeof out);
    /* The terminal's output processing turns the child's "\n" into "\r\n". */
    CHECK_STR(out, "terminal 42\r\n");
    int status;
    CHECK_INT(waitpid(child, &status, 0), child);
    CHECK_INT(status, 0);
    close(master);

    check_case("login_tty makes a session on the terminal");
    child = forkpty(&master, name, 0, 0);
    if (child == 0) {
        char own[64];
        /* The child must lead its own session, be the terminal's foreground group, and find stderr
           named as the slave path forkpty stored. */
        int ok = getsid(0) == getpid() && tcgetpgrp(0) == getpid() &&
                 ttyname_r(2, own, sizeof own) == 0 && strcmp(own, name) == 0;
        write(1, ok ? "session\n" : "wrong\n", ok ? 8 : 6);
        _exit(0);
    }
    read_all(master, out, sizeof out);
    CHECK_STR(out, "session\r\n");
    waitpid(child, &status, 0);
    close(master);

    check_case("getlogin");
    setenv("LOGNAME", "operator", 1);
    CHECK_STR(getlogin(), "operator");
    CHECK_INT(getlogin_r(buf, sizeof buf), 0);
    CHECK_STR(buf, "operator");
    /* "operator" is 8 characters and needs 9 bytes with its NUL. */
    CHECK_INT(getlogin_r(buf, 8), ERANGE);
    unsetenv("LOGNAME");
    CHECK_PTR(getlogin(), 0);
    /* With LOGNAME unset there is no name: getlogin gives null and getlogin_r returns ENXIO. */
    CHECK_INT(getlogin_r(buf, sizeof buf), ENXIO);
    return check_done();
}
