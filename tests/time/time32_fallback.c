/* The 32-bit fallback of the time calls, on a kernel that answers ENOSYS
   to every 64-bit call: a child installs a seccomp filter that refuses
   statx and the *_time64 calls (numbers 397-423) with ENOSYS, then uses
   the clocks, sleeps, the stat family, utimensat, the timeouts and the
   timers. Values that fit 32 bits go through; a time past 2038 fails with
   EOVERFLOW (a timer's setting too); a timeout past 2038 is cut and still
   waits. qemu-user cannot install a
   filter, so there the test says so and passes; the kernel test tier
   runs it for real. */
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/timerfd.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "check.h"

struct filter_step {
    unsigned short code;
    unsigned char jump_true, jump_false;
    unsigned int k;
};
struct filter_program {
    unsigned short length;
    const struct filter_step *steps;
};

/* Loads the call number; 397 <= number <= 423 returns ENOSYS, anything
   else is allowed. */
static const struct filter_step refuse_time64[] = {
    {0x20, 0, 0, 0},                   /* ld [nr] */
    {0x35, 0, 2, 397},                 /* jge 397 ? next : allow */
    {0x25, 1, 0, 423},                 /* jgt 423 ? allow : next */
    {0x06, 0, 0, 0x00050000u | ENOSYS}, /* ret ERRNO(ENOSYS) */
    {0x06, 0, 0, 0x7fff0000u},         /* ret ALLOW */
};

enum { SET_SECCOMP = 22, MODE_FILTER = 2 };

