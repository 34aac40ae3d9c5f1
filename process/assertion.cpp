// The routine behind a failed assert.

#include "internal/export.h"
#include "process/signals.h"
#include "stdio/stream.h"

namespace keel {

// The message goes to stdout with printf, behind whatever the program
// printed there before; stdout is line-buffered, so the newline sends it
// out before abort ends the process.
void assertion_failed(const char *expression, const char *file, unsigned line) {
    keel::printf("Assertion %s failed, file %s, line %u\n", expression, file, line);
    abort();
}

}  // namespace keel

KEEL_EXPORT(assertion_failed)
