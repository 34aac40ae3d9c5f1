// The wide-character routines as seen from keel's own code.
#pragma once

#include <stddef.h>
#include <wchar.h>

#include "wide/utf8.h"

namespace keel {
// The caller's state, or the function's own when ps is null.
inline multibyte_state &state_of(mbstate_t *ps, multibyte_state &own) {
    static_assert(sizeof(mbstate_t) == sizeof(multibyte_state));
    return ps != nullptr ? *reinterpret_cast<multibyte_state *>(ps) : own;
}

// mbrtowc and wcrtomb on a state of keel's form.
size_t decode_with_state(wchar_t *pwc, const char *s, size_t n, multibyte_state &state);
size_t encode_with_state(char *s, wchar_t wc, multibyte_state &state);

size_t mbrtowc(wchar_t *pwc, const char *s, size_t n, mbstate_t *ps);
size_t wcrtomb(char *s, wchar_t wc, mbstate_t *ps);
size_t mbsrtowcs(wchar_t *dst, const char **src, size_t len, mbstate_t *ps);
size_t wcsrtombs(char *dst, const wchar_t **src, size_t len, mbstate_t *ps);
size_t mbsnrtowcs(wchar_t *dst, const char **src, size_t nms, size_t len, mbstate_t *ps);
size_t wcsnrtombs(char *dst, const wchar_t **src, size_t nwc, size_t len, mbstate_t *ps);
size_t mbrtoc16(char16_t *pc16, const char *s, size_t n, mbstate_t *ps);
size_t c16rtomb(char *s, char16_t c16, mbstate_t *ps);
wint_t btowc(int c);
int wctob(wint_t wc);

size_t wcslen(const wchar_t *s);
size_t wcsnlen(const wchar_t *s, size_t maxlen);
int wcscmp(const wchar_t *a, const wchar_t *b);
wchar_t *wcschr(const wchar_t *s, wchar_t c);
wchar_t *wmemcpy(wchar_t *dst, const wchar_t *src, size_t n);
}  // namespace keel
