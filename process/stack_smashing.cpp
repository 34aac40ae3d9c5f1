// Where a program built with -fstack-protector goes when a function finds
// its stack canary overwritten. Nothing of the program can be trusted any
// more: the message goes straight to the descriptor with a few writes of
// constant text and the name start-up kept, no stream, no heap, no
// formatting; then SIGABRT in its default action, so that no handler the
// program installed runs on the damaged stack.

#include <signal.h>
#include <stdint.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "process/signals.h"
#include "startup/startup.h"

namespace keel {
namespace {

void write_text(const char *text) {
    size_t n = 0;
    while (text[n] != '\0') ++n;
    kernel::write(2, text, n);
}

}  // namespace

[[noreturn]] void stack_chk_fail() {
    if (program_name != nullptr) {
        write_text(program_name);
        write_text(": ");
    }
    write_text("*** stack smashing detected ***: terminated\n");
    abort_by_signal();
}

}  // namespace keel

KEEL_EXPORT_AS(__stack_chk_fail, stack_chk_fail)
