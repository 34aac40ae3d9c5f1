// Terminals: attributes and line control (termios), the foreground
// process group, getpass, and the pseudo-terminal multiplexer. struct
// termios is the kernel's own record, so the attribute calls are the
// kernel's requests with nothing translated.

#include <errno.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "format/format_output.h"
#include "string/string_routines.h"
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

int tcgetattr(int fd, struct termios *attributes) {
    return kernel::ioctl(fd, TCGETS, attributes);
}

int tcsetattr(int fd, int when, const struct termios *attributes) {
    static_assert(TCSETS + TCSANOW == TCSETS && TCSETS + TCSADRAIN == TCSETSW &&
                  TCSETS + TCSAFLUSH == TCSETSF);
    if (when < TCSANOW || when > TCSAFLUSH) {
        errno = EINVAL;
        return -1;
    }
    return kernel::ioctl(fd, TCSETS + static_cast<unsigned>(when), attributes);
}

void cfmakeraw(struct termios *t) {
    t->c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                         ICRNL | IXON);
    t->c_oflag &= ~static_cast<tcflag_t>(OPOST);
    t->c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    t->c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    t->c_cflag |= CS8;
    t->c_cc[VMIN] = 1;
    t->c_cc[VTIME] = 0;
}

namespace {
// A speed code is B0..B38400 or one of the CBAUDEX codes B57600..B4000000.
bool speed_valid(speed_t speed) {
    return (speed & ~static_cast<speed_t>(CBAUD)) == 0 &&
           ((speed & CBAUDEX) == 0 || (speed & ~static_cast<speed_t>(CBAUDEX)) != 0);
}
}  // namespace

speed_t cfgetospeed(const struct termios *t) { return t->c_cflag & CBAUD; }

speed_t cfgetispeed(const struct termios *t) {
    speed_t input = (t->c_cflag & CIBAUD) >> IBSHIFT;
    return input != 0 ? input : keel::cfgetospeed(t);
}

int cfsetospeed(struct termios *t, speed_t speed) {
    if (!speed_valid(speed)) {
        errno = EINVAL;
        return -1;
    }
    t->c_cflag = (t->c_cflag & ~static_cast<tcflag_t>(CBAUD)) | speed;
    return 0;
}

int cfsetispeed(struct termios *t, speed_t speed) {
    if (!speed_valid(speed)) {
        errno = EINVAL;
        return -1;
    }
    t->c_cflag = (t->c_cflag & ~static_cast<tcflag_t>(CIBAUD)) | (speed << IBSHIFT);
    return 0;
}

int cfsetspeed(struct termios *t, speed_t speed) {
    if (keel::cfsetospeed(t, speed) != 0) return -1;
    return keel::cfsetispeed(t, speed);
}

int tcflush(int fd, int queue) { return kernel::ioctl(fd, TCFLSH, queue); }

// TCSBRK with a non-zero argument sends no break: it only waits for the
// output to drain.
int tcdrain(int fd) { return kernel::ioctl(fd, TCSBRK, 1); }

int tcsendbreak(int fd, int) { return kernel::ioctl(fd, TCSBRK, 0); }

int tcflow(int fd, int action) { return kernel::ioctl(fd, TCXONC, action); }

pid_t tcgetpgrp(int fd) {
    pid_t group;
    return kernel::ioctl(fd, TIOCGPGRP, &group) == 0 ? group : -1;
}

int tcsetpgrp(int fd, pid_t group) { return kernel::ioctl(fd, TIOCSPGRP, &group); }

pid_t tcgetsid(int fd) {
    pid_t session;
    return kernel::ioctl(fd, TIOCGSID, &session) == 0 ? session : -1;
}

namespace {
constexpr size_t password_room = 128;
constinit char password_buffer[password_room + 1] = {};
}  // namespace

char *getpass(const char *prompt) {
    // The terminal itself, so that a redirected standard input or output
    // neither supplies the password nor receives the prompt; without one,
    // standard input and standard error stand in.
    int tty = keel::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    int in = tty >= 0 ? tty : 0;
    int out = tty >= 0 ? tty : 2;
    struct termios saved;
    bool restore = keel::tcgetattr(in, &saved) == 0;
    if (restore) {
        struct termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHOE | ECHOK | ECHONL);
        quiet.c_lflag |= ICANON;
        keel::tcsetattr(in, TCSAFLUSH, &quiet);
    }
    kernel::write(out, prompt, keel::strlen(prompt));
    // One byte at a time, so nothing after the line is taken from the
    // terminal; the part of a long line beyond the buffer is dropped.
    size_t length = 0;
    char c;
    ssize_t got;
    while ((got = kernel::read(in, &c, 1)) == 1 && c != '\n') {
        if (length < password_room) password_buffer[length++] = c;
    }
    password_buffer[length] = 0;
    if (restore) {
        keel::tcsetattr(in, TCSAFLUSH, &saved);
        kernel::write(out, "\n", 1);  // the newline that was not echoed
    }
    if (tty >= 0) kernel::close(tty);
    // A read error before anything came: no password. End of input gives
    // what was read, possibly nothing.
    if (got < 0 && length == 0) return nullptr;
    return password_buffer;
}

}  // namespace keel

KEEL_EXPORT(isatty)
KEEL_EXPORT(ptsname)
KEEL_EXPORT(unlockpt)
KEEL_EXPORT(getpt)
KEEL_EXPORT(posix_openpt)
KEEL_EXPORT(tcgetattr)
KEEL_EXPORT(tcsetattr)
KEEL_EXPORT(cfmakeraw)
KEEL_EXPORT(cfgetospeed)
KEEL_EXPORT(cfgetispeed)
KEEL_EXPORT(cfsetospeed)
KEEL_EXPORT(cfsetispeed)
KEEL_EXPORT(cfsetspeed)
KEEL_EXPORT(tcflush)
KEEL_EXPORT(tcdrain)
KEEL_EXPORT(tcsendbreak)
KEEL_EXPORT(tcflow)
KEEL_EXPORT(tcgetpgrp)
KEEL_EXPORT(tcsetpgrp)
KEEL_EXPORT(tcgetsid)
KEEL_EXPORT(getpass)
