// The UTF-8 codec of wide/utf8.h. The input's bytes are decoded three
// ways, which must agree step by step: keel's decoder over all the bytes
// left, keel's decoder fed one byte at a time, and a reference decoder
// written straight from the table of well-formed byte sequences in the
// Unicode standard. Then the input read as 32-bit words: every value
// encodes exactly when it is a scalar value (not a surrogate, at most
// U+10FFFF), and decoding the bytes gives the value back.
#include <stdint.h>
#include <string.h>

#include "fuzz_input.h"
#include "wide/utf8.h"

namespace {
// The well-formed sequences: the first byte's range, then each later
// byte's range. Nothing else is UTF-8.
struct row {
    uint8_t length;
    uint8_t low[4], high[4];
};
constexpr row well_formed[] = {
    {1, {0x00}, {0x7F}},
    {2, {0xC2, 0x80}, {0xDF, 0xBF}},
    {3, {0xE0, 0xA0, 0x80}, {0xE0, 0xBF, 0xBF}},
    {3, {0xE1, 0x80, 0x80}, {0xEC, 0xBF, 0xBF}},
    {3, {0xED, 0x80, 0x80}, {0xED, 0x9F, 0xBF}},
    {3, {0xEE, 0x80, 0x80}, {0xEF, 0xBF, 0xBF}},
    {4, {0xF0, 0x90, 0x80, 0x80}, {0xF0, 0xBF, 0xBF, 0xBF}},
    {4, {0xF1, 0x80, 0x80, 0x80}, {0xF3, 0xBF, 0xBF, 0xBF}},
    {4, {0xF4, 0x80, 0x80, 0x80}, {0xF4, 0x8F, 0xBF, 0xBF}},
};

// The decoder's answer for s[0..n), n > 0: length and value of a finished
// character, DECODE_INCOMPLETE or DECODE_INVALID.
size_t reference_decode(const uint8_t *s, size_t n, char32_t *value) {
    for (const row &r : well_formed) {
        if (s[0] < r.low[0] || s[0] > r.high[0]) continue;
        for (size_t i = 1; i < r.length; ++i) {
            if (i == n) return keel::DECODE_INCOMPLETE;
            if (s[i] < r.low[i] || s[i] > r.high[i]) return keel::DECODE_INVALID;
        }
        static constexpr uint8_t lead_bits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
        char32_t c = s[0] & lead_bits[r.length];
        for (size_t i = 1; i < r.length; ++i) c = c << 6 | (s[i] & 0x3F);
        *value = c;
        return r.length;
    }
    return keel::DECODE_INVALID;
}

// keel's decoder fed one byte at a time.
size_t bytewise_decode(const uint8_t *s, size_t n, char32_t *value) {
    keel::multibyte_state state = {};
    for (size_t i = 0; i < n; ++i) {
        size_t r = keel::decode_character(value, s + i, 1, state, true);
        if (r == keel::DECODE_INVALID) return r;
        if (r != keel::DECODE_INCOMPLETE) return i + 1;
    }
    return keel::DECODE_INCOMPLETE;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    for (size_t at = 0; at < size;) {
        char32_t mine = 0, bytewise = 0, reference = 0;
        keel::multibyte_state state = {};
        size_t m = keel::decode_character(&mine, data + at, size - at, state, true);
        size_t b = bytewise_decode(data + at, size - at, &bytewise);
        size_t r = reference_decode(data + at, size - at, &reference);
        FUZZ_CHECK("utf8", m == r && b == r);
        bool finished = r != keel::DECODE_INVALID && r != keel::DECODE_INCOMPLETE;
        if (finished) FUZZ_CHECK("utf8", mine == reference && bytewise == reference);
        if (r == keel::DECODE_INCOMPLETE) FUZZ_CHECK("utf8", state.pending != 0);
        else FUZZ_CHECK("utf8", state.pending == 0);  // a failure resets the state
        at += finished ? r : 1;
    }

    fuzz_input in(data, size);
    while (!in.empty()) {
        char32_t c = in.word();
        if (in.byte() & 1) c &= 0x1FFFFF;  // mostly near the Unicode range
        unsigned char bytes[4];
        size_t n = keel::encode_character(bytes, c, true);
        bool scalar = c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
        FUZZ_CHECK("utf8", (n != 0) == scalar);
        if (n == 0) continue;
        char32_t back = 0, reference = 0;
        keel::multibyte_state state = {};
        FUZZ_CHECK("utf8", keel::decode_character(&back, bytes, n, state, true) == n && back == c);
        FUZZ_CHECK("utf8", reference_decode(bytes, n, &reference) == n && reference == c);
        // Every shorter prefix is incomplete, never invalid.
        for (size_t k = 1; k < n; ++k) FUZZ_CHECK("utf8", reference_decode(bytes, k, &reference) == keel::DECODE_INCOMPLETE);
    }
    return 0;
}
