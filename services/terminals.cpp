// Terminals and the pseudo-terminal multiplexer.

#include <errno.h>
#include <fcntl.h>
#include <sys/ioctl.h>

#include "format/format_output.h"
#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "services/terminals.h"
#include "syscalls/wrappers.h"

namespace keel {

// Asking for the foreground process group only works on a terminal. But
// Linux answers it only for the caller's controlling terminal (and for a
// pseudo-terminal master): any other terminal, such as a serial port a
// daemon opened or a pty slave opened with O_NOCTTY, gives ENOTTY, so a
// terminal-attributes request (TCGETS) settles those. The answer must not
// disturb errno: stream creation asks about every descriptor it wraps.
int isatty(int fd) {
    int saved = errno;
    int group;
    int r = kernel::ioctl(fd, TIOCGPGRP, &group);
    if (r != 0) {
        unsigned char attributes[64];  // the kernel's termios is 36 bytes
        r = kernel::ioctl(fd, TCGETS, attributes);
    }
    errno = saved;
    return r == 0 ? 1 : 0;
}

// Overwritten by every successful ptsname.
constinit char ptsname_buffer[32] = {};

char *ptsname(int fd) {
    unsigned number;
    if (kernel::ioctl(fd, TIOCGPTN, &number) != 0) return nullptr;
    keel::snprintf(ptsname_buffer, sizeof ptsname_buffer, "/dev/pts/%u", number);
    return ptsname_buffer;
}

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
