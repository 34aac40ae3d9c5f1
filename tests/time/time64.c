/* 64-bit time through the kernel: the records' layouts, the clocks and
   the calls that take times (through the *_time64 calls and statx), with
   file times set past 2038, in 2106 and before 1901 and read back by
   every member of the stat family, timeouts, sleeps, interval timers
   and resource records. */
#include <sys/types.h>
/* struct timeval and fd_set come with <sys/types.h> alone, as on glibc
   and musl. */
static struct timeval only_types_h;
/* With FD_SETSIZE at 1024 bits, this set takes 128 bytes, which is the 128 in the layout check
   below. */
static fd_set only_types_h_set;

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <utime.h>

#include "check.h"

static void layouts(void) {
    check_case("record layouts of 64-bit time");
    CHECK_INT(sizeof(time_t), 8);
    CHECK_INT(sizeof(struct timespec), 16);
    CHECK_INT(sizeof(struct timeval), 16);
    CHECK_INT(sizeof only_types_h + sizeof only_types_h_set, 16 + 128);
    /* 152 bytes is the size this library's struct stat must have with 64-bit time members; any
       other size fails the case. */
    CHECK_INT(sizeof(struct stat), 152);
    CHECK_INT(sizeof(struct utimbuf), 16);
    CHECK_INT(sizeof(struct itimerval), 32);
    CHECK_INT(sizeof(struct itimerspec), 32);
    CHECK_INT(sizeof(struct rusage), 152);
#ifndef __USE_TIME_BITS64
    CHECK(0); /* the kernel's UAPI headers would pick 32-bit records */
#endif
}

static void clocks(void) {
    check_case("clocks agree");
    struct timespec ts, res;
    struct timeval tv;
    time_t before = time(0);
    CHECK_INT(clock_gettime(CLOCK_REALTIME, &ts), 0);
    CHECK_INT(gettimeofday(&tv, 0), 0);
    time_t t;
    time_t after = time(&t);
    CHECK_INT(t, after);
    /* The floor of 1600000000 seconds fails a clock left near the epoch, and each reading must lie
       between the two time() calls around it. */
    CHECK(before > 1600000000 && ts.tv_sec >= before && ts.tv_sec <= after);
    CHECK(tv.tv_sec >= before && tv.tv_sec <= after && tv.tv_usec >= 0 && tv.tv_usec < 1000000);
    CHECK(ts.tv_nsec >= 0 && ts.tv_nsec < 1000000000);
    CHECK_INT(clock_getres(CLOCK_MONOTONIC, &res), 0);
    CHECK(res.tv_sec == 0 && res.tv_nsec > 0);
    struct timespec got;
    /* timespec_get returns the base it was given on success; with base 0, an unsupported base, it
       returns 0 and fills nothing. */
    CHECK_INT(timespec_get(&got, TIME_UTC), TIME_UTC);
    CHECK(got.tv_sec >= before && got.tv_sec <= time(0) + 1);
    CHECK_INT(timespec_get(&got, 0), 0);
    errno = 0;
    /* -99 names no clock, so the call fails with EINVAL. */
    CHECK_INT(clock_gettime(-99, &ts), -1);
    CHECK_INT(errno, EINVAL);

    check_case("clock_settime refuses a clock that cannot be set");
    /* The monotonic clock can never be set, so this cannot succeed. */
    errno = 0;
    /* ts still holds a valid realtime reading from above, so only the choice of clock is refused. */
    CHECK_INT(clock_settime(CLOCK_MONOTONIC, &ts), -1);
    CHECK_INT(errno, EINVAL);

    check_case("sleeping");
    struct timespec brief = {0, 2000000}, left = {7, 7};
    struct timespec start, end;
    clock_gettime(CLOCK_MONOTONIC, &start);
    CHECK_INT(nanosleep(&brief, &left), 0);
    CHECK_INT(clock_nanosleep(CLOCK_MONOTONIC, 0, &brief, 0), 0);
    clock_gettime(CLOCK_MONOTONIC, &end);
    /* The two 2 ms sleeps must add up to at least 4,000,000 ns. For example, start 5.999000000 and
       end 6.003500000 give 1*1000000000 + 3500000 - 999000000 = 4,500,000. */
    CHECK((end.tv_sec - start.tv_sec) * 1000000000LL + end.tv_nsec - start.tv_nsec >= 4000000);
    struct timespec until = end;
    until.tv_nsec += 2000000;
    /* The carry keeps tv_nsec below one second, since clock_nanosleep refuses 1000000000 ns with
       EINVAL, as the bad case shows. For example, 999000000 + 2000000 becomes one more second and
       1000000 ns. */
    if (until.tv_nsec >= 1000000000) until.tv_sec++, until.tv_nsec -= 1000000000;
    CHECK_INT(clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, 0), 0);
    clock_gettime(CLOCK_MONOTONIC, &end);
    CHECK(end.tv_sec > until.tv_sec || (end.tv_sec == until.tv_sec && end.tv_nsec >= until.tv_nsec));
    struct timespec bad = {0, 1000000000};
    errno = 0;
    /* clock_nanosleep returns the error number itself instead of -1. */
    CHECK_INT(clock_nanosleep(CLOCK_MONOTONIC, 0, &bad, 0), EINVAL);
    CHECK_INT(errno, 0); /* the error is the result, errno untouched */
    /* nanosleep takes the other convention: it returns -1 and sets errno. */
    CHECK_INT(nanosleep(&bad, 0), -1);
    CHECK_INT(errno, EINVAL);
}

