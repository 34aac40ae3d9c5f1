/* The clock-related calls on a clock that may stand past 2038: time,
   clock_gettime and gettimeofday agree; a new file's times are now; a
   time in 2100 set with utimensat reads back; strftime shows both;
   nanosleep, a select timeout and an interval timer last as long as
   asked by the realtime clock; local time follows a TZ rule. With the
   argument "2040" (the kernel test tier's second machine, whose init sets
   its clock to 2040) the clock must also be past 2038. */
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include "check.h"

static long long realtime_ns(void) {
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

static volatile sig_atomic_t ticks;
static void on_alarm(int sig) {
    (void)sig;
    ticks++;
}

int main(int argc, char **argv) {
    int past_2038 = argc > 1 && strcmp(argv[1], "2040") == 0;

    check_case("the clocks");
    time_t now = time(0);
    struct timespec ts;
    struct timeval tv;
    CHECK_INT(clock_gettime(CLOCK_REALTIME, &ts), 0);
    CHECK_INT(gettimeofday(&tv, 0), 0);
    CHECK(ts.tv_sec >= now && ts.tv_sec - now <= 2 && tv.tv_sec >= now && tv.tv_sec - now <= 2);
    if (past_2038) CHECK(now >= 2208988800LL); /* 2040-01-01 */
    char text[64];
    struct tm tm;
    CHECK_PTR(gmtime_r(&now, &tm), &tm);
    CHECK_INT(timegm(&tm), now);
    CHECK(strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S %s", &tm) > 0);
    check_put("past_2038: now is ");
    check_put(text);
    check_put("\n");
    if (past_2038) CHECK(strncmp(text, "204", 3) == 0);

    check_case("a new file's times, and 2100 through utimensat");
    char path[256];
    check_temp_path(path, sizeof path, "past-2038-file");
    int fd = open(path, O_CREAT | O_RDWR | O_TRUNC, 0600);
    CHECK(fd >= 0);
    struct stat st;
    CHECK_INT(fstat(fd, &st), 0);
    CHECK(st.st_mtime >= now - 1 && st.st_mtime <= time(0) + 1);
    CHECK(st.st_ctime >= now - 1 && st.st_atime >= now - 1);
    struct timespec times[2] = {{4102444800LL, 250}, {4102444801LL, 500}}; /* 2100-01-01 */
    CHECK_INT(utimensat(AT_FDCWD, path, times, 0), 0);
    CHECK_INT(stat(path, &st), 0);
    CHECK_INT(st.st_atim.tv_sec, 4102444800LL);
    CHECK_INT(st.st_mtim.tv_sec, 4102444801LL);
    CHECK_INT(st.st_mtim.tv_nsec, 500);
    CHECK_PTR(gmtime_r(&st.st_mtime, &tm), &tm);
    CHECK_INT(strftime(text, sizeof text, "%a %F %T %s", &tm), 34);
    CHECK_STR(text, "Fri 2100-01-01 00:00:01 4102444801");
    close(fd);
    unlink(path);

    check_case("sleeps and timeouts on the realtime clock");
    long long start = realtime_ns();
    struct timespec nap = {0, 20000000};
    CHECK_INT(nanosleep(&nap, 0), 0);
    long long slept = realtime_ns() - start;
    CHECK(slept >= 19000000 && slept < 5000000000LL);
    start = realtime_ns();
    struct timeval wait = {0, 30000};
    CHECK_INT(select(0, 0, 0, 0, &wait), 0);
    slept = realtime_ns() - start;
    CHECK(slept >= 29000000 && slept < 5000000000LL);

    check_case("an interval timer");
    signal(SIGALRM, on_alarm);
    struct itimerval every = {{0, 10000}, {0, 10000}}, off = {{0, 0}, {0, 0}};
    start = realtime_ns();
    CHECK_INT(setitimer(ITIMER_REAL, &every, 0), 0);
    while (ticks < 3) pause();
    CHECK_INT(setitimer(ITIMER_REAL, &off, 0), 0);
    CHECK(realtime_ns() - start >= 29000000);

    check_case("local time by a TZ rule");
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    time_t summer = 4118076000LL; /* 2100-06-30T22:00:00Z */
    CHECK_PTR(localtime_r(&summer, &tm), &tm);
    CHECK_INT(strftime(text, sizeof text, "%F %T %Z %z", &tm), 30);
    CHECK_STR(text, "2100-07-01 00:00:00 CEST +0200");
    CHECK_PTR(localtime_r(&now, &tm), &tm);
    CHECK(tm.tm_gmtoff == 3600 || tm.tm_gmtoff == 7200);
    return check_done();
}
