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
// vsnprintf for the wide printf functions, on the multibyte form of their
// format: widths, precisions and %n count characters; %s takes multibyte
// text (-1 with EILSEQ when it is not valid, as for a %c byte that is no
// character). The result still counts bytes.
int vsnprintf_characters(char *buf, size_t size, const char *format, va_list ap);

// A destination that takes formatted output in pieces (a stream, a
// descriptor). The engine fills [buf, buf + size); when that window is
// full it calls drain with the number of bytes in it, which sends them on
// and sets buf and size to the next window, or returns false when the
// output cannot go on: the rest is then only counted, and failed is set.
struct format_sink {
    char *buf;
    size_t size;
    bool (*drain)(format_sink &sink, size_t used);
    bool failed;
};
// Formats into the sink's windows; the result is vsnprintf's. On return
// the last window, at sink.buf, holds *tail bytes not yet drained.
int vformat_to_sink(format_sink &sink, const char *format, va_list ap, size_t *tail);
int snprintf(char *buf, size_t size, const char *format, ...);
int vsprintf(char *buf, const char *format, va_list ap);
int sprintf(char *buf, const char *format, ...);
// Allocate the exact room with malloc; *strp is null and the result -1
// when that fails.
int vasprintf(char **strp, const char *format, va_list ap);
int asprintf(char **strp, const char *format, ...);
}  // namespace keel