/* Sets and reads back times in file path (with link a symbolic link to
   it and fd open on it). Every Linux file system with 64-bit times holds
   1901-12-13 to 2446 (ext4's range; it clamps beyond); tmpfs holds all
   64-bit seconds, so the wider rows run only there. */
static void round_trips(const char *path, const char *link, int fd, int wide) {
    /* Each row uses one nsec for both atime and mtime, and needs_wide marks the dates only tmpfs
       holds. */
    static const struct {
        long long atime, mtime;
        long nsec;
        int needs_wide;
    } rows[] = {
        {2147483648LL, 4102444800LL, 123456789, 0}, /* 2038-01-19T03:14:08, 2100 */
        {4294967296LL, 15032385535LL, 1, 0},        /* 2106, 2446 */
        {-2147483647LL, -1, 999999999, 0},          /* 1901, 1969 */
        {253402300800LL, 4294967296000LL, 5, 1},    /* the year 10000, 138001 */
        {-2147483649LL, -62135596800LL, 7, 1},      /* before 1901, the year 1 */
    };
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        if (rows[i].needs_wide && !wide) continue;
        char name[80];
        snprintf(name, sizeof name, "utimensat %lld %lld%s", rows[i].atime, rows[i].mtime,
                 wide ? " on tmpfs" : "");
        check_case(name);
        struct timespec times[2] = {{rows[i].atime, rows[i].nsec}, {rows[i].mtime, rows[i].nsec}};
        CHECK_INT(utimensat(AT_FDCWD, path, times, 0), 0);
        struct stat by_path, by_fd, by_at, by_link;
        /* The 0x55 fill makes any field that stat leaves unwritten read as a large, wrong value,
           so the checks cannot pass on leftover zeros. */
        memset(&by_path, 0x55, sizeof by_path);
        CHECK_INT(stat(path, &by_path), 0);
        CHECK_INT(fstat(fd, &by_fd), 0);
        /* fstatat with flags 0 follows the link and so sees the file's times, while lstat below
           sees the link itself, hence S_ISLNK and a different inode. */
        CHECK_INT(fstatat(AT_FDCWD, link, &by_at, 0), 0);
        CHECK_INT(lstat(link, &by_link), 0);
        CHECK_INT(by_path.st_atim.tv_sec, rows[i].atime);
        CHECK_INT(by_path.st_mtime, rows[i].mtime);
        CHECK_INT(by_path.st_atim.tv_nsec, rows[i].nsec);
        CHECK_INT(by_fd.st_mtim.tv_sec, rows[i].mtime);
        CHECK_INT(by_at.st_mtim.tv_sec, rows[i].mtime);
        CHECK(S_ISREG(by_path.st_mode) && S_ISLNK(by_link.st_mode));
        CHECK(by_path.st_ino == by_fd.st_ino && by_path.st_dev == by_fd.st_dev && by_path.st_ino != 0);
        CHECK(by_link.st_ino != by_path.st_ino);
        CHECK_INT(by_path.st_nlink, 1);
        CHECK_INT(by_path.st_mode & 0777, 0600);
        CHECK_INT(by_path.st_uid, getuid());
    }
}

