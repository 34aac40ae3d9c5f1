// The stream layer as seen from the rest of the image.
#pragma once

#include <stdio.h>

namespace keel {
void streams_init();
int fflush(FILE *stream);
}  // namespace keel
