/* daemon in child processes: the caller's process ends with status 0 and
   no exit handlers; the survivor leads a new session, with descriptors
   0-2 on /dev/null and "/" as working directory unless asked otherwise. */
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "check.h"

struct report {
    int returned, pid, sid;
    int on_null[3];  /* descriptor i is /dev/null */
    int unchanged[3]; /* descriptor i is the file it was before daemon */
    char cwd[128];
};

static int report_fd;
static void exit_handler(void) { (void)!write(report_fd, "x", 1); }

static int same_file(const struct stat *a, const struct stat *b) {
    return a->st_dev == b->st_dev && a->st_ino == b->st_ino && a->st_rdev == b->st_rdev;
}

enum variant { DETACH_ALL, KEEP_ALL, STDIN_CLOSED };

/* The caller's side runs in a child; the survivor writes a report to the
   pipe. Gives the caller's wait status and the bytes read. */
static int daemon_in_child(enum variant variant, struct report *report, int *bytes) {
    int fds[2], status = -1, n = 0;
    char *into = (char *)report;
    if (pipe(fds) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        struct report r = {0};
        struct stat before[3], now, null_device;
        char scratch[256];
        close(fds[0]);
        report_fd = fds[1];
        atexit(exit_handler);
        chdir(check_temp_path(scratch, sizeof scratch, ""));
        if (variant == STDIN_CLOSED) close(0);
        for (int fd = 0; fd < 3; fd++) fstat(fd, &before[fd]);
        r.returned = variant == KEEP_ALL ? daemon(1, 1) : daemon(0, 0);
        /* Only the survivor gets here. */
        r.pid = getpid();
        r.sid = getsid(0);
        stat("/dev/null", &null_device);
        for (int fd = 0; fd < 3; fd++) {
            int open_now = fstat(fd, &now) == 0;
            r.on_null[fd] = open_now && same_file(&now, &null_device);
            r.unchanged[fd] = open_now && same_file(&now, &before[fd]);
        }
        getcwd(r.cwd, sizeof r.cwd);
        (void)!write(report_fd, &r, sizeof r);
        _exit(0);
    }
    close(fds[1]);
    waitpid(pid, &status, 0);
    for (int got; n < (int)sizeof *report && (got = (int)read(fds[0], into + n, sizeof *report - (unsigned)n)) > 0;)
        n += got;
    /* Anything beyond the report (an exit handler's "x") is counted too. */
    char extra;
    while (read(fds[0], &extra, 1) == 1) n++;
    close(fds[0]);
    *bytes = n;
    return status;
}

int main(void) {
    struct report r;
    int bytes, status;
    char scratch[256];
    check_temp_path(scratch, sizeof scratch, "");
    scratch[check_length(scratch) - 1] = 0;

    check_case("daemon(0, 0)");
    status = daemon_in_child(DETACH_ALL, &r, &bytes);
    CHECK(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    CHECK_INT(bytes, sizeof r);
    CHECK(r.returned > 0);
    CHECK_INT(r.returned, r.pid);
    CHECK_INT(r.sid, r.pid);
    for (int fd = 0; fd < 3; fd++) CHECK_INT(r.on_null[fd], 1);
    CHECK_STR(r.cwd, "/");

    check_case("daemon(1, 1)");
    status = daemon_in_child(KEEP_ALL, &r, &bytes);
    CHECK(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    CHECK_INT(bytes, sizeof r);
    CHECK_INT(r.returned, r.pid);
    CHECK_INT(r.sid, r.pid);
    for (int fd = 0; fd < 3; fd++) CHECK_INT(r.unchanged[fd], 1);
    CHECK_STR(r.cwd, scratch);

    check_case("daemon(0, 0) with descriptor 0 closed");
    status = daemon_in_child(STDIN_CLOSED, &r, &bytes);
    CHECK(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    CHECK_INT(bytes, sizeof r);
    for (int fd = 0; fd < 3; fd++) CHECK_INT(r.on_null[fd], 1);
    return check_done();
}
