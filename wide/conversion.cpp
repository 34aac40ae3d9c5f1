// Conversion between multibyte strings and wide characters in the locale
// in use, every function over the codec of wide/utf8.h: the restartable
// forms of C95 and POSIX (with a caller's state or a private one of each
// function), the ISO forms without a state, btowc and wctob.

#include <errno.h>
#include <stdint.h>

#include "internal/export.h"
#include "locale/locale_state.h"
#include "wide/utf8.h"
#include "wide/wide_routines.h"

namespace keel {

namespace {

multibyte_state mbrtowc_state, mbrlen_state, wcrtomb_state, mbsrtowcs_state, wcsrtombs_state;

constexpr size_t NO_LIMIT = SIZE_MAX;
}  // namespace

size_t decode_with_state(wchar_t *pwc, const char *s, size_t n, multibyte_state &state) {
    if (s == nullptr) {
        // Only asks whether the state is initial; a character left
        // unfinished is an error, and the state starts again either way.
        bool unfinished = state.pending != 0;
        state = {};
        if (unfinished) {
            errno = EILSEQ;
            return DECODE_INVALID;
        }
        return 0;
    }
    if (n == 0) return DECODE_INCOMPLETE;
    char32_t c;
    size_t taken =
        decode_character(&c, reinterpret_cast<const unsigned char *>(s), n, state, ctype_is_utf8());
    if (taken == DECODE_INVALID) errno = EILSEQ;
    if (taken == DECODE_INVALID || taken == DECODE_INCOMPLETE) return taken;
    if (pwc != nullptr) *pwc = static_cast<wchar_t>(c);
    return c == 0 ? 0 : taken;
}

size_t mbrtowc(wchar_t *pwc, const char *s, size_t n, mbstate_t *ps) {
    return decode_with_state(pwc, s, n, state_of(ps, mbrtowc_state));
}

size_t mbrlen(const char *s, size_t n, mbstate_t *ps) {
    return decode_with_state(nullptr, s, n, state_of(ps, mbrlen_state));
}

int mbsinit(const mbstate_t *ps) {
    return ps == nullptr || reinterpret_cast<const multibyte_state *>(ps)->pending == 0;
}

// keel's encodings have no shift states: a whole character is encoded
// alike from any state, and a null s only resets it.
size_t encode_with_state(char *s, wchar_t wc, multibyte_state &state) {
    if (s == nullptr) {
        state = {};
        return 1;
    }
    size_t length = encode_character(reinterpret_cast<unsigned char *>(s),
                                     static_cast<char32_t>(wc), ctype_is_utf8());
    if (length == 0) {
        errno = EILSEQ;
        return DECODE_INVALID;
    }
    return length;
}

size_t wcrtomb(char *s, wchar_t wc, mbstate_t *ps) {
    return encode_with_state(s, wc, state_of(ps, wcrtomb_state));
}

size_t mbsnrtowcs(wchar_t *dst, const char **src, size_t nms, size_t len, mbstate_t *ps) {
    // Only measuring leaves the caller's state as it was, so the same
    // state can convert the same bytes next.
    multibyte_state measuring = state_of(ps, mbsrtowcs_state);
    multibyte_state &state = dst != nullptr ? state_of(ps, mbsrtowcs_state) : measuring;
    const char *s = *src;
    size_t count = 0;
    if (dst == nullptr) len = NO_LIMIT;
    while (count < len) {
        wchar_t c;
        size_t taken = decode_with_state(&c, s, nms, state);
        if (taken == DECODE_INVALID) {
            if (dst != nullptr) *src = s;
            return DECODE_INVALID;
        }
        if (taken == DECODE_INCOMPLETE) {  // the nms bytes end inside a character
            s += nms;
            break;
        }
        if (dst != nullptr) dst[count] = c;
        if (c == 0) {
            s = nullptr;
            break;
        }
        s += taken;
        nms -= taken;
        ++count;
    }
    if (dst != nullptr) *src = s;
    return count;
}

size_t mbsrtowcs(wchar_t *dst, const char **src, size_t len, mbstate_t *ps) {
    return keel::mbsnrtowcs(dst, src, NO_LIMIT, len, ps);
}

size_t wcsnrtombs(char *dst, const wchar_t **src, size_t nwc, size_t len, mbstate_t *ps) {
    multibyte_state &state = state_of(ps, wcsrtombs_state);
    const wchar_t *s = *src;
    size_t count = 0;
    if (dst == nullptr) len = NO_LIMIT;
    for (; nwc != 0; ++s, --nwc) {
        char bytes[4];
        size_t length = encode_with_state(bytes, *s, state);
        if (length == DECODE_INVALID) {
            if (dst != nullptr) *src = s;
            return DECODE_INVALID;
        }
        // A character that does not fit whole is not begun.
        if (length > len - count) break;
        if (dst != nullptr)
            for (size_t i = 0; i < length; ++i) dst[count + i] = bytes[i];
        if (*s == 0) {
            s = nullptr;
            break;
        }
        count += length;
    }
    if (dst != nullptr) *src = s;
    return count;
}

size_t wcsrtombs(char *dst, const wchar_t **src, size_t len, mbstate_t *ps) {
    return keel::wcsnrtombs(dst, src, NO_LIMIT, len, ps);
}

// The ISO forms keep no state: keel's encodings have no shift states, and
// an unfinished character is simply not valid.
int mbtowc(wchar_t *pwc, const char *s, size_t n) {
    if (s == nullptr) return 0;
    multibyte_state state = {};
    size_t taken = decode_with_state(pwc, s, n, state);
    if (taken == DECODE_INCOMPLETE) {
        errno = EILSEQ;
        return -1;
    }
    return static_cast<int>(taken);
}

int mblen(const char *s, size_t n) { return mbtowc(nullptr, s, n); }

int wctomb(char *s, wchar_t wc) {
    if (s == nullptr) return 0;
    multibyte_state state = {};
    return static_cast<int>(encode_with_state(s, wc, state));
}

size_t mbstowcs(wchar_t *dst, const char *src, size_t n) {
    multibyte_state state = {};
    return keel::mbsnrtowcs(dst, &src, NO_LIMIT, n, reinterpret_cast<mbstate_t *>(&state));
}

size_t wcstombs(char *dst, const wchar_t *src, size_t n) {
    multibyte_state state = {};
    return keel::wcsnrtombs(dst, &src, NO_LIMIT, n, reinterpret_cast<mbstate_t *>(&state));
}

wint_t btowc(int c) {
    if (c < 0 || c > 0xFF) return WEOF;
    if (c < 0x80) return static_cast<wint_t>(c);
    return ctype_is_utf8() ? WEOF : static_cast<wint_t>(C_LOCALE_HIGH_BYTES + c);
}

int wctob(wint_t wc) {
    unsigned char bytes[4];
    if (wc == WEOF || encode_character(bytes, static_cast<char32_t>(wc), ctype_is_utf8()) != 1)
        return -1;
    return bytes[0];
}

}  // namespace keel

KEEL_EXPORT(mbrtowc)
KEEL_EXPORT(mbrlen)
KEEL_EXPORT(mbsinit)
KEEL_EXPORT(wcrtomb)
KEEL_EXPORT(mbsnrtowcs)
KEEL_EXPORT(mbsrtowcs)
KEEL_EXPORT(wcsnrtombs)
KEEL_EXPORT(wcsrtombs)
KEEL_EXPORT(mbtowc)
KEEL_EXPORT(mblen)
KEEL_EXPORT(wctomb)
KEEL_EXPORT(mbstowcs)
KEEL_EXPORT(wcstombs)
KEEL_EXPORT(btowc)
KEEL_EXPORT(wctob)
