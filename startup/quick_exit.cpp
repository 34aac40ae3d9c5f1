// quick_exit and at_quick_exit: a second, separate handler list for a
// process that must end without running its atexit handlers or flushing
// its streams. The list is a fixed array of the 32 entries ISO C
// promises, so registering never needs the heap.
#include <errno.h>
#include <stdlib.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"

namespace keel {
namespace {
constexpr int quick_exit_room = 32;
using quick_exit_handler = void (*)();
constinit quick_exit_handler quick_exit_handlers[quick_exit_room] = {};
constinit int quick_exit_count = 0;
}  // namespace

int at_quick_exit(void (*function)()) {
    if (quick_exit_count == quick_exit_room) {
        errno = ENOMEM;
        return -1;
    }
    quick_exit_handlers[quick_exit_count++] = function;
    return 0;
}

void quick_exit(int status) {
    // Newest first; a handler that calls quick_exit again goes on with the
    // ones not yet run.
    while (quick_exit_count > 0) quick_exit_handlers[--quick_exit_count]();
    kernel::exit(status);
}

}  // namespace keel

KEEL_EXPORT(at_quick_exit)
KEEL_EXPORT(quick_exit)
