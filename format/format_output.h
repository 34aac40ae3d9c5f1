// The formatted-output engine and its string front ends, as seen from the
// rest of the image (the stream front ends, syslog, the address printers).
#pragma once

#include <stdarg.h>
#include <stddef.h>

namespace keel {
// Formats into buf, storing at most size bytes including the terminator;
// returns the length of the complete output, also when it was cut (-1 with
// EOVERFLOW when that length, a width or a precision does not fit an int).
// buf may be null when size is 0.
int vsnprintf(char *buf, size_t size, const char *format, va_list ap);
int snprintf(char *buf, size_t size, const char *format, ...);
int vsprintf(char *buf, const char *format, va_list ap);
int sprintf(char *buf, const char *format, ...);
// Allocate the exact room with malloc; *strp is null and the result -1
// when that fails.
int vasprintf(char **strp, const char *format, va_list ap);
int asprintf(char **strp, const char *format, ...);
}  // namespace keel
