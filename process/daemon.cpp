// daemon: detach from the terminal and the caller's session.

#include <fcntl.h>
#include <unistd.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "process/execution.h"
#include "syscalls/wrappers.h"

namespace keel {

int daemon(int nochdir, int noclose) {
    // The directory change and the redirection happen before the fork, in
    // the calling process; a failure leaves the steps already done.
    if (nochdir == 0 && kernel::chdir("/") != 0) return -1;
    if (noclose == 0) {
        int fd = keel::open("/dev/null", O_RDWR);
        if (fd < 0) return -1;
        for (int standard = 0; standard <= 2; ++standard)
            if (kernel::dup2(fd, standard) < 0) return -1;
        // When a standard descriptor was closed, open gave us that very
        // number: closing it would undo the redirection.
        if (fd > 2) kernel::close(fd);
    }
    pid_t pid = kernel::fork();
    if (pid < 0) return -1;
    // The parent leaves at once: no exit handlers, no flushing.
    if (pid != 0) kernel::exit(0);
    return kernel::setsid();
}

}  // namespace keel

KEEL_EXPORT(daemon)
