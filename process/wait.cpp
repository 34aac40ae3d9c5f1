// The wait family: three shapes of the kernel's wait4.

#include <sys/wait.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "process/execution.h"

namespace keel {

pid_t wait(int *status) { return kernel::wait4(-1, status, 0, nullptr); }

pid_t waitpid(pid_t pid, int *status, int options) {
    return kernel::wait4(pid, status, options, nullptr);
}

}  // namespace keel

KEEL_EXPORT(wait)
KEEL_EXPORT(waitpid)
