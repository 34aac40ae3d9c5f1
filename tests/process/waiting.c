/* wait, wait3 and waitpid: which child, which status, WNOHANG, ECHILD. */
#include <errno.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "check.h"

/* A child that exits with code once the pipe's write end closes. */
static pid_t child_waiting_on(int read_fd, int write_fd, int code) {
    /* The child closes its own copy of the write end; otherwise it would hold a writer open itself
       and its read would never see end-of-file, so it would never exit. */
    pid_t pid = fork();
    if (pid == 0) {
        char byte;
        close(write_fd);
        /* The read returns 0 only once every write end is closed, which in practice means when the
           parent closes fds[1]. An error return (-1) also ends the loop. */
        while (read(read_fd, &byte, 1) > 0) {
        }
        /* Using _exit rather than exit keeps any stdio buffers copied from the parent from being
           flushed a second time by the child. */
        _exit(code);
    }
    return pid;
}

static pid_t child_exiting(int code) {
    pid_t pid = fork();
    if (pid == 0) _exit(code);
    return pid;
}

int main(void) {
    int fds[2], status;

    check_case("waitpid: WNOHANG while running, then the exit status");
    pipe(fds);
    pid_t slow = child_waiting_on(fds[0], fds[1], 7);
    status = -1;
    /* The child is still blocked in read because the parent holds fds[1], so WNOHANG returns 0 and
       leaves status unwritten. */
    CHECK_INT(waitpid(slow, &status, WNOHANG), 0);
    CHECK_INT(status, -1);
    close(fds[1]);
    CHECK_INT(waitpid(slow, &status, 0), slow);
    /* Exit code 7 sits in the second byte of the status (7 << 8), and a zero low byte marks a
       normal exit. */
    CHECK_INT(status, 0x700);
    close(fds[0]);

    check_case("waitpid picks the named child");
    pipe(fds);
    pid_t other = child_waiting_on(fds[0], fds[1], 1);
    pid_t named = child_exiting(2);
    CHECK_INT(waitpid(named, &status, 0), named);
    CHECK_INT(WEXITSTATUS(status), 2);
    /* The other child is still blocked, so there is a child to wait for but none finished: the
       result is 0, not ECHILD. */
    CHECK_INT(waitpid(-1, &status, WNOHANG), 0);
    close(fds[1]);
    close(fds[0]);
    CHECK_INT(waitpid(-1, &status, 0), other);
    CHECK_INT(WEXITSTATUS(status), 1);

    check_case("wait");
    pid_t any = child_exiting(9);
    CHECK_INT(wait(&status), any);
    CHECK(WIFEXITED(status));
    CHECK_INT(WEXITSTATUS(status), 9);

    check_case("wait3 fills the usage record");
    struct rusage usage;
    unsigned char *bytes = (unsigned char *)&usage;
    /* Every byte is set to 0xff so that any tv_usec field wait3 failed to fill reads as negative
       and fails the range checks below. */
    for (unsigned i = 0; i < sizeof usage; i++) bytes[i] = 0xff;
    any = child_exiting(4);
    CHECK_INT(wait3(&status, 0, &usage), any);
    CHECK_INT(WEXITSTATUS(status), 4);
    CHECK(usage.ru_utime.tv_usec >= 0 && usage.ru_utime.tv_usec < 1000000);
    CHECK(usage.ru_stime.tv_usec >= 0 && usage.ru_stime.tv_usec < 1000000);

    check_case("no children");
    errno = 0;
    /* By this point every child forked above has been reaped. */
    CHECK_INT(wait(&status), -1);
    CHECK_INT(errno, ECHILD);
    errno = 0;
    CHECK_INT(wait3(NULL, WNOHANG, NULL), -1);
    CHECK_INT(errno, ECHILD);
    errno = 0;
    CHECK_INT(waitpid(-1, NULL, WNOHANG), -1);
    CHECK_INT(errno, ECHILD);
    return check_done();
}
