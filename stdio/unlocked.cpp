// Stream locking and the _unlocked forms. keel is single-threaded: no
// stream is ever shared between threads, so the locks have nothing to do
// and every _unlocked function is its plain form under a second name
// (given beside the plain form: an alias needs its target's definition).
#include "internal/export.h"
#include "stdio/stream.h"

namespace keel {

void flockfile(FILE *) {}

void funlockfile(FILE *) {}

int ftrylockfile(FILE *) { return 0; }

}  // namespace keel

KEEL_EXPORT(flockfile)
KEEL_EXPORT(funlockfile)
KEEL_EXPORT(ftrylockfile)
