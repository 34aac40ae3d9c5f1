/* The system interfaces real programs ask for beyond the plain kernel
   calls: syscall() by number (arguments on the stack included), resource
   limits that really limit, sysconf, the processor clock, locking memory,
   process-group signals and the old signal mask, faccessat's flags,
   nanosecond file times, and the large-file names. */
#define _LARGEFILE64_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "check.h"
#include "memory_total.h"
#include "stream_fixtures.h"

/* syscall passes the kernel's result through and turns a negative kernel return into -1 with errno
   set. Closing descriptor -1 gives EBADF. */
static void by_number(void) {
    check_case("syscall: numbers and the error rule");
    CHECK_INT(syscall(SYS_getpid), getpid());
    CHECK_INT(__NR_getppid, SYS_getppid);
    errno = 0;
    CHECK_INT(syscall(SYS_close, -1), -1);
    CHECK_INT(errno, EBADF);

    /* pread64 takes six words: fd, buffer, count, a pad, then the 64-bit
       offset in the register pair r4:r5, which come from the stack. */
    check_case("syscall with six arguments");
    const char *path = fixture_file("numbers", "0123456789", 10);
    int fd = open(path, O_RDONLY);
    char buf[4] = {0};
    /* After the pad word, the offset goes in as low word 5 and high word 0. The read therefore
       starts at byte 5 of "0123456789" and returns "567". */
    CHECK_INT(syscall(SYS_pread64, fd, buf, 3, 0, 5, 0), 3);
    CHECK_MEM(buf, "567", 3);
    close(fd);
}

/* Returns 0 when every step holds, otherwise a distinct code from 10 to 14 naming the failed step,
   which the caller compares with 0. */
static int few_descriptors(void) {
    struct rlimit limit = {8, 8};
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) return 10;
    /* sysconf must follow the lowered soft limit at once. */
    if (sysconf(_SC_OPEN_MAX) != 8) return 11;
    int last = -1, fd;
    while ((fd = open("/dev/null", O_RDONLY)) >= 0) last = fd;
    /* The loop stops only when open fails. With a limit of 8, descriptors run 0 to 7, so the last
       success is 7 and the failure must be EMFILE. */
    if (errno != EMFILE) return 12;
    if (last != 7) return 13;
    /* Raising the soft limit again within the hard limit works; above
       it does not for the soft limit alone. */
    struct rlimit higher = {9, 8};
    errno = 0;
    /* {9, 8} puts the soft limit above the hard one. */
    if (setrlimit(RLIMIT_NOFILE, &higher) != -1 || errno != EINVAL) return 14;
    return 0;
}

static void limits(void) {
    /* prlimit with pid 0 and with the caller's own pid both name this process. A null new-limit
       pointer makes the call read the limit without changing it. */
    check_case("getrlimit and prlimit read the same limit");
    struct rlimit a, b;
    CHECK_INT(getrlimit(RLIMIT_NOFILE, &a), 0);
    CHECK(a.rlim_cur <= a.rlim_max);
    CHECK_INT(prlimit(0, RLIMIT_NOFILE, NULL, &b), 0);
    CHECK(a.rlim_cur == b.rlim_cur && a.rlim_max == b.rlim_max);
    CHECK_INT(prlimit(getpid(), RLIMIT_NOFILE, NULL, &b), 0);
    CHECK(a.rlim_cur == b.rlim_cur);

    check_case("a lowered descriptor limit stops open at the limit");
    CHECK_INT(fixture_in_child(few_descriptors), 0);

    check_case("unknown resources");
    errno = 0;
    /* RLIMIT_NLIMITS is one past the last resource, so it is refused like -1. */
    CHECK_INT(getrlimit(RLIMIT_NLIMITS, &a), -1);
    CHECK_INT(errno, EINVAL);
    errno = 0;
    CHECK_INT(setrlimit(-1, &a), -1);
    CHECK_INT(errno, EINVAL);

    check_case("sysconf");
    /* errno is cleared once here and checked after all the known names, so none of those calls may
       set it. */
    errno = 0;
    CHECK_INT(sysconf(_SC_CLK_TCK), 100);
    CHECK_INT(sysconf(_SC_PAGESIZE), 4096);
    CHECK_INT(sysconf(_SC_PAGE_SIZE), getpagesize());
    CHECK(sysconf(_SC_NPROCESSORS_ONLN) >= 1);
    CHECK(sysconf(_SC_NPROCESSORS_CONF) >= sysconf(_SC_NPROCESSORS_ONLN));
    CHECK(sysconf(_SC_PHYS_PAGES) > 1000);
    if (memory_total_is_whole(sysconf(_SC_PHYS_PAGES), sysconf(_SC_PAGESIZE)))
        CHECK(sysconf(_SC_AVPHYS_PAGES) <= sysconf(_SC_PHYS_PAGES));
    CHECK(sysconf(_SC_ARG_MAX) >= 131072);
    /* OPEN_MAX must equal the soft descriptor limit read into a above. */
    CHECK_INT(sysconf(_SC_OPEN_MAX), (long)a.rlim_cur);
    CHECK_INT(sysconf(_SC_HOST_NAME_MAX), 64);
    CHECK_INT(errno, 0);
    /* Each of these names must give -1 with EINVAL. */
    static const int unknown[] = {-1, 9999, 10};
    for (unsigned i = 0; i < sizeof unknown / sizeof unknown[0]; i++) {
        check_case("sysconf of an unknown name");
        errno = 0;
        CHECK_INT(sysconf(unknown[i]), -1);
        CHECK_INT(errno, EINVAL);
    }
}

