// getauxval: the entries the kernel put after the environment at exec,
// read where start-up found them; the vector stays on the initial stack
// for the life of the process.

#include <errno.h>
#include <stdint.h>
#include <sys/auxv.h>

#include "internal/export.h"
#include "startup/startup.h"

namespace keel {

namespace {
// AT_NULL ends the vector.
const uint32_t *auxiliary_entry(unsigned long type) {
    if (auxiliary_vector != nullptr) {
        for (const uint32_t *entry = auxiliary_vector; entry[0] != AT_NULL; entry += 2)
            if (entry[0] == type) return entry;
    }
    return nullptr;
}
}  // namespace

uint32_t auxiliary_value(uint32_t type) {
    const uint32_t *entry = auxiliary_entry(type);
    return entry != nullptr ? entry[1] : 0;
}

// A type that is absent gives 0 with ENOENT, so a caller can tell it from
// an entry whose value is 0.
unsigned long getauxval(unsigned long type) {
    const uint32_t *entry = auxiliary_entry(type);
    if (entry != nullptr) return entry[1];
    errno = ENOENT;
    return 0;
}

}  // namespace keel

KEEL_EXPORT(getauxval)
