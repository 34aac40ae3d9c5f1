// Temporary files and directories: mkstemp, mkostemp, mkdtemp, tmpfile,
// and tmpnam's names. Names get six characters from the kernel's random
// bytes (getrandom, with a fallback that needs neither /dev nor a recent
// kernel, so early boot can make them), so another process cannot guess
// them, and files are made with O_EXCL, so a name that exists already (a
// planted link, say) is never opened.

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "random/random.h"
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

// Fills the placeholder with random characters.
void fill_random(char *tail) {
    unsigned char bytes[name_letters];
    keel::name_random_bytes(bytes, sizeof bytes);
    for (size_t i = 0; i < name_letters; ++i) tail[i] = alphabet[bytes[i] & 63];
}

// Tries fresh names until make succeeds or fails for a reason other than
// the name being taken; the template keeps the last name tried.
template <typename Make>
int make_unique(char *name, Make make) {
    char *tail = placeholder(name);
    if (tail == nullptr) return -1;
    for (int i = 0; i < attempts; ++i) {
        fill_random(tail);
        int r = make(name);
        if (r >= 0 || errno != EEXIST) return r;
    }
    return -1;  // errno stays EEXIST
}

// Succeeds for a name nothing has (not even a dangling link); the name
// is only looked at, not taken.
int claim_free_name(const char *path) {
    struct stat st;
    if (kernel::lstat64(path, &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    return errno == ENOENT ? 0 : -1;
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

// A name under P_tmpdir that nothing has yet. Another process may still
// take it before the caller does: mkstemp is the safe form.
char *tmpnam(char *name) {
    static char own[L_tmpnam];
    char *result = name != nullptr ? name : own;
    char candidate[] = P_tmpdir "/tmpnXXXXXX";
    static_assert(sizeof candidate <= L_tmpnam);
    int saved = errno;
    if (make_unique(candidate, claim_free_name) != 0) return nullptr;
    errno = saved;
    keel::memcpy(result, candidate, sizeof candidate);
    return result;
}

// The template's name made unique, for programs that still use it; an
// empty string (and errno) when no name is found. mkstemp is the safe
// form: another process may take the name first.
char *mktemp(char *template_name) {
    int saved = errno;
    if (make_unique(template_name, claim_free_name) != 0) {
        template_name[0] = '\0';
        return template_name;
    }
    errno = saved;
    return template_name;
}

}  // namespace keel

KEEL_EXPORT(mktemp)
KEEL_EXPORT(tmpnam)
KEEL_EXPORT(mkstemp)
KEEL_EXPORT(mkostemp)
KEEL_EXPORT(mkdtemp)
KEEL_EXPORT(tmpfile)
