// Wide streams and wide formatting over keel's byte streams and engines.
//
// A wide character on a stream is its multibyte form in the locale in
// use: fputwc writes the bytes of wcrtomb, fgetwc reads bytes until the
// codec of wide/utf8.h finishes a character (at most 4). A stream keeps
// no conversion state between calls, so a character is always read whole
// within one call; a byte that breaks a character is given back to the
// stream (one byte of push-back), so the next read starts with it.
//
// The wide printf and scanf functions turn the wide format (and, for
// swscanf, the wide input) into multibyte text on the heap and run the
// byte engines on it; wide arguments (%ls, %lc) are converted by the
// engines themselves. Both engines run in character mode, where widths,
// precisions and %n count characters as ISO C asks. (In a locale that is
// not UTF-8 every byte is a character: scanf then runs in byte mode.)

#include <errno.h>
#include <stdarg.h>
#include <stdio.h>

#include "format/format_input.h"
#include "format/format_output.h"
#include "internal/export.h"
#include "locale/locale_state.h"
#include "memory/heap.h"
#include "stdio/stream.h"
#include "wide/wide_routines.h"

namespace keel {

namespace {
void orient_wide(FILE *stream) {
    if ((stream->flags & (STREAM_WIDE | STREAM_BYTES)) == 0) stream->flags |= STREAM_WIDE;
}

// The multibyte form of a wide string, on the heap (null on failure,
// errno EILSEQ or ENOMEM).
char *to_multibyte(const wchar_t *ws) {
    const wchar_t *p = ws;
    size_t length = keel::wcsrtombs(nullptr, &p, 0, nullptr);
    if (length == DECODE_INVALID) return nullptr;
    auto *text = static_cast<char *>(malloc(length + 1));
    if (text == nullptr) return nullptr;
    p = ws;
    keel::wcsrtombs(text, &p, length + 1, nullptr);
    return text;
}

// The output of a byte format with its arguments, on the heap; its
// length in *length. Null when the engine fails or memory runs out.
char *format_multibyte(const wchar_t *format, va_list ap, int *length) {
    char *byte_format = to_multibyte(format);
    if (byte_format == nullptr) return nullptr;
    va_list measure;
    va_copy(measure, ap);
    int n = keel::vsnprintf_characters(nullptr, 0, byte_format, measure);
    va_end(measure);
    char *text = n < 0 ? nullptr : static_cast<char *>(malloc(static_cast<size_t>(n) + 1));
    if (text != nullptr) keel::vsnprintf_characters(text, static_cast<size_t>(n) + 1, byte_format, ap);
    free(byte_format);
    *length = n;
    return text;
}
}  // namespace

int fwide(FILE *stream, int mode) {
    if ((stream->flags & (STREAM_WIDE | STREAM_BYTES)) == 0 && mode != 0)
        stream->flags |= mode > 0 ? STREAM_WIDE : STREAM_BYTES;
    if (stream->flags & STREAM_WIDE) return 1;
    return (stream->flags & STREAM_BYTES) ? -1 : 0;
}

wint_t fputwc(wchar_t wc, FILE *stream) {
    orient_wide(stream);
    char bytes[4];
    multibyte_state state = {};
    size_t n = encode_with_state(bytes, wc, state);
    if (n == DECODE_INVALID) {
        stream->flags |= STREAM_ERROR;
        return WEOF;
    }
    if (keel::stream_write(bytes, n, stream) != n) return WEOF;
    return static_cast<wint_t>(wc);
}

wint_t putwchar(wchar_t wc) { return keel::fputwc(wc, stdout); }

wint_t fgetwc(FILE *stream) {
    orient_wide(stream);
    multibyte_state state = {};
    for (bool first = true;; first = false) {
        int c = keel::fgetc(stream);
        if (c == EOF) {
            if (first) return WEOF;
            // The stream ended inside a character.
            errno = EILSEQ;
            stream->flags |= STREAM_ERROR;
            return WEOF;
        }
        char byte = static_cast<char>(c);
        wchar_t wc;
        size_t r = decode_with_state(&wc, &byte, 1, state);
        if (r == DECODE_INCOMPLETE) continue;
        if (r == DECODE_INVALID) {
            // A byte that cuts a character short may begin the next one.
            if (!first) keel::ungetc(c, stream);
            stream->flags |= STREAM_ERROR;
            return WEOF;
        }
        return static_cast<wint_t>(wc);
    }
}

wint_t getwchar() { return keel::fgetwc(stdin); }

wint_t ungetwc(wint_t wc, FILE *stream) {
    if (wc == WEOF) return WEOF;
    orient_wide(stream);
    char bytes[4];
    multibyte_state state = {};
    size_t n = encode_with_state(bytes, static_cast<wchar_t>(wc), state);
    if (n == DECODE_INVALID) return WEOF;
    // Last byte first, so they are read back in order.
    for (size_t i = n; i != 0; --i)
        if (keel::ungetc(static_cast<unsigned char>(bytes[i - 1]), stream) == EOF) return WEOF;
    return wc;
}

wchar_t *fgetws(wchar_t *ws, int n, FILE *stream) {
    if (n <= 0) return nullptr;
    int count = 0;
    while (count < n - 1) {
        wint_t wc = keel::fgetwc(stream);
        if (wc == WEOF) {
            if (count == 0 || (stream->flags & STREAM_ERROR)) return nullptr;
            break;
        }
        ws[count++] = static_cast<wchar_t>(wc);
        if (wc == L'\n') break;
    }
    ws[count] = 0;
    return ws;
}

int fputws(const wchar_t *ws, FILE *stream) {
    for (; *ws != 0; ++ws)
        if (keel::fputwc(*ws, stream) == WEOF) return -1;
    return 0;
}

int vswprintf(wchar_t *ws, size_t n, const wchar_t *format, va_list ap) {
    int length;
    char *text = format_multibyte(format, ap, &length);
    if (text == nullptr) return -1;
    const char *p = text;
    size_t units = n == 0 ? 0 : keel::mbsrtowcs(ws, &p, n, nullptr);
    free(text);
    // The whole output and its terminator must fit: a cut one is an error.
    if (units == DECODE_INVALID || p != nullptr) {
        if (n != 0) ws[n - 1] = 0;
        return -1;
    }
    return static_cast<int>(units);
}

int swprintf(wchar_t *ws, size_t n, const wchar_t *format, ...) {
    va_list ap;
    va_start(ap, format);
    int result = keel::vswprintf(ws, n, format, ap);
    va_end(ap);
    return result;
}

// The number of wide characters written, as ISO C asks; the bytes go out
// as one write.
int vfwprintf(FILE *stream, const wchar_t *format, va_list ap) {
    orient_wide(stream);
    int length;
    char *text = format_multibyte(format, ap, &length);
    if (text == nullptr) return -1;
    size_t written = keel::stream_write(text, static_cast<size_t>(length), stream);
    const char *p = text;
    size_t characters = keel::mbsrtowcs(nullptr, &p, 0, nullptr);
    free(text);
    if (written != static_cast<size_t>(length)) return -1;
    return static_cast<int>(characters);
}

int fwprintf(FILE *stream, const wchar_t *format, ...) {
    va_list ap;
    va_start(ap, format);
    int result = keel::vfwprintf(stream, format, ap);
    va_end(ap);
    return result;
}

int vwprintf(const wchar_t *format, va_list ap) { return keel::vfwprintf(stdout, format, ap); }

int wprintf(const wchar_t *format, ...) {
    va_list ap;
    va_start(ap, format);
    int result = keel::vfwprintf(stdout, format, ap);
    va_end(ap);
    return result;
}

int vswscanf(const wchar_t *ws, const wchar_t *format, va_list ap) {
    char *input = to_multibyte(ws);
    char *byte_format = input != nullptr ? to_multibyte(format) : nullptr;
    int result = byte_format == nullptr ? EOF
                 : ctype_is_utf8()        ? keel::vsscanf_characters(input, byte_format, ap)
                                          : keel::vsscanf(input, byte_format, ap);
    free(input);
    free(byte_format);
    return result;
}

// The stream's bytes go through the byte engine as they are; only the
// format needs converting.
int vfwscanf(FILE *stream, const wchar_t *format, va_list ap) {
    orient_wide(stream);
    char *byte_format = to_multibyte(format);
    if (byte_format == nullptr) return EOF;
    int result = ctype_is_utf8() ? keel::vfscanf_characters(stream, byte_format, ap)
                                 : keel::vfscanf(stream, byte_format, ap);
    free(byte_format);
    return result;
}

int fwscanf(FILE *stream, const wchar_t *format, ...) {
    va_list ap;
    va_start(ap, format);
    int result = keel::vfwscanf(stream, format, ap);
    va_end(ap);
    return result;
}

int vwscanf(const wchar_t *format, va_list ap) { return keel::vfwscanf(stdin, format, ap); }

int wscanf(const wchar_t *format, ...) {
    va_list ap;
    va_start(ap, format);
    int result = keel::vfwscanf(stdin, format, ap);
    va_end(ap);
    return result;
}

int swscanf(const wchar_t *ws, const wchar_t *format, ...) {
    va_list ap;
    va_start(ap, format);
    int result = keel::vswscanf(ws, format, ap);
    va_end(ap);
    return result;
}

}  // namespace keel

KEEL_EXPORT(fwide)
KEEL_EXPORT(fputwc)
KEEL_EXPORT_AS(putwc, fputwc)
KEEL_EXPORT(putwchar)
KEEL_EXPORT(fgetwc)
KEEL_EXPORT_AS(getwc, fgetwc)
KEEL_EXPORT(getwchar)
KEEL_EXPORT(ungetwc)
KEEL_EXPORT(fgetws)
KEEL_EXPORT(fputws)
KEEL_EXPORT(vswprintf)
KEEL_EXPORT(swprintf)
KEEL_EXPORT(vfwprintf)
KEEL_EXPORT(fwprintf)
KEEL_EXPORT(vwprintf)
KEEL_EXPORT(wprintf)
KEEL_EXPORT(vswscanf)
KEEL_EXPORT(swscanf)
KEEL_EXPORT(vfwscanf)
KEEL_EXPORT(fwscanf)
KEEL_EXPORT(vwscanf)
KEEL_EXPORT(wscanf)
