// The formatted-output engine as seen from the rest of the image.
#pragma once

#include <stdarg.h>
#include <stddef.h>

namespace keel {
int vsnprintf(char *buf, size_t size, const char *format, va_list ap);
}  // namespace keel
