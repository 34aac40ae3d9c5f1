/* UTF-16 and UTF-32 units to and from the locale's multibyte form. A
   char32_t is a wchar_t: mbrtoc32 and c32rtomb are mbrtowc and wcrtomb. */
#ifndef KEEL_UCHAR_H
#define KEEL_UCHAR_H

#include <keel/defs.h>
#include <stdint.h>
#include <wchar.h>

#if !defined(__cplusplus) || __cplusplus < 201103L
typedef uint_least16_t char16_t;
typedef uint_least32_t char32_t;
#endif

KEEL_BEGIN_DECLS
/* A character above U+FFFF comes out of mbrtoc16 as two calls: the high
   surrogate (with the bytes counted), then the low one, returning
   (size_t)-3. c16rtomb holds a high surrogate (returning 0) until its low
   one arrives; any other order fails with EILSEQ. */
size_t mbrtoc16(char16_t *pc16, const char *s, size_t n, mbstate_t *ps);
size_t c16rtomb(char *s, char16_t c16, mbstate_t *ps);
size_t mbrtoc32(char32_t *pc32, const char *s, size_t n, mbstate_t *ps);
size_t c32rtomb(char *s, char32_t c32, mbstate_t *ps);
KEEL_END_DECLS

#endif
