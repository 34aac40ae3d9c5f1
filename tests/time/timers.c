/* Per-process timers and timer descriptors with 64-bit settings: a timer's
   signal caught by a handler while sigsuspend waits, the overrun count of
   a signal held blocked, expirations read from a timer descriptor, and
   settings past 2^31 seconds read back with the right time left. */
#include <errno.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include "check.h"

/* Written only by on_timer; volatile sig_atomic_t so the handler's writes are seen by the
   sigsuspend loops, which rely on caught_count being reset to 0 before each wait. */
static volatile sig_atomic_t caught_signal, caught_count;

/* Keeps the number of the signal that arrived and counts deliveries, so signal_delivery can check
   both what came and whether anything came. */
static void on_timer(int signal) {
    caught_signal = signal;
    caught_count = caught_count + 1;
}

/* Whole milliseconds on CLOCK_MONOTONIC since the given instant; the nanosecond part may go
   negative, e.g. from 1 s + 900 ms to 2 s + 100 ms gives 1000 + (-800) = 200. */
static long long elapsed_ms(const struct timespec *since) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - since->tv_sec) * 1000 + (now.tv_nsec - since->tv_nsec) / 1000000;
}

/* The sigevent is zeroed first so every field not set here, such as sigev_notify_thread_id, starts
   at zero. */
static struct sigevent notify(int how, int signal, int value) {
    struct sigevent event;
    memset(&event, 0, sizeof event);
    event.sigev_notify = how;
    event.sigev_signo = signal;
    event.sigev_value.sival_int = value;
    return event;
}

static void signal_delivery(void) {
    check_case("a timer's signal reaches its handler during sigsuspend");
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = on_timer;
    /* The handler is in place before the timer exists, so no expiry can reach the default action
       of SIGRTMIN, which ends the process. */
    CHECK_INT(sigaction(SIGRTMIN, &action, 0), 0);
    sigset_t blocked, before;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGRTMIN);
    /* Blocked from here on so an expiry stays pending until sigsuspend; before keeps the caller's
       mask for building the wait mask and for restoring at the end. */
    CHECK_INT(sigprocmask(SIG_BLOCK, &blocked, &before), 0);
    struct sigevent event = notify(SIGEV_SIGNAL, SIGRTMIN, 7);
    timer_t timer;
    CHECK_INT(timer_create(CLOCK_MONOTONIC, &event, &timer), 0);
    /* A zero interval makes this a one-shot timer, first expiring after 5 ms. */
    struct itimerspec once = {{0, 0}, {0, 5000000}};
    CHECK_INT(timer_settime(timer, 0, &once, 0), 0);
    /* The wait mask is the caller's mask without SIGRTMIN, so the handler can only run inside
       sigsuspend; the loop rechecks caught_count because sigsuspend also returns for any other
       handled signal. */
    sigset_t waiting = before;
    sigdelset(&waiting, SIGRTMIN);
    while (caught_count == 0) sigsuspend(&waiting);
    CHECK_INT(caught_signal, SIGRTMIN);
    struct itimerspec left;
    CHECK_INT(timer_gettime(timer, &left), 0); /* a one-shot timer is spent */
    CHECK(left.it_value.tv_sec == 0 && left.it_value.tv_nsec == 0);

    check_case("expirations while the signal is pending count as overruns");
    /* Both the first expiry and the period are 1 ms. */
    struct itimerspec fast = {{0, 1000000}, {0, 1000000}};
    /* Reset so that the check after the sleep proves nothing was delivered while the signal stayed
       blocked. */
    caught_count = 0;
    struct timespec start;
    clock_gettime(CLOCK_MONOTONIC, &start);
    CHECK_INT(timer_settime(timer, 0, &fast, 0), 0);
    struct timespec pause_for = {0, 60000000}; /* about 60 expirations */
    /* With SIGRTMIN blocked the expirations fall on the one pending signal instead of running the
       handler, so caught_count must still be 0. */
    CHECK_INT(nanosleep(&pause_for, 0), 0);
    CHECK_INT(caught_count, 0);
    while (caught_count == 0) sigsuspend(&waiting);
    /* Read right after the delivery, this is the count of expirations that came while that signal
       was pending. */
    int overruns = timer_getoverrun(timer);
    /* The time armed bounds the overruns: a 1 ms timer expires at most once per millisecond, hence
       the limit of armed_ms + 1 below. */
    long long armed_ms = elapsed_ms(&start);
    struct itimerspec stop = {{0, 0}, {0, 0}}, old;
    /* Disarming with old returns the setting that was running: the 1 ms interval and a time to the
       next expiry within (0, 1 ms]. */
    CHECK_INT(timer_settime(timer, 0, &stop, &old), 0);
    CHECK(old.it_interval.tv_sec == 0 && old.it_interval.tv_nsec == 1000000);
    CHECK(old.it_value.tv_nsec > 0 && old.it_value.tv_nsec <= 1000000);
    CHECK(overruns >= 0 && overruns <= armed_ms + 1);
    /* qemu-user takes each signal from the kernel as it comes and queues
       it itself, so only a real kernel sees the overruns. */
    if (getenv("KEEL_VM_BOOT_ID") != 0) CHECK(overruns >= 10);
    /* The caller's mask comes back before the delete, so a SIGRTMIN still pending, if any, is
       handled by on_timer here. */
    CHECK_INT(sigprocmask(SIG_SETMASK, &before, 0), 0);
    CHECK_INT(timer_delete(timer), 0);
    errno = 0;
    /* A deleted timer id is expected to be refused with EINVAL. */
    CHECK_INT(timer_gettime(timer, &left), -1);
    CHECK_INT(errno, EINVAL);
}

