/* The thin wrappers: what reaches the kernel and what comes back. The
   system-call shape is checked against wrappers.strace. */
#include <errno.h>
#include <keel/extras.h>
#include <stdio.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/mount.h>
#include <sys/reboot.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/time.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <utime.h>

#include "check.h"

/* main fills both once before any test runs. files() removes the file that open_flags creates, so
   the order of main's calls matters. */
static char path[256], dir[256];

static void open_flags(void) {
    check_case("open, creat");
    int fd = creat(path, 0644);
    CHECK(fd >= 0);
    CHECK_INT(write(fd, "x", 1), 1);
    close(fd);
    /* Flags 0 open the file read-only without close-on-exec, so the descriptor flags read 0. */
    fd = open(path, 0);
    CHECK(fd >= 0);
    CHECK_INT(fcntl(fd, F_GETFD), 0);
    close(fd);
    fd = open_close_on_exec(path, O_RDONLY, 0);
    CHECK(fd >= 0);
    /* open_close_on_exec must leave FD_CLOEXEC as the only descriptor flag. */
    CHECK_INT(fcntl(fd, F_GETFD), FD_CLOEXEC);
    close(fd);
}

/* Runs body in a forked child (identity and priority changes stay there)
   and returns its exit status. */
static int in_child(int (*body)(void)) {
    pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = -1;
    wait4(pid, &status, 0, 0);
    /* A normal exit passes the child's code through. A death by signal becomes 100 plus the signal
       number, which cannot be mistaken for the bodies' codes 0 to 2. */
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

static int nice_minus_five(void) {
    /* The kernel reports 20 - nice and the wrapper converts it back: nice -5 reads 25 and returns
       -5, and nice 19 reads 1 and returns 19. */
    if (setpriority(PRIO_PROCESS, 0, -5) != 0) return 1;
    return getpriority(PRIO_PROCESS, 0) == -5 ? 0 : 2;
}

static int nice_nineteen(void) {
    if (setpriority(PRIO_PROCESS, 0, 19) != 0) return 1;
    return getpriority(PRIO_PROCESS, 0) == 19 ? 0 : 2;
}

static int effective_ids(void) {
    /* Only the effective ids may change, and the real ids must stay 0. The group is set first,
       because after seteuid to 65534 the process could no longer change it. */
    if (setegid(65534) != 0 || getegid() != 65534 || getgid() != 0) return 1;
    if (seteuid(65534) != 0 || geteuid() != 65534 || getuid() != 0) return 2;
    return 0;
}

static int process_group(void) {
    /* setpgrp makes the caller leader of a new group whose id is its own pid, read back through
       two calls. */
    if (setpgrp() != 0) return 1;
    return getpgrp() == getpid() && getpgid(0) == getpid() ? 0 : 2;
}

static void process_wrappers(void) {
    check_case("getpriority turns the kernel's 20 - nice back into nice");
    CHECK_INT(in_child(nice_minus_five), 0);
    CHECK_INT(in_child(nice_nineteen), 0);
    errno = 0;
    /* A pid no process has gives ESRCH, and the wrapper must return -1 rather than convert it as a
       priority. */
    CHECK_INT(getpriority(PRIO_PROCESS, 0x7ffffff0), -1);
    CHECK_INT(errno, ESRCH);

    check_case("seteuid, setegid, setpgrp, getpgrp");
    CHECK_INT(in_child(effective_ids), 0);
    CHECK_INT(in_child(process_group), 0);
}

static unsigned long length(const char *s) {
    unsigned long n = 0;
    while (s[n]) n++;
    return n;
}

static void host_names(void) {
    struct utsname u;
    CHECK_INT(uname(&u), 0);
    char name[80];
    unsigned long n = length(u.nodename);

    check_case("gethostname at the exact size");
    /* name is filled with '#' first, so a missing terminator, or a write on a failed call, shows. */
    for (int i = 0; i < 80; i++) name[i] = '#';
    /* n + 1 bytes hold the name and its NUL exactly. n bytes are one short, must give EINVAL, and
       must leave name untouched. */
    CHECK_INT(gethostname(name, n + 1), 0);
    CHECK_STR(name, u.nodename);

    check_case("gethostname one byte short");
    for (int i = 0; i < 80; i++) name[i] = '#';
    errno = 0;
    CHECK_INT(gethostname(name, n), -1);
    CHECK_INT(errno, EINVAL);
    CHECK_INT(name[0], '#');

    check_case("getdomainname");
    n = length(u.domainname);
    CHECK_INT(getdomainname(name, n + 1), 0);
    CHECK_STR(name, u.domainname);
    errno = 0;
    CHECK_INT(getdomainname(name, n), -1);
    CHECK_INT(errno, EINVAL);
}

static void files(void) {
    check_case("remove: file, empty directory, missing path");
    /* remove deletes an empty directory as well as a file. */
    CHECK_INT(mkdir(dir, 0700), 0);
    CHECK_INT(remove(dir), 0);
    CHECK_INT(access(dir, F_OK), -1);
    char missing[280];
    check_temp_path(missing, sizeof missing, "missing-file");
    errno = 0;
    CHECK_INT(remove(missing), -1);
    CHECK_INT(errno, ENOENT);

    check_case("getcwd");
    char cwd[8];
    CHECK_INT(chdir("/"), 0);
    CHECK_PTR(getcwd(cwd, sizeof cwd), cwd);
    CHECK_STR(cwd, "/");
    errno = 0;
    /* A size of 1 cannot hold "/" and its NUL, so getcwd fails with ERANGE. */
    CHECK_PTR(getcwd(cwd, 1), 0);
    CHECK_INT(errno, ERANGE);

    check_case("utime with times, then NULL for now");
    /* utimbuf takes the access time, then the modification time. */
    struct utimbuf old = {1000000000, 1100000000};
    CHECK_INT(utime(path, &old), 0);
    struct stat st;
    CHECK_INT(stat(path, &st), 0);
    CHECK_INT(st.st_atime, 1000000000);
    CHECK_INT(st.st_mtime, 1100000000);
    time_t before = time(0);
    /* A null pointer sets both times to now, allowing up to 5 seconds of slack. */
    CHECK_INT(utime(path, 0), 0);
    CHECK_INT(stat(path, &st), 0);
    CHECK(st.st_atime >= before && st.st_atime <= before + 5);
    CHECK(st.st_mtime >= before && st.st_mtime <= before + 5);
    CHECK_INT(remove(path), 0);

    check_case("statfs, fstatfs");
    struct statfs fs, fs2;
    CHECK_INT(statfs("/", &fs), 0);
    CHECK(fs.f_bsize > 0);
    int fd = open("/", O_RDONLY);
    CHECK_INT(fstatfs(fd, &fs2), 0);
    /* statfs by path and fstatfs on a descriptor for the same root must report the same file
       system type. */
    CHECK_UINT(fs2.f_type, fs.f_type);
    close(fd);
}

static void time_and_waiting(void) {
    check_case("time with and without a pointer");
    time_t stored = 0;
    time_t returned = time(&stored);
    CHECK_INT(stored, returned);
    struct timeval tv;
    gettimeofday(&tv, 0);
    /* time must be no more than a second ahead of gettimeofday and never behind it. */
    CHECK(time(0) - tv.tv_sec <= 1 && time(0) >= tv.tv_sec);

    check_case("ppoll, pselect with a signal mask");
    int fds[2];
    CHECK_INT(pipe(fds), 0);
    CHECK_INT(write(fds[1], "!", 1), 1);
    struct pollfd p = {fds[0], POLLIN, 0};
    struct timespec zero = {0, 0};
    /* Two zero words form an empty signal mask, so nothing is blocked during the wait. The zero
       timeout makes both calls return at once. */
    unsigned long mask[2] = {0, 0};
    CHECK_INT(ppoll(&p, 1, &zero, mask), 1);
    CHECK_INT(p.revents, POLLIN);
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fds[0], &readable);
    CHECK_INT(pselect(fds[0] + 1, &readable, 0, 0, &zero, mask), 1);
    CHECK(FD_ISSET(fds[0], &readable));

    check_case("ppoll, pselect leave the caller's timeout as it was");
    char byte;
    /* With the byte read, the pipe is empty, so both calls wait the full 20 ms and return 0. The
       caller's timeout must still read 0 s and 20000000 ns afterwards. */
    CHECK_INT(read(fds[0], &byte, 1), 1);
    struct timespec brief = {0, 20000000};
    CHECK_INT(ppoll(&p, 1, &brief, mask), 0);
    CHECK_INT(brief.tv_sec, 0);
    CHECK_INT(brief.tv_nsec, 20000000);
    FD_ZERO(&readable);
    FD_SET(fds[0], &readable);
    CHECK_INT(pselect(fds[0] + 1, &readable, 0, 0, &brief, mask), 0);
    CHECK_INT(brief.tv_sec, 0);
    CHECK_INT(brief.tv_nsec, 20000000);
    close(fds[0]);
    close(fds[1]);
}

static void refused_machine_calls(void) {
    /* Only arguments the kernel is certain to refuse. */
    check_case("reboot with an unknown command");
    errno = 0;
    /* Both calls must fail before having any effect: the command word is not one reboot accepts,
       and the mount point does not exist. */
    CHECK_INT(reboot(0x12345678), -1);
    CHECK_INT(errno, EINVAL);
    check_case("umount of a missing path");
    errno = 0;
    CHECK_INT(umount("/nonexistent-keel-mount-point"), -1);
    CHECK_INT(errno, ENOENT);
}

int main(void) {
    check_temp_path(path, sizeof path, "wrapper-file");
    check_temp_path(dir, sizeof dir, "wrapper-dir");
    open_flags();
    process_wrappers();
    host_names();
    files();
    time_and_waiting();
    refused_machine_calls();
    return check_done();
}
