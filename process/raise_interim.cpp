// Interim: lets test clients that use libgcc's 64-bit division (whose
// divide-by-zero path calls raise) link until the signal routines and the
// image's own division entry points land. Delete at merge.
#include "internal/export.h"
#include "internal/kernel_calls.h"

namespace keel {
int raise(int sig) { return kernel::kill(kernel::getpid(), sig); }
}  // namespace keel
KEEL_EXPORT(raise)
