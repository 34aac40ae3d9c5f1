// Terminals and the pseudo-terminal multiplexer.

#include <errno.h>
#include <fcntl.h>
#include <sys/ioctl.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "services/terminals.h"
#include "syscalls/wrappers.h"

namespace keel {

// Asking for the foreground process group only works on a terminal. The
// answer must not disturb errno: stream creation asks about every
// descriptor it wraps.
int isatty(int fd) {
    int saved = errno;
    int group;
    int r = kernel::ioctl(fd, TIOCGPGRP, &group);
    errno = saved;
    return r == 0 ? 1 : 0;
}

// Overwritten by every successful ptsname.
constinit char ptsname_buffer[32] = {};

char *ptsname(int fd) {
    unsigned number;
    if (kernel::ioctl(fd, TIOCGPTN, &number) != 0) return nullptr;
    static constexpr char prefix[] = "/dev/pts/";
    char *p = ptsname_buffer;
    for (const char *q = prefix; *q != 0; ++q) *p++ = *q;
    char digits[10];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number != 0);
    while (n != 0) *p++ = digits[--n];
    *p = 0;
    return ptsname_buffer;
}
static_assert(sizeof "/dev/pts/" - 1 + 10 < sizeof ptsname_buffer);

int unlockpt(int fd) {
    int locked = 0;
    return kernel::ioctl(fd, TIOCSPTLCK, &locked);
}

int getpt() { return keel::open("/dev/ptmx", O_RDWR | O_NOCTTY); }

int posix_openpt(int flags) { return keel::open("/dev/ptmx", flags); }

}  // namespace keel

KEEL_EXPORT(isatty)
KEEL_EXPORT(ptsname)
KEEL_EXPORT(unlockpt)
KEEL_EXPORT(getpt)
KEEL_EXPORT(posix_openpt)
