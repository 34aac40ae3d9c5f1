// Interim getenv for the path search until the environment functions
// land: a linear scan of environ, not exported.

#include <unistd.h>

#include "process/environment.h"

namespace keel {

char *getenv(const char *name) {
    if (environ == nullptr) return nullptr;
    for (char **entry = environ; *entry != nullptr; ++entry) {
        const char *n = name;
        char *e = *entry;
        while (*n != 0 && *n == *e) {
            ++n;
            ++e;
        }
        if (*n == 0 && *e == '=') return e + 1;
    }
    return nullptr;
}

}  // namespace keel
