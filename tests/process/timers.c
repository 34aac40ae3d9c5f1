/* alarm's rounding, sleep's remaining seconds, usleep sleeping on through
   signals. Timings are short and every check that depends on the machine
   being quick is skipped (and said so) when it was not. */
#include <errno.h>
#include <signal.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include "check.h"

static volatile int alarms;
static void count_alarm(int s) {
    (void)s;
    alarms++;
}

static long long now_us(void) {
    struct timeval tv;
    gettimeofday(&tv, NULL);
    return (long long)tv.tv_sec * 1000000 + tv.tv_usec;
}

static void skipped(const char *what) {
    check_put("skipped (machine too slow): ");
    check_put(what);
    check_put("\n");
}

/* SIGALRM to count_alarm without SA_RESTART, so sleeps are interrupted. */
static void catch_alarm(void) {
    struct sigaction a;
    a.sa_handler = count_alarm;
    a.sa_flags = 0;
    a.sa_restorer = 0;
    sigemptyset(&a.sa_mask);
    sigaction(SIGALRM, &a, NULL);
}

static void set_timer(long first_us, long every_us) {
    struct itimerval t = {{0, every_us}, {0, first_us}};
    setitimer(ITIMER_REAL, &t, NULL);
}

int main(void) {
    long long start;
    unsigned left;
    catch_alarm();

    check_case("alarm with none pending");
    CHECK_UINT(alarm(0), 0);

    check_case("alarm rounds the time left up");
    start = now_us();
    CHECK_UINT(alarm(5), 0);
    usleep(200000);
    left = alarm(0);
    if (now_us() - start < 900000)
        CHECK_UINT(left, 5); /* 4.8 s left */
    else
        skipped("alarm 4.8 s");
    CHECK_UINT(alarm(0), 0); /* cancelled */

    check_case("alarm beyond the kernel's signed seconds");
    start = now_us();
    CHECK_UINT(alarm(3), 0);
    left = alarm(0xffffffffu);
    if (now_us() - start < 900000)
        CHECK_UINT(left, 3);
    else
        skipped("alarm 3 s");
    /* The long alarm was set (at the longest the kernel takes) and
       replaced the 3-second one. */
    CHECK_UINT(alarm(0), 0x7fffffff);
    CHECK_UINT(alarm(0), 0);

    check_case("alarm delivers SIGALRM");
    alarms = 0;
    alarm(1);
    errno = 0;
    CHECK_INT(pause(), -1);
    CHECK_INT(errno, EINTR);
    CHECK_INT(alarms, 1);

    check_case("sleep(0)");
    start = now_us();
    CHECK_UINT(sleep(0), 0);
    CHECK(now_us() - start < 500000);

    check_case("sleep interrupted: whole seconds left, fraction dropped");
    alarms = 0;
    set_timer(200000, 0);
    start = now_us();
    left = sleep(5);
    if (now_us() - start < 900000)
        CHECK_UINT(left, 4); /* about 4.8 s left */
    else
        skipped("sleep 5 s interrupted");
    CHECK_INT(alarms, 1);

    check_case("sleep beyond the kernel's signed seconds");
    /* Sleeps (in turns) instead of being refused; interrupted during the
       first turn of 0x7fffffff seconds, it counts the 6 seconds of the
       turn not yet begun as well. */
    alarms = 0;
    set_timer(200000, 0);
    start = now_us();
    left = sleep(0x80000005u);
    if (now_us() - start < 900000)
        CHECK_UINT(left, 0x80000004u); /* 0x7ffffffe and a fraction, plus 6 */
    else
        skipped("long sleep interrupted");
    CHECK(now_us() - start >= 150000);
    CHECK_INT(alarms, 1);

    check_case("usleep sleeps on through signals");
    alarms = 0;
    set_timer(100000, 100000);
    start = now_us();
    CHECK_INT(usleep(1100000), 0);
    CHECK(now_us() - start >= 1100000);
    set_timer(0, 0);
    CHECK(alarms >= 1);
    CHECK_INT(usleep(0), 0);
    return check_done();
}
