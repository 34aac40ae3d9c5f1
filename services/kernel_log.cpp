// The system-log interface: every message becomes one record written
// straight into the kernel's log device, or onto descriptor 2 when the
// device cannot be opened. No daemon, no socket, no heap.

#include <fcntl.h>
#include <stdarg.h>
#include <syslog.h>

#include "format/format_output.h"
#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "stdio/stream.h"
#include "string/string_routines.h"
#include "syscalls/wrappers.h"

namespace keel {

// The longest record Linux's /dev/kmsg takes in one write (its 1024-byte
// line less a 32-byte prefix allowance): it refuses a longer write whole
// with EINVAL, which would lose the message, so longer ones are cut here.
constexpr int SYSLOG_RECORD_SIZE = 992;
constexpr int SYSLOG_IDENTITY_SIZE = 32;
static_assert(LOG_PID == 0x01 && LOG_PERROR == 0x20);

constinit static int syslog_descriptor = -1;
constinit static int syslog_options = 0;
constinit static char syslog_identity[SYSLOG_IDENTITY_SIZE] = {};
// Whether the identity and options come from an openlog since the last
// closelog; without one a message carries neither.
constinit static bool syslog_identity_chosen = false;

namespace {
// Opens the device if it is not open yet; true when it is open afterwards.
// The descriptor is not handed on to programs started with exec.
bool syslog_open_device() {
    if (syslog_descriptor != -1) return true;
    int fd = keel::open("/dev/kmsg", O_WRONLY);
    if (fd == -1) return false;
    kernel::fcntl64(fd, F_SETFD, FD_CLOEXEC);
    syslog_descriptor = fd;
    return true;
}

void syslog_record_identity(const char *ident, int option) {
    syslog_options = option;
    // Cut to 31 characters; the last byte is never written and stays NUL.
    keel::strncpy(syslog_identity, ident ? ident : "", SYSLOG_IDENTITY_SIZE - 1);
}
}  // namespace

void openlog(const char *ident, int option, int /*facility*/) {
    // The identity and options are kept even when the device cannot be
    // opened: the records then go to descriptor 2, and they must still say
    // who wrote them and honour LOG_PERROR. They also survive the device
    // turning up later, at a message that finally manages to open it.
    syslog_open_device();
    syslog_record_identity(ident, option);
    syslog_identity_chosen = true;
}

void vsyslog(int priority, const char *format, va_list ap) {
    // While the device is closed every message tries to open it. A message
    // with no openlog before it (or after closelog) has no identity and no
    // options.
    if (syslog_descriptor == -1) {
        syslog_open_device();
        if (!syslog_identity_chosen) syslog_record_identity(nullptr, 0);
    }

    char record[SYSLOG_RECORD_SIZE];
    record[0] = '<';
    record[1] = static_cast<char>('0' + (priority & 7));
    record[2] = '>';
    int header = 0;
    if (syslog_options & LOG_PID)
        header = keel::sprintf(record + 3, "%s[%u]: ", syslog_identity,
                               static_cast<unsigned>(kernel::getpid()));
    else if (syslog_identity[0] != 0)
        header = keel::sprintf(record + 3, "%s: ", syslog_identity);
    // At most 31 + 10 + 4 characters: always fits.
    int n = 3 + header;

    int length = keel::vsnprintf(record + n, static_cast<size_t>(SYSLOG_RECORD_SIZE - n), format, ap);
    // A message too long for an int to measure was cut like any long one;
    // its fitting part is in the buffer.
    if (length < 0) length = SYSLOG_RECORD_SIZE;
    n = length > SYSLOG_RECORD_SIZE - 1 - n ? SYSLOG_RECORD_SIZE - 1 : n + length;
    if (record[n - 1] != '\n') record[n++] = '\n';

    kernel::write(syslog_descriptor != -1 ? syslog_descriptor : 2, record, static_cast<size_t>(n));
    if (syslog_options & LOG_PERROR) keel::stream_write(record + 3, static_cast<size_t>(n - 3), keel::stderr);
}

void syslog(int priority, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    keel::vsyslog(priority, format, ap);
    va_end(ap);
}

void closelog() {
    if (syslog_descriptor != -1) {
        kernel::close(syslog_descriptor);
        syslog_descriptor = -1;
    }
    syslog_identity_chosen = false;
}

}  // namespace keel
KEEL_EXPORT(openlog)
KEEL_EXPORT(syslog)
KEEL_EXPORT(vsyslog)
KEEL_EXPORT(closelog)
