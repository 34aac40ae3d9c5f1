// alarm, sleep and usleep over the real-time timer and nanosleep. Their
// values are unsigned 32-bit counts, so the kernel's 32-bit calls serve.

#include <errno.h>
#include <sys/time.h>
#include <time.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "process/signals.h"

namespace keel {

namespace {
constexpr int timer_real = 0;
// The kernel takes seconds as a signed word; a longer alarm would be
// refused and leave the previous one running, a longer sleep would not
// sleep.
constexpr unsigned longest_alarm = 0x7fffffff;
}  // namespace

unsigned alarm(unsigned seconds) {
    kernel::itimerval32 request = {{0, 0}, {0, 0}};
    kernel::itimerval32 previous = {{0, 0}, {0, 0}};
    request.it_value.tv_sec = static_cast<int32_t>(seconds > longest_alarm ? longest_alarm : seconds);
    kernel::setitimer(timer_real, &request, &previous);
    // Time left is rounded up, so a pending alarm never reads as 0.
    unsigned left = static_cast<unsigned>(previous.it_value.tv_sec);
    if (previous.it_value.tv_usec != 0) ++left;
    return left;
}

unsigned sleep(unsigned seconds) {
    // The kernel refuses more seconds than a signed word holds; a longer
    // request sleeps in turns of the longest it takes rather than not at
    // all.
    unsigned rest = seconds;
    do {
        const unsigned turn = rest > longest_alarm ? longest_alarm : rest;
        rest -= turn;
        kernel::timespec32 time = {static_cast<int32_t>(turn), 0};
        if (kernel::nanosleep(&time, &time) != 0) {
            // Interrupted: the whole seconds still to go (the fraction
            // dropped), with the turns not yet begun.
            if (errno == EINTR) return static_cast<unsigned>(time.tv_sec) + rest;
            return ~0U;
        }
    } while (rest != 0);
    return 0;
}

int usleep(useconds_t microseconds) {
    kernel::timespec32 time = {static_cast<int32_t>(microseconds / 1000000),
                               static_cast<int32_t>((microseconds % 1000000) * 1000)};
    // A signal does not cut the sleep short: go on with the time left.
    for (;;) {
        if (kernel::nanosleep(&time, &time) == 0) return 0;
        if (errno != EINTR) return -1;
    }
}

}  // namespace keel

KEEL_EXPORT(alarm)
KEEL_EXPORT(sleep)
KEEL_EXPORT(usleep)
