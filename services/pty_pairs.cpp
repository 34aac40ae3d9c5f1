// openpty, forkpty and login_tty: a pseudo-terminal pair from /dev/ptmx,
// and a process that takes the slave side as its controlling terminal and
// standard streams.

#include <errno.h>
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "format/format_output.h"
#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "services/terminals.h"
#include "syscalls/wrappers.h"

namespace keel {

int openpty(int *master, int *slave, char *name, const struct termios *attributes,
            const struct winsize *size) {
    int m = keel::open("/dev/ptmx", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m < 0) return -1;
    unsigned number;
    char path[32];
    int s = -1;
    if (keel::unlockpt(m) == 0 && kernel::ioctl(m, TIOCGPTN, &number) == 0) {
        keel::snprintf(path, sizeof path, "/dev/pts/%u", number);
        s = keel::open(path, O_RDWR | O_NOCTTY);
    }
    if (s >= 0 && ((attributes != nullptr && kernel::ioctl(s, TCSETS, attributes) != 0) ||
                   (size != nullptr && kernel::ioctl(s, TIOCSWINSZ, size) != 0))) {
        kernel::close(s);
        s = -1;
    }
    if (s < 0) {
        int error = errno;
        kernel::close(m);
        errno = error;
        return -1;
    }
    // The master is the caller's to pass on or not: close-on-exec was only
    // for the window before it was handed over.
    kernel::fcntl64(m, F_SETFD, 0);
    if (name != nullptr) keel::snprintf(name, sizeof path, "%s", path);
    *master = m;
    *slave = s;
    return 0;
}

int login_tty(int fd) {
    kernel::setsid();
    if (kernel::ioctl(fd, TIOCSCTTY, 0) != 0) return -1;
    for (int standard = 0; standard < 3; ++standard)
        if (kernel::dup2(fd, standard) < 0) return -1;
    if (fd > 2) kernel::close(fd);
    return 0;
}

pid_t forkpty(int *master, char *name, const struct termios *attributes,
              const struct winsize *size) {
    int m, s;
    if (keel::openpty(&m, &s, name, attributes, size) != 0) return -1;
    pid_t child = kernel::fork();
    if (child == 0) {
        kernel::close(m);
        if (keel::login_tty(s) != 0) kernel::exit(1);
        return 0;
    }
    kernel::close(s);
    if (child < 0) {
        int error = errno;
        kernel::close(m);
        errno = error;
        return -1;
    }
    *master = m;
    return child;
}

}  // namespace keel

KEEL_EXPORT(openpty)
KEEL_EXPORT(login_tty)
KEEL_EXPORT(forkpty)
