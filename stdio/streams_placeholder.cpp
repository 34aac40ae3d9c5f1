// Placeholder until the buffered streams land: start-up and exit already
// call these two at the right moments.
#include "internal/export.h"
#include "stdio/stream.h"

namespace keel {
void streams_init() {}
int fflush(FILE *) { return 0; }
}  // namespace keel
