/* The clock-related calls on a clock that may stand past 2038: time,
   clock_gettime and gettimeofday agree; a new file's times are now; a
   time in 2100 set with utimensat reads back; strftime shows both;
   nanosleep, a select timeout and an interval timer last as long as
   asked by the realtime clock; local time follows a TZ rule, and
   Europe/Berlin's zoneinfo file (by TZ's name for it and as
   /etc/localtime) for those instants and the changes of 2040. With the
   argument "2040" (the kernel test tier's second machine, whose init sets
   its clock to 2040 and whose tree holds that file in both places) the
   clock must also be past 2038 and the file must be there; elsewhere the
   zoneinfo case runs when the machine has the file. */
#include <errno.h>
#include <stdio.h>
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

/* The local time of t as "YYYY-MM-DD HH:MM:SS NAME +hhmm dst=F". */
static const char *local_text(time_t t) {
    static char text[64];
    struct tm tm;
    text[0] = 0;
    if (localtime_r(&t, &tm) == NULL) return "localtime failed";
    size_t n = strftime(text, sizeof text, "%F %T %Z %z", &tm);
    snprintf(text + n, sizeof text - n, " dst=%d", tm.tm_isdst);
    return text;
}

/* Europe/Berlin's zoneinfo file as the local zone: the clock's now (past
   2038 on the second machine), the two changes of 2040 to the second, a
   2100 instant of the footer rule, mktime back and tzset's variables. */
static void berlin(time_t now, int past_2038) {
    static const struct {
        time_t t;
        const char *local;
    } cases[] = {
        {2216249999LL, "2040-03-25 01:59:59 CET +0100 dst=0"},  /* spring forward */
        {2216250000LL, "2040-03-25 03:00:00 CEST +0200 dst=1"},
        {2224749600LL, "2040-07-01 12:00:00 CEST +0200 dst=1"},
        {2234998799LL, "2040-10-28 02:59:59 CEST +0200 dst=1"}, /* fall back */
        {2234998800LL, "2040-10-28 02:00:00 CET +0100 dst=0"},
        {4102444801LL, "2100-01-01 01:00:01 CET +0100 dst=0"},
        {4118076000LL, "2100-07-01 00:00:00 CEST +0200 dst=1"},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++)
        CHECK_STR(local_text(cases[i].t), cases[i].local);
    struct tm tm;
    CHECK_PTR(localtime_r(&now, &tm), &tm);
    /* The second machine's clock starts at 2040-02-29T12:00:00Z: winter. */
    if (past_2038) CHECK(tm.tm_gmtoff == 3600 && tm.tm_isdst == 0 && strcmp(tm.tm_zone, "CET") == 0);
    struct tm noon = {.tm_year = 140, .tm_mon = 6, .tm_mday = 1, .tm_hour = 12, .tm_isdst = -1};
    CHECK_INT(mktime(&noon), 2224749600LL);
    CHECK_INT(noon.tm_isdst, 1);
    tzset();
    CHECK_STR(tzname[0], "CET");
    CHECK_STR(tzname[1], "CEST");
    CHECK_INT(timezone, -3600);
    CHECK_INT(daylight, 1);
}

static volatile sig_atomic_t ticks;
static void on_alarm(int sig) {
    (void)sig;
    ticks++;
}

int main(int argc, char **argv) {
    int past_2038 = argc > 1 && strcmp(argv[1], "2040") == 0;
    /* strftime's %s reads a record as local time (as mktime does): UTC
       until the zone cases, whatever /etc/localtime holds. */
    setenv("TZ", "UTC0", 1);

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

    if (past_2038 || access("/usr/share/zoneinfo/Europe/Berlin", R_OK) == 0) {
        check_case("local time by Europe/Berlin's zoneinfo file, named by TZ");
        setenv("TZ", "Europe/Berlin", 1);
        berlin(now, past_2038);
    }
    if (past_2038) {
        check_case("local time by /etc/localtime, TZ unset");
        unsetenv("TZ");
        berlin(now, past_2038);
    }
    return check_done();
}