static void settings_past_2038(void) {
    check_case("a timer's setting past 2^31 seconds reads back");
    /* With SIGEV_NONE an expiry sends nothing, so the timer is only observed through
       timer_gettime. */
    struct sigevent quiet = notify(SIGEV_NONE, 0, 0);
    timer_t timer;
    CHECK_INT(timer_create(CLOCK_REALTIME, &quiet, &timer), 0);
    /* Both second counts are above 2^31 and would not fit a 32-bit time_t; the odd nanosecond
       values check that those fields come back as well. */
    struct itimerspec far = {{3000000000LL, 5}, {3000000000LL, 250}}, got;
    CHECK_INT(timer_settime(timer, 0, &far, 0), 0);
    CHECK_INT(timer_gettime(timer, &got), 0);
    CHECK_INT(got.it_interval.tv_sec, 3000000000LL);
    CHECK_INT(got.it_interval.tv_nsec, 5);
    /* it_value counts down from the setting, so up to 2 seconds lost between the settime and the
       gettime is allowed. */
    CHECK(got.it_value.tv_sec >= 2999999998LL && got.it_value.tv_sec <= 3000000000LL);
    CHECK_INT(timer_delete(timer), 0);

    check_case("a timer descriptor armed for a date in 2040");
    /* TFD_NONBLOCK makes the read below fail at once with EAGAIN instead of waiting for the 2040
       expiry. */
    int fd = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    CHECK(fd >= 0);
    struct timespec now;
    CHECK_INT(clock_gettime(CLOCK_REALTIME, &now), 0);
    const time_t in_2040 = 2209032000LL; /* 2040-01-01T00:00:00Z */
    struct itimerspec until = {{0, 0}, {in_2040, 0}}, before;
    /* TFD_TIMER_ABSTIME makes it_value an absolute CLOCK_REALTIME instant; before receives the
       previous setting, which is all zero for a new descriptor. */
    CHECK_INT(timerfd_settime(fd, TFD_TIMER_ABSTIME, &until, &before), 0);
    CHECK(before.it_value.tv_sec == 0 && before.it_value.tv_nsec == 0);
    CHECK_INT(timerfd_gettime(fd, &got), 0);
    /* timerfd_gettime reports the time left, not the date, so the seconds should be in_2040 - now,
       less up to 2 seconds for the time spent since now was read. */
    long long expected = in_2040 - now.tv_sec;
    CHECK(got.it_value.tv_sec <= expected && got.it_value.tv_sec >= expected - 2);
    CHECK(got.it_value.tv_nsec >= 0 && got.it_value.tv_nsec < 1000000000);
    unsigned long long count;
    errno = 0;
    CHECK_INT(read(fd, &count, sizeof count), -1); /* not yet */
    CHECK_INT(errno, EAGAIN);
    /* tv_nsec must stay below 1000000000, so exactly 1000000000 is refused with EINVAL. */
    struct itimerspec bad = {{0, 0}, {1, 1000000000}};
    errno = 0;
    CHECK_INT(timerfd_settime(fd, 0, &bad, 0), -1);
    CHECK_INT(errno, EINVAL);
    close(fd);
}

