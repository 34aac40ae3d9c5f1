// scanf and its stream relatives: the formatted-input engine reading a
// stream through fgetc. The byte that ended the last field sits in the
// source's lookahead when the engine returns; ungetc gives it back, so
// the next read of the stream starts with it.
#include <stdio.h>

#include "format/format_input.h"
#include "format/input_source.h"
#include "internal/export.h"
#include "stdio/stream.h"

namespace keel {
namespace {
int fetch_from_stream(void *stream) { return keel::fgetc(static_cast<FILE *>(stream)); }

int fetch_counting(void *counted) {
    auto *s = static_cast<counted_stream *>(counted);
    int c = keel::fgetc(s->file);
    s->continuations += is_continuation(c);
    return c;
}

int finish(input_source &in, FILE *stream, int n) {
    // The bytes held come after the lookahead: given back last first.
    for (unsigned i = 0; i < in.held_count; ++i) keel::ungetc(in.held[i], stream);
    if (in.ahead >= 0) keel::ungetc(in.ahead, stream);
    return n;
}
}  // namespace

int vfscanf(FILE *stream, const char *format, va_list ap) {
    input_source in{nullptr, fetch_from_stream, stream, INPUT_NONE, 0, {}, 0, false};
    return finish(in, stream, scan_input(in, format, ap));
}

// Character mode needs the continuation bytes fetched for %n.
int vfscanf_characters(FILE *stream, const char *format, va_list ap) {
    counted_stream counted{stream, 0};
    input_source in{nullptr, fetch_counting, &counted, INPUT_NONE, 0, {}, 0, true};
    return finish(in, stream, scan_input(in, format, ap));
}

int vscanf(const char *format, va_list ap) { return keel::vfscanf(stdin, format, ap); }

int fscanf(FILE *stream, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int n = keel::vfscanf(stream, format, ap);
    va_end(ap);
    return n;
}

int scanf(const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int n = keel::vfscanf(stdin, format, ap);
    va_end(ap);
    return n;
}

}  // namespace keel

KEEL_EXPORT(vfscanf)
KEEL_EXPORT(vscanf)
KEEL_EXPORT(fscanf)
KEEL_EXPORT(scanf)
