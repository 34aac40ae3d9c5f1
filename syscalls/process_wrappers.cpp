// Thin wrappers around process, identity and machine calls.

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdint.h>
#include <sys/reboot.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/time.h>
#include <sys/utsname.h>
#include <time.h>
#include <unistd.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "string/string_routines.h"
#include "syscalls/wrappers.h"

namespace keel {

int getpriority(int which, id_t who) {
    // The kernel reports 20 - nice (1..40) so that no success looks like
    // an error; turn it back into the nice value.
    int result = kernel::getpriority(which, static_cast<int>(who));
    return result >= 0 ? 20 - result : result;
}

int setpgrp() { return kernel::setpgid(0, 0); }
pid_t getpgrp() { return kernel::getpgid(0); }
int seteuid(uid_t uid) { return kernel::setreuid32(static_cast<uid_t>(-1), uid); }
int setegid(gid_t gid) { return kernel::setregid32(static_cast<gid_t>(-1), gid); }

int reboot(int command) {
    return kernel::reboot(LINUX_REBOOT_MAGIC1, LINUX_REBOOT_MAGIC2,
                          static_cast<unsigned>(command), nullptr);
}

namespace {
// Copies one uname field with its terminator, if len has room for both.
int copy_uname_field(char *name, size_t len, bool domain) {
    struct utsname info;
    if (kernel::uname(&info) == -1) return -1;
    const char *field = domain ? info.domainname : info.nodename;
    if (len < keel::strlen(field) + 1) {
        errno = EINVAL;
        return -1;
    }
    keel::strcpy(name, field);
    return 0;
}
}  // namespace

int gethostname(char *name, size_t len) { return copy_uname_field(name, len, false); }
int getdomainname(char *name, size_t len) { return copy_uname_field(name, len, true); }

}  // namespace keel

KEEL_EXPORT(getpriority)
KEEL_EXPORT(setpgrp)
KEEL_EXPORT(getpgrp)
KEEL_EXPORT(seteuid)
KEEL_EXPORT(setegid)
KEEL_EXPORT(reboot)
KEEL_EXPORT(gethostname)
KEEL_EXPORT(getdomainname)