/* Spins until CLOCK_MONOTONIC shows 50 ms gone, computing elapsed time as seconds times 10^9 plus
   the nanosecond difference (which may be negative). The processor time clock counted over the
   same span must then exceed 1000 ticks. */
static void clocks(void) {
    check_case("clock counts processor time");
    clock_t start = clock();
    CHECK(start >= 0);
    /* volatile keeps the additions from being optimized away, so the loop really consumes
       processor time. */
    volatile unsigned spin = 0;
    struct timespec t0, t1;
    clock_gettime(CLOCK_MONOTONIC, &t0);
    do {
        for (int i = 0; i < 100000; i++) spin += i;
        clock_gettime(CLOCK_MONOTONIC, &t1);
    } while ((t1.tv_sec - t0.tv_sec) * 1000000000L + (t1.tv_nsec - t0.tv_nsec) < 50000000L);
    clock_t used = clock() - start;
    /* 50 ms of wall time spinning: at least some of it on the processor,
       and not more than a few seconds' worth. */
    CHECK(used > 1000 && used < 5 * CLOCKS_PER_SEC);

    check_case("clock_gettime and clock_getres");
    struct timespec res;
    CHECK_INT(clock_getres(CLOCK_MONOTONIC, &res), 0);
    CHECK(res.tv_sec == 0 && res.tv_nsec > 0);
    errno = 0;
    /* 99 is not a clock id the call accepts, so it fails with EINVAL. */
    CHECK_INT(clock_gettime(99, &t0), -1);
    CHECK_INT(errno, EINVAL);
}

static void memory_locks(void) {
    check_case("mlock and munlock a page");
    /* The buffer is aligned to 4096, so the 4096-byte lock covers exactly one page, and that page
       is written before it is locked. */
    static char page[8192] __attribute__((aligned(4096)));
    page[0] = 1;
    CHECK_INT(mlock(page, 4096), 0);
    CHECK_INT(munlock(page, 4096), 0);
    errno = 0;
    /* mlockall with no flags is refused with EINVAL, and flag value 8 must also return -1. */
    CHECK_INT(mlockall(0), -1);
    CHECK_INT(errno, EINVAL);
    CHECK_INT(mlockall(8), -1);
    CHECK_INT(munlockall(), 0);
}

/* SIGUSR1 and later SIGRTMIN both use on_usr1, so the expected count goes from 0 to 1 to 2. */
static volatile int usr1_seen;
static void on_usr1(int s) { (void)s; usr1_seen++; }

static void signal_helpers(void) {
    check_case("killpg");
    errno = 0;
    /* Signal 0 only checks the process group. Group -1 is refused with EINVAL, while 0 means the
       caller's own group. */
    CHECK_INT(killpg(-1, 0), -1);
    CHECK_INT(errno, EINVAL);
    CHECK_INT(killpg(0, 0), 0);
    CHECK_INT(killpg(getpgrp(), 0), 0);

    check_case("sigsetmask blocks and returns the old mask");
    signal(SIGUSR1, on_usr1);
    /* sigsetmask uses one word where signal n is bit n - 1. It replaces the whole mask and returns
       the previous one, so SIGUSR1 must not have been blocked before. */
    int old = sigsetmask(1 << (SIGUSR1 - 1));
    CHECK_INT(old & (1 << (SIGUSR1 - 1)), 0);
    /* While blocked, the raised signal stays pending. It is delivered during the sigsetmask(old)
       call that unblocks it, so the count is 1 right after that call. */
    raise(SIGUSR1);
    CHECK_INT(usr1_seen, 0);
    sigset_t now;
    sigprocmask(SIG_BLOCK, NULL, &now);
    CHECK_INT(sigismember(&now, SIGUSR1), 1);
    CHECK_INT(sigsetmask(old), 1 << (SIGUSR1 - 1));
    CHECK_INT(usr1_seen, 1); /* delivered once unblocked */

    check_case("SIGRTMIN and SIGRTMAX are usable signals");
    CHECK(SIGRTMIN > SIGSYS && SIGRTMAX < NSIG && SIGRTMIN < SIGRTMAX);
    CHECK(signal(SIGRTMIN, on_usr1) != SIG_ERR);
    raise(SIGRTMIN);
    CHECK_INT(usr1_seen, 2);
}

