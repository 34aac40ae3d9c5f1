// wcsftime: strftime on the multibyte form of the wide format, its result
// turned back into wide characters.
//
// Every wide character of the result is at most 4 bytes, so a byte buffer
// of 4 * maxsize holds any result that fits maxsize wide characters. The
// buffer starts small (most calls ask for a line) and doubles toward that
// bound while strftime reports it too small; an empty result also reads as
// "too small", so a format that yields nothing costs the doublings.
#include <errno.h>
#include <stdint.h>
#include <time.h>
#include <wchar.h>

#include "format/calendar.h"
#include "internal/export.h"
#include "memory/heap.h"
#include "wide/utf8.h"
#include "wide/wide_routines.h"

namespace keel {

size_t wcsftime(wchar_t *ws, size_t maxsize, const wchar_t *format, const struct tm *tm) {
    if (maxsize == 0) return 0;
    const wchar_t *p = format;
    size_t format_length = keel::wcsrtombs(nullptr, &p, 0, nullptr);
    if (format_length == DECODE_INVALID) return 0;
    auto *byte_format = static_cast<char *>(malloc(format_length + 1));
    if (byte_format == nullptr) return 0;
    p = format;
    keel::wcsrtombs(byte_format, &p, format_length + 1, nullptr);

    const size_t bound = maxsize > SIZE_MAX / 4 ? SIZE_MAX : maxsize * 4;
    size_t room = bound < 256 ? bound : 256;
    size_t result = 0;
    for (;;) {
        auto *text = static_cast<char *>(malloc(room));
        if (text == nullptr) break;
        size_t length = keel::strftime(text, room, byte_format, tm);
        if (length != 0 || room == bound || format_length == 0) {
            // The wide form must fit maxsize with its terminator.
            const char *q = text;
            size_t units = length == 0 ? 0 : keel::mbsrtowcs(ws, &q, maxsize, nullptr);
            if (units == DECODE_INVALID || q != nullptr) {
                units = 0;
                ws[0] = 0;
            }
            ws[units] = 0;
            result = units;
            free(text);
            break;
        }
        free(text);
        room = room > bound / 2 ? bound : room * 2;
    }
    free(byte_format);
    return result;
}

}  // namespace keel

KEEL_EXPORT(wcsftime)