static void on_tmpfs(void) {
    struct statfs fs;
    /* 0x01021994 is the tmpfs magic number that statfs reports in f_type. */
    if (statfs("/dev/shm", &fs) != 0 || fs.f_type != 0x01021994) {
        check_put("time64: /dev/shm is not tmpfs here; the widest dates are not tried\n");
        return;
    }
    char path[64], link[64];
    /* The pid in the names keeps concurrent runs from sharing files. */
    snprintf(path, sizeof path, "/dev/shm/keel-time64-%d", (int)getpid());
    snprintf(link, sizeof link, "/dev/shm/keel-time64-link-%d", (int)getpid());
    int fd = open(path, O_CREAT | O_RDWR | O_TRUNC, 0600);
    CHECK(fd >= 0);
    CHECK_INT(symlink(path, link), 0);
    round_trips(path, link, fd, 1);
    close(fd);
    unlink(link);
    unlink(path);
}

static void file_times(void) {
    char path[256], link[256];
    check_temp_path(path, sizeof path, "time64-file");
    check_temp_path(link, sizeof link, "time64-link");
    int fd = open(path, O_CREAT | O_RDWR | O_TRUNC, 0600);
    CHECK(fd >= 0);
    /* A link left behind by an earlier run would make symlink fail with EEXIST. */
    unlink(link);
    CHECK_INT(symlink(path, link), 0);
    round_trips(path, link, fd, 0);
    /* on_tmpfs makes and removes its own pair of files under /dev/shm, leaving this pair as it is. */
    on_tmpfs();

    check_case("futimens, utimes, utime, futimesat past 2038");
    /* UTIME_OMIT leaves atime alone, so only mtime moves to 3000000000, past 2038. */
    struct timespec pair[2] = {{0, UTIME_OMIT}, {3000000000LL, 5}};
    CHECK_INT(futimens(fd, pair), 0);
    struct stat st;
    CHECK_INT(fstat(fd, &st), 0);
    CHECK_INT(st.st_mtim.tv_sec, 3000000000LL);
    struct timeval tv[2] = {{3000000001LL, 7}, {3000000002LL, 999999}};
    CHECK_INT(utimes(path, tv), 0);
    CHECK_INT(stat(path, &st), 0);
    CHECK_INT(st.st_atime, 3000000001LL);
    /* utimes takes microseconds, so 999999 reads back as 999999000 ns. */
    CHECK_INT(st.st_mtim.tv_nsec, 999999000);
    struct utimbuf ub = {3000000003LL, 3000000004LL};
    CHECK_INT(utime(path, &ub), 0);
    CHECK_INT(stat(path, &st), 0);
    CHECK(st.st_atime == 3000000003LL && st.st_mtime == 3000000004LL);
    /* A microsecond field of 1000000 is out of range, so futimesat refuses the pair with EINVAL. */
    tv[0].tv_usec = 1000000;
    errno = 0;
    CHECK_INT(futimesat(AT_FDCWD, path, tv), -1);
    CHECK_INT(errno, EINVAL);
    time_t before = time(0);
    /* A null buffer sets both times to now, which the check bounds between the two time() calls. */
    CHECK_INT(utime(path, 0), 0);
    CHECK_INT(stat(path, &st), 0);
    CHECK(st.st_mtime >= before && st.st_mtime <= time(0));
    size_t size = 12345;
    CHECK_INT(ftruncate(fd, (off_t)size), 0);
    CHECK_INT(fstat(fd, &st), 0);
    CHECK_INT(st.st_size, size);
    errno = 0;
    CHECK_INT(stat("/nonexistent-keel-path", &st), -1);
    CHECK_INT(errno, ENOENT);
    close(fd);
    unlink(link);
    unlink(path);
}

