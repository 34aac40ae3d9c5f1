// exit and its handler list. Handlers run newest first; the list only
// grows, and nothing is freed or closed on the way out.

#include <stdlib.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "memory/heap.h"
#include "startup/startup.h"
#include "stdio/stream.h"

namespace keel {

struct exit_handler {
    void (*function)(int status, void *argument);
    void *argument;
    exit_handler *next;
};
static_assert(sizeof(exit_handler) == 12);

constinit exit_handler *exit_handlers = nullptr;

int on_exit(void (*function)(int, void *), void *argument) {
    auto *record = static_cast<exit_handler *>(malloc(sizeof(exit_handler)));
    if (record == nullptr) return -1;
    record->function = function;
    record->argument = argument;
    record->next = exit_handlers;
    exit_handlers = record;
    return 0;
}

int atexit(void (*function)()) {
    // An atexit handler is called like the others, with (status, null);
    // under the ARM calling convention it simply ignores both.
    return on_exit(reinterpret_cast<void (*)(int, void *)>(function), nullptr);
}

void exit(int status) {
    // A handler registered while we walk lands before our starting point
    // and is not called. Each record leaves the list head before its
    // handler runs, so a handler that calls exit again starts a walk over
    // the handlers not yet run instead of calling itself without end.
    // The records themselves are never freed.
    for (exit_handler *h = exit_handlers; h != nullptr; h = h->next) {
        exit_handlers = h->next;
        h->function(status, h->argument);
    }
    keel::fflush(nullptr);
    kernel::exit(status);
}

}  // namespace keel

KEEL_EXPORT(exit)
KEEL_EXPORT(atexit)
KEEL_EXPORT(on_exit)
