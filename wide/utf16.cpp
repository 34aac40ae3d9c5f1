// <uchar.h>: UTF-16 and UTF-32 units over the codec of wide/utf8.h. A
// character above U+FFFF leaves mbrtoc16 as a surrogate pair over two
// calls, the low half waiting in the state; c16rtomb keeps a high half
// in the state until its low half comes.

#include <errno.h>
#include <uchar.h>

#include "internal/export.h"
#include "wide/wide_routines.h"

namespace keel {

namespace {
multibyte_state mbrtoc16_state, c16rtomb_state, mbrtoc32_state, c32rtomb_state;


constexpr size_t LOW_HALF_GIVEN = static_cast<size_t>(-3);
}  // namespace

size_t mbrtoc16(char16_t *pc16, const char *s, size_t n, mbstate_t *ps) {
    multibyte_state &state = state_of(ps, mbrtoc16_state);
    if (state.pending & STATE_LOW_SURROGATE) {
        if (pc16 != nullptr) *pc16 = static_cast<char16_t>(state.value);
        state = {};
        return LOW_HALF_GIVEN;
    }
    wchar_t c = 0;
    size_t taken = decode_with_state(&c, s, n, state);
    if (taken == DECODE_INVALID || taken == DECODE_INCOMPLETE) return taken;
    char32_t code = static_cast<char32_t>(c);
    if (code >= 0x10000) {
        code -= 0x10000;
        state.value = 0xDC00 | (code & 0x3FF);
        state.pending = STATE_LOW_SURROGATE;
        code = 0xD800 | code >> 10;
    }
    if (pc16 != nullptr) *pc16 = static_cast<char16_t>(code);
    return taken;
}

size_t c16rtomb(char *s, char16_t c16, mbstate_t *ps) {
    multibyte_state &state = state_of(ps, c16rtomb_state);
    if (s == nullptr) {
        state = {};
        return 1;
    }
    char32_t code = c16;
    if (state.pending & STATE_HIGH_SURROGATE) {
        char32_t high = state.value;
        state = {};
        if (c16 < 0xDC00 || c16 > 0xDFFF) {
            errno = EILSEQ;
            return DECODE_INVALID;
        }
        code = 0x10000 + ((high - 0xD800) << 10) + (c16 - 0xDC00);
    } else if (c16 >= 0xD800 && c16 <= 0xDBFF) {
        state.value = c16;
        state.pending = STATE_HIGH_SURROGATE;
        return 0;
    }
    return encode_with_state(s, static_cast<wchar_t>(code), state);
}

size_t mbrtoc32(char32_t *pc32, const char *s, size_t n, mbstate_t *ps) {
    wchar_t c = 0;
    size_t taken = decode_with_state(&c, s, n, state_of(ps, mbrtoc32_state));
    if (pc32 != nullptr && taken != DECODE_INVALID && taken != DECODE_INCOMPLETE)
        *pc32 = static_cast<char32_t>(c);
    return taken;
}

size_t c32rtomb(char *s, char32_t c32, mbstate_t *ps) {
    return encode_with_state(s, static_cast<wchar_t>(c32), state_of(ps, c32rtomb_state));
}

}  // namespace keel

KEEL_EXPORT(mbrtoc16)
KEEL_EXPORT(c16rtomb)
KEEL_EXPORT(mbrtoc32)
KEEL_EXPORT(c32rtomb)