static void timeouts(void) {
    check_case("select leaves the time not slept in its timeout");
    int fds[2];
    CHECK_INT(pipe(fds), 0);
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fds[0], &readable);
    struct timeval tv = {0, 20000};
    /* With the pipe still empty, select runs out its full timeout and returns 0, and it writes the
       remaining time, zero, back into tv. */
    CHECK_INT(select(fds[0] + 1, &readable, 0, 0, &tv), 0);
    CHECK(tv.tv_sec == 0 && tv.tv_usec == 0);
    CHECK_INT(write(fds[1], "x", 1), 1);
    /* select cleared the set when it timed out, so the fd is added again. */
    FD_SET(fds[0], &readable);
    struct timeval long_wait = {4000000000LL, 0}; /* far past 2038 as a span */
    /* The pipe now holds a byte, so select returns at once, and the span of 4000000000 seconds
       comes back nearly whole. */
    CHECK_INT(select(fds[0] + 1, &readable, 0, 0, &long_wait), 1);
    CHECK(long_wait.tv_sec > 3999999990LL);
    /* A negative timeout is refused with EINVAL. */
    struct timeval negative = {-1, 0};
    errno = 0;
    CHECK_INT(select(0, 0, 0, 0, &negative), -1);
    CHECK_INT(errno, EINVAL);

    check_case("pselect and ppoll with 64-bit timeouts");
    struct timespec zero = {0, 0}, far = {4000000000LL, 0};
    FD_SET(fds[0], &readable);
    CHECK_INT(pselect(fds[0] + 1, &readable, 0, 0, &far, 0), 1);
    CHECK_INT(far.tv_sec, 4000000000LL); /* the caller's timeout is const */
    struct pollfd p = {fds[0], POLLIN, 0};
    /* The byte is still unread, so a zero timeout reports it ready; after the read, the same poll
       finds nothing. */
    CHECK_INT(ppoll(&p, 1, &zero, 0), 1);
    char c;
    CHECK_INT(read(fds[0], &c, 1), 1);
    CHECK_INT(ppoll(&p, 1, &zero, 0), 0);
    close(fds[0]);
    close(fds[1]);
}

/* The handler writes this counter and pause's loop rereads it, hence volatile sig_atomic_t. */
static volatile sig_atomic_t alarms;
static void on_alarm(int sig) {
    (void)sig;
    alarms++;
}

