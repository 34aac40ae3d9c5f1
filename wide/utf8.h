// The one multibyte codec behind every conversion between bytes and wide
// characters (mbrtowc and its kin, the ISO forms, <uchar.h>, printf's %ls,
// scanf's %lc, the wide streams).
//
// UTF-8 is decoded strictly, one byte at a time so that a character may
// arrive in pieces: a lead byte fixes the length (C2..DF two bytes, E0..EF
// three, F0..F4 four) and the range the first continuation byte must lie
// in (A0..BF after E0 and 80..9F after ED, which shuts out overlong forms
// and the surrogates D800..DFFF; 90..BF after F0, 80..8F after F4, which
// shuts out overlong forms and everything above 10FFFF); every later byte
// is 80..BF. Anything else fails with EILSEQ at the byte that breaks the
// rule (80..C1 and F5..FF never start a character). The state between
// pieces is the value so far, the count of bytes still wanted and the
// range of the next one: two words of mbstate_t, no table, O(1) a byte.
//
// The C locale is a byte locale in which every byte is a character: bytes
// 00..7F are themselves, 80..FF become U+DF80..U+DFFF (code points no
// valid text holds, since they are surrogates), as musl does, and only
// those wide characters turn back into the high bytes.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace keel {

// mbstate_t as keel's code sees it (the public type has the same layout).
struct multibyte_state {
    uint32_t value;    // bits gathered so far, or a pending UTF-16 unit
    uint32_t pending;  // wanted | low bound << 8 | high bound << 16 | flags
};

inline constexpr uint32_t STATE_LOW_SURROGATE = 1u << 24;   // mbrtoc16 owes one
inline constexpr uint32_t STATE_HIGH_SURROGATE = 1u << 25;  // c16rtomb holds one

// Results in the mbrtowc convention.
inline constexpr size_t DECODE_INVALID = static_cast<size_t>(-1);
inline constexpr size_t DECODE_INCOMPLETE = static_cast<size_t>(-2);

inline constexpr uint32_t C_LOCALE_HIGH_BYTES = 0xDF00;  // + byte 80..FF

// Decodes one character from at most n bytes (n > 0), continuing state.
// Returns the bytes taken to finish the character (its value in *out), or
// DECODE_INCOMPLETE after taking all n (state then holds the piece), or
// DECODE_INVALID (state reset). A byte locale finishes with every byte.
inline size_t decode_character(char32_t *out, const unsigned char *s, size_t n,
                               multibyte_state &state, bool utf8) {
    if (!utf8) {
        *out = s[0] < 0x80 ? s[0] : C_LOCALE_HIGH_BYTES + s[0];
        return 1;
    }
    uint32_t value = state.value;
    uint32_t wanted = state.pending & 0xFF;
    uint32_t low = (state.pending >> 8) & 0xFF, high = (state.pending >> 16) & 0xFF;
    size_t i = 0;
    if (wanted == 0) {
        unsigned char lead = s[i++];
        if (lead < 0x80) {
            *out = lead;
            return 1;
        }
        low = 0x80;
        high = 0xBF;
        if (lead < 0xC2 || lead > 0xF4) {
            state = {};
            return DECODE_INVALID;
        } else if (lead < 0xE0) {
            wanted = 1;
            value = lead & 0x1F;
        } else if (lead < 0xF0) {
            wanted = 2;
            value = lead & 0x0F;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else {
            wanted = 3;
            value = lead & 0x07;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        }
    }
    for (; wanted != 0; --wanted, low = 0x80, high = 0xBF) {
        if (i == n) {
            state.value = value;
            state.pending = wanted | low << 8 | high << 16;
            return DECODE_INCOMPLETE;
        }
        unsigned char c = s[i++];
        if (c < low || c > high) {
            state = {};
            return DECODE_INVALID;
        }
        value = value << 6 | (c & 0x3F);
    }
    state = {};
    *out = value;
    return i;
}

// Writes c's bytes to out (room for 4); returns their count, or 0 when c
// has no form in the character type.
inline size_t encode_character(unsigned char *out, char32_t c, bool utf8) {
    if (c < 0x80) {
        out[0] = static_cast<unsigned char>(c);
        return 1;
    }
    if (!utf8) {
        if (c < C_LOCALE_HIGH_BYTES + 0x80 || c > C_LOCALE_HIGH_BYTES + 0xFF) return 0;
        out[0] = static_cast<unsigned char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<unsigned char>(0xC0 | c >> 6);
        out[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        if (c >= 0xD800 && c <= 0xDFFF) return 0;
        out[0] = static_cast<unsigned char>(0xE0 | c >> 12);
        out[1] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        return 3;
    }
    if (c > 0x10FFFF) return 0;
    out[0] = static_cast<unsigned char>(0xF0 | c >> 18);
    out[1] = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
    out[2] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
    out[3] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    return 4;
}

}  // namespace keel
