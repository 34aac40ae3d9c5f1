// The environment as seen from the rest of the image.
#pragma once

namespace keel {
char *getenv(const char *name);
}  // namespace keel
