// The name of a terminal and of the user logged in on it. ttyname reads
// the descriptor's link in /proc and checks that the name it gives is the
// same terminal (a chroot or a removed node would give another); getlogin
// is LOGNAME, as musl has it, since keel reads no utmp file.

#include <errno.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include "format/format_output.h"
#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "process/environment.h"
#include "services/terminals.h"
#include "string/string_routines.h"

namespace keel {

int ttyname_r(int fd, char *buf, size_t size) {
    struct stat own;
    if (kernel::fstat64(fd, &own) != 0) return errno;
    if (!keel::isatty(fd)) return ENOTTY;
    char link[32];
    keel::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char name[PATH_MAX];
    ssize_t length = kernel::readlink(link, name, sizeof name - 1);
    if (length < 0) return errno;
    name[length] = '\0';
    struct stat named;
    if (name[0] != '/' || kernel::stat64(name, &named) != 0 || named.st_rdev != own.st_rdev ||
        named.st_ino != own.st_ino)
        return ENODEV;
    if (static_cast<size_t>(length) >= size) return ERANGE;
    keel::memcpy(buf, name, static_cast<size_t>(length) + 1);
    return 0;
}

char *ttyname(int fd) {
    static char name[128];
    int error = keel::ttyname_r(fd, name, sizeof name);
    if (error != 0) {
        errno = error;
        return nullptr;
    }
    return name;
}

char *getlogin() { return keel::getenv("LOGNAME"); }

int getlogin_r(char *buf, size_t size) {
    const char *name = keel::getlogin();
    if (name == nullptr) return ENXIO;
    size_t length = keel::strlen(name);
    if (length >= size) return ERANGE;
    keel::memcpy(buf, name, length + 1);
    return 0;
}

}  // namespace keel

KEEL_EXPORT(ttyname_r)
KEEL_EXPORT(ttyname)
KEEL_EXPORT(getlogin)
KEEL_EXPORT(getlogin_r)
