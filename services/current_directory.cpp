// get_current_dir_name: the working directory in a heap block. A shell
// keeps the path the user took (through symbolic links) in $PWD; that
// path is kept when it still names the directory we are in.

#include <errno.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "memory/heap.h"
#include "process/environment.h"
#include "string/string_routines.h"
#include "syscalls/wrappers.h"

namespace keel {

char *get_current_dir_name() {
    const char *pwd = keel::getenv("PWD");
    struct stat named, current;
    if (pwd != nullptr && pwd[0] == '/' && kernel::stat64(pwd, &named) == 0 &&
        kernel::stat64(".", &current) == 0 && named.st_dev == current.st_dev &&
        named.st_ino == current.st_ino)
        return keel::strdup(pwd);
    char path[PATH_MAX];
    if (keel::getcwd(path, sizeof path) == nullptr) return nullptr;
    return keel::strdup(path);
}

}  // namespace keel

KEEL_EXPORT(get_current_dir_name)
