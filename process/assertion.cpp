// The routine behind a failed assert.

#include <stddef.h>

#include "format/format_output.h"
#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "process/signals.h"

namespace keel {

// The message belongs on stdout, behind whatever the program printed there
// before. Until the buffered streams are in the image it is formatted here
// and written to descriptor 1 at once; a message longer than the buffer is
// cut, its newline kept.
void assertion_failed(const char *expression, const char *file, unsigned line) {
    char message[4096];
    int length = keel::snprintf(message, sizeof message,
                                "Assertion %s failed, file %s, line %u\n",
                                expression, file, line);
    if (length < 0) length = 0;
    if (static_cast<size_t>(length) >= sizeof message) {
        length = sizeof message - 1;
        message[length - 1] = '\n';
    }
    kernel::write(1, message, static_cast<size_t>(length));
    abort();
}

}  // namespace keel

KEEL_EXPORT(assertion_failed)
