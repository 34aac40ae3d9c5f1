// The formatted-input engine, as seen from the rest of the image (the
// dotted-address reader uses it).
#pragma once

#include <stdarg.h>

namespace keel {
// Reads str under control of format, storing through the pointer
// arguments. Returns the number of conversions stored, or -1 when the
// input ran out before anything was stored.
int vsscanf(const char *str, const char *format, va_list ap);
int sscanf(const char *str, const char *format, ...);
}  // namespace keel
