// Temporary files and directories: mkstemp, mkostemp, mkdtemp, tmpfile.
// Names get six characters from /dev/urandom, so another process cannot
// guess them, and files are made with O_EXCL, so a name that exists
// already (a planted link, say) is never opened.

#include <errno.h>
#include <fcntl.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "stdio/stream.h"
#include "string/string_routines.h"
#include "syscalls/wrappers.h"

namespace keel {

namespace {
constexpr size_t name_letters = 6;
constexpr int attempts = 100;
constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
static_assert(sizeof alphabet - 1 == 64);

// The six placeholder characters at the end of name, or null (EINVAL).
char *placeholder(char *name) {
    size_t length = keel::strlen(name);
    if (length < name_letters || keel::memcmp(name + length - name_letters, "XXXXXX", name_letters) != 0) {
        errno = EINVAL;
        return nullptr;
    }
    return name + length - name_letters;
}

// Fills the placeholder with random characters; false when no random
// bytes can be had.
bool fill_random(char *tail) {
    unsigned char bytes[name_letters];
    int fd = keel::open_close_on_exec("/dev/urandom", O_RDONLY, 0);
    if (fd < 0) return false;
    size_t got = 0;
    while (got < sizeof bytes) {
        ssize_t r = kernel::read(fd, bytes + got, sizeof bytes - got);
        if (r <= 0 && !(r < 0 && errno == EINTR)) break;
        if (r > 0) got += static_cast<size_t>(r);
    }
    kernel::close(fd);
    if (got != sizeof bytes) return false;
    for (size_t i = 0; i < name_letters; ++i) tail[i] = alphabet[bytes[i] & 63];
    return true;
}

// Tries fresh names until make succeeds or fails for a reason other than
// the name being taken; the template keeps the last name tried.
template <typename Make>
int make_unique(char *name, Make make) {
    char *tail = placeholder(name);
    if (tail == nullptr) return -1;
    for (int i = 0; i < attempts; ++i) {
        if (!fill_random(tail)) return -1;
        int r = make(name);
        if (r >= 0 || errno != EEXIST) return r;
    }
    return -1;  // errno stays EEXIST
}
}  // namespace

int mkostemp(char *template_name, int flags) {
    // Only flags that do not change what the file is are taken.
    int extra = flags & (O_APPEND | O_CLOEXEC | O_SYNC);
    return make_unique(template_name, [extra](const char *name) {
        return keel::open(name, O_RDWR | O_CREAT | O_EXCL | extra, 0600);
    });
}

int mkstemp(char *template_name) { return keel::mkostemp(template_name, 0); }

char *mkdtemp(char *template_name) {
    int r = make_unique(template_name,
                        [](const char *name) { return kernel::mkdir(name, 0700); });
    return r == 0 ? template_name : nullptr;
}

FILE *tmpfile() {
    char name[] = P_tmpdir "/tmpfXXXXXX";
    int fd = keel::mkstemp(name);
    if (fd < 0) return nullptr;
    // Gone from the directory at once: the file lives as long as the
    // descriptor.
    kernel::unlink(name);
    return keel::stream_create(fd, true);
}

}  // namespace keel

KEEL_EXPORT(mkstemp)
KEEL_EXPORT(mkostemp)
KEEL_EXPORT(mkdtemp)
KEEL_EXPORT(tmpfile)
