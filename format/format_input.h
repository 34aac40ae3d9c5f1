// The formatted-input engine, as seen from the rest of the image (the
// stream front ends, the dotted-address reader).
#pragma once

#include <stdarg.h>
#include <stdio.h>

namespace keel {
struct input_source;

// Reads from in under control of format, storing through the pointer
// arguments. Returns the number of fields stored, or EOF when the input
// ran out before anything was stored. A stream source
// may end with a byte in its lookahead; the caller gives it back.
int scan_input(input_source &in, const char *format, va_list ap);

int vsscanf(const char *str, const char *format, va_list ap);
// The engine in character mode, for the wide scanf functions on UTF-8
// text: field widths count characters (never cutting one), %n counts
// characters, %c, %s and %[ take whole characters.
int vsscanf_characters(const char *str, const char *format, va_list ap);
int vfscanf_characters(FILE *stream, const char *format, va_list ap);
// The stream front end (format/stream_input.cpp).
int vfscanf(FILE *stream, const char *format, va_list ap);
int sscanf(const char *str, const char *format, ...);
}  // namespace keel
