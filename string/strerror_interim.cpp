// INTERIM, to be deleted when the error texts land: a stand-in strerror
// with a few texts, for the perror test.
#include "internal/export.h"

namespace keel {
char *strerror(int error) {
    static char enoent[] = "No such file or directory";
    static char ebadf[] = "Bad file descriptor";
    static char other[] = "Unknown error";
    return error == 2 ? enoent : error == 9 ? ebadf : other;
}
}  // namespace keel
KEEL_EXPORT(strerror)