static int without_time64(void) {
    char path[256];
    check_temp_path(path, sizeof path, "fallback-file");
    int fd = open(path, O_CREAT | O_RDWR | O_TRUNC, 0600);
    CHECK(fd >= 0);

    check_case("the filter answers ENOSYS");
    struct timespec probe[2];
    errno = 0;
    CHECK_INT(syscall(403, CLOCK_REALTIME, probe), -1);
    CHECK_INT(errno, ENOSYS);

    check_case("clocks and sleeps through the 32-bit calls");
    struct timespec ts, res;
    CHECK_INT(clock_gettime(CLOCK_REALTIME, &ts), 0);
    time_t now = time(0);
    CHECK(now > 1600000000 && now - ts.tv_sec <= 1 && now >= ts.tv_sec);
    CHECK_INT(clock_getres(CLOCK_MONOTONIC, &res), 0);
    CHECK(res.tv_sec == 0 && res.tv_nsec > 0);
    struct timespec nap = {0, 1000000};
    CHECK_INT(nanosleep(&nap, 0), 0);
    CHECK_INT(clock_nanosleep(CLOCK_MONOTONIC, 0, &nap, 0), 0);
    struct timespec far = {4102444800LL, 0}; /* 2100 */
    CHECK_INT(clock_nanosleep(CLOCK_REALTIME, TIMER_ABSTIME, &far, 0), EOVERFLOW);
    errno = 0;
    CHECK_INT(clock_settime(CLOCK_MONOTONIC, &far), -1); /* never settable */
    CHECK_INT(errno, EOVERFLOW);

    check_case("file times that fit, and one that does not");
    struct timespec times[2] = {{1900000000, 5}, {2147483647, 999999999}};
    CHECK_INT(utimensat(AT_FDCWD, path, times, 0), 0);
    struct stat st;
    memset(&st, 0x55, sizeof st);
    CHECK_INT(stat(path, &st), 0);
    CHECK_INT(st.st_atim.tv_sec, 1900000000);
    CHECK_INT(st.st_atim.tv_nsec, 5);
    CHECK_INT(st.st_mtim.tv_sec, 2147483647);
    CHECK_INT(st.st_mode & 0777, 0600);
    struct stat by_fd;
    CHECK_INT(fstat(fd, &by_fd), 0);
    CHECK(by_fd.st_ino == st.st_ino && by_fd.st_mtim.tv_nsec == 999999999);
    struct timespec late[2] = {{0, UTIME_OMIT}, {2147483648LL, 0}};
    errno = 0;
    CHECK_INT(futimens(fd, late), -1);
    CHECK_INT(errno, EOVERFLOW);
    struct timespec special[2] = {{4102444800LL, UTIME_NOW}, {4102444800LL, UTIME_OMIT}};
    CHECK_INT(futimens(fd, special), 0); /* the seconds of NOW and OMIT do not count */
    CHECK_INT(fstat(fd, &by_fd), 0);
    CHECK(by_fd.st_atime >= now && by_fd.st_mtime == 2147483647);

    check_case("timeouts past 2038 are cut, not refused");
    int fds[2];
    CHECK_INT(pipe(fds), 0);
    CHECK_INT(write(fds[1], "x", 1), 1);
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fds[0], &readable);
    struct timeval long_wait = {4000000000LL, 0};
    CHECK_INT(select(fds[0] + 1, &readable, 0, 0, &long_wait), 1);
    struct timespec long_spec = {4000000000LL, 0};
    struct pollfd p = {fds[0], POLLIN, 0};
    CHECK_INT(ppoll(&p, 1, &long_spec, 0), 1);
    FD_SET(fds[0], &readable);
    CHECK_INT(pselect(fds[0] + 1, &readable, 0, 0, &long_spec, 0), 1);
    close(fds[0]);
    close(fds[1]);

    check_case("timers through the 32-bit calls; a setting past 2038 refused");
    struct sigevent quiet;
    memset(&quiet, 0, sizeof quiet);
    quiet.sigev_notify = SIGEV_NONE;
    timer_t timer;
    CHECK_INT(timer_create(CLOCK_MONOTONIC, &quiet, &timer), 0);
    struct itimerspec set = {{2, 0}, {100, 250}}, got, before;
    CHECK_INT(timer_settime(timer, 0, &set, 0), 0);
    CHECK_INT(timer_gettime(timer, &got), 0);
    CHECK(got.it_interval.tv_sec == 2 && got.it_value.tv_sec >= 99 && got.it_value.tv_sec <= 100);
    struct itimerspec too_far = {{0, 0}, {4102444800LL, 0}};
    errno = 0;
    CHECK_INT(timer_settime(timer, TIMER_ABSTIME, &too_far, &before), -1);
    CHECK_INT(errno, EOVERFLOW);
    CHECK_INT(timer_gettime(timer, &got), 0); /* left armed as it was */
    CHECK(got.it_interval.tv_sec == 2 && got.it_value.tv_sec >= 99);
    CHECK_INT(timer_delete(timer), 0);
    int tfd = timerfd_create(CLOCK_MONOTONIC, 0);
    CHECK(tfd >= 0);
    struct itimerspec once = {{0, 0}, {0, 2000000}};
    CHECK_INT(timerfd_settime(tfd, 0, &once, &before), 0);
    CHECK(before.it_value.tv_sec == 0 && before.it_value.tv_nsec == 0);
    unsigned long long expirations = 0;
    CHECK_INT(read(tfd, &expirations, sizeof expirations), 8);
    CHECK_INT(expirations, 1);
    errno = 0;
    CHECK_INT(timerfd_settime(tfd, TFD_TIMER_ABSTIME, &too_far, 0), -1);
    CHECK_INT(errno, EOVERFLOW);
    CHECK_INT(timerfd_gettime(tfd, &got), 0);
    CHECK(got.it_value.tv_sec == 0 && got.it_value.tv_nsec == 0);
    close(tfd);
    struct timespec slice = {-1, -1};
    CHECK_INT(sched_rr_get_interval(0, &slice), 0);
    CHECK(slice.tv_sec >= 0 && slice.tv_nsec >= 0 && slice.tv_nsec < 1000000000);

    close(fd);
    unlink(path);
    return check_done();
}

int main(void) {
    pid_t child = fork();
    if (child == 0) {
        struct filter_program program = {sizeof refuse_time64 / sizeof refuse_time64[0], refuse_time64};
        if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(SET_SECCOMP, MODE_FILTER, &program) != 0) {
            printf("time32_fallback: no seccomp filter here (%s): the kernel test tier runs it\n",
                   strerror(errno));
            _exit(100);
        }
        _exit(without_time64() == 0 ? 0 : 1);
    }
    int status = 0;
    CHECK_INT(waitpid(child, &status, 0), child);
    CHECK(WIFEXITED(status));
    CHECK(WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 100);
    if (getenv("KEEL_VM_BOOT_ID") != 0) CHECK_INT(WEXITSTATUS(status), 0); /* a real kernel */
    return check_done();
}