static void timers_and_usage(void) {
    check_case("an interval timer");
    signal(SIGALRM, on_alarm);
    struct itimerval every = {{0, 5000}, {0, 5000}}, old, now;
    CHECK_INT(setitimer(ITIMER_REAL, &every, &old), 0);
    CHECK_INT(getitimer(ITIMER_REAL, &now), 0);
    /* The kernel may round the 5000 µs interval up, so any value up to 10000 is accepted. */
    CHECK(now.it_interval.tv_sec == 0 && now.it_interval.tv_usec > 0 && now.it_interval.tv_usec <= 10000);
    while (alarms < 3) pause();
    struct itimerval off = {{0, 0}, {0, 0}};
    /* old returns the setting that was still running, so its interval is nonzero. */
    CHECK_INT(setitimer(ITIMER_REAL, &off, &old), 0);
    CHECK(old.it_interval.tv_usec > 0);
    /* A value of 3000000000 seconds is expected to fail with EOVERFLOW. */
    struct itimerval too_far = {{0, 0}, {3000000000LL, 0}};
    errno = 0;
    CHECK_INT(setitimer(ITIMER_REAL, &too_far, 0), -1);
    CHECK_INT(errno, EOVERFLOW);
    struct itimerval bad_usec = {{0, 0}, {0, 1000000}};
    errno = 0;
    CHECK_INT(setitimer(ITIMER_REAL, &bad_usec, 0), -1);
    CHECK_INT(errno, EINVAL);
    /* Neither refused setting armed the timer, so it still reads as off. */
    CHECK_INT(getitimer(ITIMER_REAL, &now), 0);
    CHECK(now.it_value.tv_sec == 0 && now.it_value.tv_usec == 0);

    check_case("select cut short by a signal keeps the time left");
    /* The 20 ms alarm interrupts a 5 s select, which should leave about 4.98 s, so 3 or 4 whole
       seconds. */
    struct itimerval once = {{0, 0}, {0, 20000}};
    struct timeval wait = {5, 0};
    CHECK_INT(setitimer(ITIMER_REAL, &once, 0), 0);
    errno = 0;
    CHECK_INT(select(0, 0, 0, 0, &wait), -1);
    CHECK_INT(errno, EINTR);
    int left = wait.tv_sec >= 3 && wait.tv_sec <= 4 && wait.tv_usec >= 0 && wait.tv_usec < 1000000;
    /* qemu-user does not write the time left back after EINTR; the real
       kernel of the test machine (which hands the init's boot id on) does. */
    if (getenv("KEEL_VM_BOOT_ID") != 0) CHECK(left);
    else CHECK(left || (wait.tv_sec == 5 && wait.tv_usec == 0));

    check_case("getrusage, wait4 and wait3 fill the 64-bit record");
    struct rusage ru;
    /* The 0x55 fill shows whether getrusage overwrote the record, including its last reserved
       word, which must read 0. */
    memset(&ru, 0x55, sizeof ru);
    CHECK_INT(getrusage(RUSAGE_SELF, &ru), 0);
    CHECK(ru.ru_utime.tv_sec >= 0 && ru.ru_utime.tv_sec < 1000 && ru.ru_utime.tv_usec >= 0 &&
          ru.ru_utime.tv_usec < 1000000);
    CHECK(ru.ru_stime.tv_usec >= 0 && ru.ru_stime.tv_usec < 1000000);
    CHECK(ru.ru_maxrss > 0 && ru.ru_minflt > 0);
    CHECK_INT(ru.keel_reserved[15], 0);
    for (int round = 0; round < 2; round++) {
        pid_t child = fork();
        if (child == 0) {
            /* The volatile counter keeps this busy loop from being dropped, so the child spends
               some user time before it exits with 7. */
            for (volatile unsigned i = 0; i < 3000000; i++) {
            }
            _exit(7);
        }
        int status = 0;
        memset(&ru, 0x55, sizeof ru);
        /* Round 0 reaps the child with wait4 and round 1 with wait3, and each must fill the same
           64-bit rusage record. */
        pid_t got = round == 0 ? wait4(child, &status, 0, &ru) : wait3(&status, 0, &ru);
        CHECK_INT(got, child);
        CHECK_INT(WEXITSTATUS(status), 7);
        CHECK(ru.ru_utime.tv_sec >= 0 && ru.ru_utime.tv_sec < 1000 && ru.ru_utime.tv_usec < 1000000);
        CHECK(ru.ru_maxrss > 0);
    }
}

int main(void) {
    layouts();
    clocks();
    file_times();
    timeouts();
    timers_and_usage();
    return check_done();
}