static void files(void) {
    const char *file = fixture_file("times", "x", 1);
    const char *dangling = fixture_path("dangling");
    unlink(dangling);
    /* The link points at a name that does not exist. Following it gives ENOENT, while
       AT_SYMLINK_NOFOLLOW checks only the link itself. */
    symlink("no-such-target", dangling);

    static const struct {
        const char *what;
        const char *path;
        int mode, flags, result, error;
    } rows[] = {
        {"plain", "times", F_OK, 0, 0, 0},
        {"effective ids", "times", R_OK | W_OK, AT_EACCESS, 0, 0},
        {"missing", "none", F_OK, AT_EACCESS, -1, ENOENT},
        {"dangling link", "dangling", F_OK, 0, -1, ENOENT},
        {"the link itself", "dangling", F_OK, AT_SYMLINK_NOFOLLOW, 0, 0},
        {"unknown flag", "times", F_OK, 0x1, -1, EINVAL},
        {"file as directory", "times/x", F_OK, 0, -1, ENOTDIR},
    };
    /* Row paths are relative to this directory descriptor, where "times" and "dangling" are
       expected. */
    int dir = open(fixture_dir(), O_RDONLY | O_DIRECTORY);
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        check_case(rows[i].what);
        /* errno is cleared for each row, so the success rows also prove errno stays 0. */
        errno = 0;
        CHECK_INT(faccessat(dir, rows[i].path, rows[i].mode, rows[i].flags), rows[i].result);
        CHECK_INT(errno, rows[i].error);
    }
    close(dir);

    check_case("utimensat sets both times to the nanosecond");
    /* Odd nanosecond values show any truncation to whole seconds or microseconds. */
    struct timespec both[2] = {{1000000000, 123456789}, {1100000000, 5}};
    CHECK_INT(utimensat(AT_FDCWD, file, both, 0), 0);
    struct stat st;
    stat(file, &st);
    CHECK_INT(st.st_atim.tv_sec, 1000000000);
    CHECK_INT(st.st_atim.tv_nsec, 123456789);
    CHECK_INT(st.st_mtim.tv_sec, 1100000000);
    CHECK_INT(st.st_mtim.tv_nsec, 5);

    check_case("futimens with UTIME_OMIT and UTIME_NOW");
    int fd = open(file, O_RDWR);
    /* When tv_nsec holds UTIME_NOW or UTIME_OMIT, tv_sec is ignored. Access time becomes now, and
       modification time keeps 1100000000 s and 5 ns from above. */
    struct timespec some[2] = {{0, UTIME_NOW}, {0, UTIME_OMIT}};
    CHECK_INT(futimens(fd, some), 0);
    fstat(fd, &st);
    CHECK(st.st_atim.tv_sec > 1600000000);
    CHECK_INT(st.st_mtim.tv_sec, 1100000000);
    CHECK_INT(st.st_mtim.tv_nsec, 5);
    /* A tv_nsec of one billion is out of range. */
    struct timespec bad[2] = {{0, 1000000000}, {0, 0}};
    errno = 0;
    CHECK_INT(futimens(fd, bad), -1);
    CHECK_INT(errno, EINVAL);
    close(fd);
    errno = 0;
    /* fd was closed just above, so even the null (both times now) form fails with EBADF. */
    CHECK_INT(futimens(fd, NULL), -1);
    CHECK_INT(errno, EBADF);

    check_case("the large-file names are the same calls");
    fd = open(file, O_RDONLY);
    /* The file holds one byte, so its end is offset 1. */
    CHECK_INT(lseek64(fd, 0, SEEK_END), 1);
    struct stat64 big;
    CHECK_INT(fstat64(fd, &big), 0);
    CHECK_INT(big.st_size, 1);
    CHECK_INT(stat64(file, &big), 0);
    CHECK_INT(big.st_mtim.tv_nsec, 5);
    close(fd);
}

int main(void) {
    by_number();
    limits();
    clocks();
    memory_locks();
    signal_helpers();
    files();
    return check_done();
}