static void descriptor_expirations(void) {
    check_case("a timer descriptor counts its expirations");
    /* Without TFD_NONBLOCK, so the second read waits for an expiry. */
    int fd = timerfd_create(CLOCK_MONOTONIC, 0);
    CHECK(fd >= 0);
    struct itimerspec every = {{0, 2000000}, {0, 2000000}};
    struct timespec start;
    clock_gettime(CLOCK_MONOTONIC, &start);
    CHECK_INT(timerfd_settime(fd, 0, &every, 0), 0);
    struct timespec pause_for = {0, 30000000};
    CHECK_INT(nanosleep(&pause_for, 0), 0);
    unsigned long long count = 0;
    /* A read returns the 8-byte number of expirations since arming or the last read; after 30 ms
       at 2 ms apart about 15 are due, checked loosely against the elapsed time. */
    CHECK_INT(read(fd, &count, sizeof count), 8);
    CHECK(count >= 5 && (long long)count <= elapsed_ms(&start) / 2 + 1);
    CHECK_INT(read(fd, &count, sizeof count), 8); /* blocks for the next one */
    CHECK(count >= 1);
    close(fd);
}

static void refusals_and_slices(void) {
    check_case("SIGEV_THREAD is refused, a bad notification too");
    /* notify leaves sigev_notify_function and the thread attributes zero; this SIGEV_THREAD
       request is expected to fail with EINVAL. */
    struct sigevent threaded = notify(SIGEV_THREAD, 0, 0);
    timer_t timer;
    errno = 0;
    CHECK_INT(timer_create(CLOCK_MONOTONIC, &threaded, &timer), -1);
    CHECK_INT(errno, EINVAL);
    /* 99 is no notification kind, so timer_create is expected to refuse it. */
    struct sigevent odd = notify(99, SIGUSR1, 0);
    errno = 0;
    CHECK_INT(timer_create(CLOCK_MONOTONIC, &odd, &timer), -1);
    CHECK_INT(errno, EINVAL);
    struct sigevent own_thread = notify(SIGEV_THREAD_ID, SIGUSR1, 0);
    /* The process id is also the thread id of the main thread, so the signal is aimed at this
       thread. */
    own_thread.sigev_notify_thread_id = getpid();
    CHECK_INT(timer_create(CLOCK_MONOTONIC, &own_thread, &timer), 0);
    CHECK_INT(timer_delete(timer), 0);
    CHECK_INT(timer_create(CLOCK_MONOTONIC, 0, &timer), 0); /* SIGALRM by default */
    CHECK_INT(timer_delete(timer), 0);

    check_case("the round-robin slice");
    /* Filled with -1 so a call that returned 0 without writing would fail the range check below. */
    struct timespec slice = {-1, -1};
    CHECK_INT(sched_rr_get_interval(0, &slice), 0);
    CHECK(slice.tv_sec >= 0 && slice.tv_nsec >= 0 && slice.tv_nsec < 1000000000);
    errno = 0;
    /* A negative pid is refused with EINVAL. */
    CHECK_INT(sched_rr_get_interval(-1, &slice), -1);
    CHECK_INT(errno, EINVAL);
}

int main(void) {
    signal_delivery();
    settings_past_2038();
    descriptor_expirations();
    refusals_and_slices();
    return check_done();
}
