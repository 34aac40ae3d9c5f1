/* Wide characters: conversion to and from the multibyte form of the
   locale (strict UTF-8 in a UTF-8 locale; bytes in the C locale, where
   0x80..0xFF are the wide characters U+DF80..U+DFFF), the wcs and wmem
   string functions and number parsing. wchar_t holds a Unicode code
   point (32-bit unsigned). */
#ifndef KEEL_WCHAR_H
#define KEEL_WCHAR_H

#include <keel/defs.h>
#include <keel/locale_t.h>
#define __need_size_t
#define __need_wchar_t
#define __need_wint_t
#include <stddef.h>
#include <stdarg.h>

#ifndef WEOF
#define WEOF ((wint_t)-1)
#endif
#ifndef WCHAR_MIN
#define WCHAR_MIN __WCHAR_MIN__
#define WCHAR_MAX __WCHAR_MAX__
#endif

/* The conversion state: a character begun but not finished. A zeroed
   object is the initial state. */
#ifndef KEEL_MBSTATE_DEFINED
#define KEEL_MBSTATE_DEFINED
typedef struct {
    unsigned __value;
    unsigned __pending;
} mbstate_t;
#endif
KEEL_STATIC_ASSERT(sizeof(mbstate_t) == 8, "mbstate_t layout");

KEEL_BEGIN_DECLS
/* A null state pointer means the function's own internal state. */
size_t mbrtowc(wchar_t *pwc, const char *s, size_t n, mbstate_t *ps);
size_t wcrtomb(char *s, wchar_t wc, mbstate_t *ps);
size_t mbrlen(const char *s, size_t n, mbstate_t *ps);
int mbsinit(const mbstate_t *ps);
size_t mbsrtowcs(wchar_t *dst, const char **src, size_t len, mbstate_t *ps);
size_t mbsnrtowcs(wchar_t *dst, const char **src, size_t nms, size_t len, mbstate_t *ps);
size_t wcsrtombs(char *dst, const wchar_t **src, size_t len, mbstate_t *ps);
size_t wcsnrtombs(char *dst, const wchar_t **src, size_t nwc, size_t len, mbstate_t *ps);
wint_t btowc(int c);
int wctob(wint_t wc);

size_t wcslen(const wchar_t *s);
size_t wcsnlen(const wchar_t *s, size_t maxlen);
wchar_t *wcscpy(wchar_t *dst, const wchar_t *src);
wchar_t *wcsncpy(wchar_t *dst, const wchar_t *src, size_t n);
wchar_t *wcpcpy(wchar_t *dst, const wchar_t *src);
wchar_t *wcpncpy(wchar_t *dst, const wchar_t *src, size_t n);
wchar_t *wcscat(wchar_t *dst, const wchar_t *src);
wchar_t *wcsncat(wchar_t *dst, const wchar_t *src, size_t n);
int wcscmp(const wchar_t *a, const wchar_t *b);
int wcsncmp(const wchar_t *a, const wchar_t *b, size_t n);
wchar_t *wcschr(const wchar_t *s, wchar_t c);
wchar_t *wcsrchr(const wchar_t *s, wchar_t c);
wchar_t *wcsstr(const wchar_t *hay, const wchar_t *needle);
wchar_t *wcswcs(const wchar_t *hay, const wchar_t *needle);
size_t wcsspn(const wchar_t *s, const wchar_t *accept);
size_t wcscspn(const wchar_t *s, const wchar_t *reject);
wchar_t *wcspbrk(const wchar_t *s, const wchar_t *set);
wchar_t *wcstok(wchar_t *s, const wchar_t *delim, wchar_t **save);
wchar_t *wcsdup(const wchar_t *s);
/* Collation is code point order in every keel locale. */
int wcscoll(const wchar_t *a, const wchar_t *b);
size_t wcsxfrm(wchar_t *dst, const wchar_t *src, size_t n);
int wcscoll_l(const wchar_t *a, const wchar_t *b, locale_t locale);
size_t wcsxfrm_l(wchar_t *dst, const wchar_t *src, size_t n, locale_t locale);

wchar_t *wmemcpy(wchar_t *dst, const wchar_t *src, size_t n);
wchar_t *wmempcpy(wchar_t *dst, const wchar_t *src, size_t n);
wchar_t *wmemmove(wchar_t *dst, const wchar_t *src, size_t n);
wchar_t *wmemset(wchar_t *s, wchar_t c, size_t n);
int wmemcmp(const wchar_t *a, const wchar_t *b, size_t n);
wchar_t *wmemchr(const wchar_t *s, wchar_t c, size_t n);

/* Numbers, through the parsers of strtol and strtod; only ASCII digits,
   signs and letters form a number. */
long wcstol(const wchar_t *s, wchar_t **end, int base);
unsigned long wcstoul(const wchar_t *s, wchar_t **end, int base);
long long wcstoll(const wchar_t *s, wchar_t **end, int base);
unsigned long long wcstoull(const wchar_t *s, wchar_t **end, int base);
double wcstod(const wchar_t *s, wchar_t **end);
float wcstof(const wchar_t *s, wchar_t **end);
long double wcstold(const wchar_t *s, wchar_t **end);

/* Columns a character takes on a terminal: 0 for the null character and
   for combining and zero-width ones, 2 for East Asian wide ones, -1 for
   what is not printable. wcswidth adds them up over at most n units, -1
   when any is not printable. */
int wcwidth(wchar_t c);
int wcswidth(const wchar_t *s, size_t n);
/* Case-insensitive comparison by simple lower-case mapping. */
int wcscasecmp(const wchar_t *a, const wchar_t *b);
int wcsncasecmp(const wchar_t *a, const wchar_t *b, size_t n);
int wcscasecmp_l(const wchar_t *a, const wchar_t *b, locale_t locale);

/* Wide streams: wide characters over keel's byte streams, as the locale's
   multibyte characters. A stream's orientation is set by fwide and by the
   wide functions; byte functions work on any stream. (struct keel_stream
   is FILE.) An invalid or unfinished character read fails with EILSEQ. */
struct keel_stream;
int fwide(struct keel_stream *stream, int mode);
wint_t fgetwc(struct keel_stream *stream);
wint_t getwc(struct keel_stream *stream);
wint_t getwchar(void);
wint_t fputwc(wchar_t wc, struct keel_stream *stream);
wint_t putwc(wchar_t wc, struct keel_stream *stream);
wint_t putwchar(wchar_t wc);
wint_t ungetwc(wint_t wc, struct keel_stream *stream);
wchar_t *fgetws(wchar_t *ws, int n, struct keel_stream *stream);
int fputws(const wchar_t *ws, struct keel_stream *stream);

/* Wide formatting through the byte engines on the multibyte form of the
   format. printf's widths, precisions, %n and results count wide
   characters; swprintf returns -1 when the n wide characters (terminator
   included) do not hold the whole output. scanf's widths and %n count
   bytes of the multibyte text. */
int swprintf(wchar_t *ws, size_t n, const wchar_t *format, ...);
int vswprintf(wchar_t *ws, size_t n, const wchar_t *format, va_list ap);
int fwprintf(struct keel_stream *stream, const wchar_t *format, ...);
int vfwprintf(struct keel_stream *stream, const wchar_t *format, va_list ap);
int wprintf(const wchar_t *format, ...);
int vwprintf(const wchar_t *format, va_list ap);
int swscanf(const wchar_t *ws, const wchar_t *format, ...);
int vswscanf(const wchar_t *ws, const wchar_t *format, va_list ap);
int fwscanf(struct keel_stream *stream, const wchar_t *format, ...);
int vfwscanf(struct keel_stream *stream, const wchar_t *format, va_list ap);
int wscanf(const wchar_t *format, ...);
int vwscanf(const wchar_t *format, va_list ap);
int wcsncasecmp_l(const wchar_t *a, const wchar_t *b, size_t n, locale_t locale);

/* strftime on the multibyte form of the format; the result counts wide
   characters, 0 when it does not fit maxsize with its terminator. */
struct tm;
size_t wcsftime(wchar_t *ws, size_t maxsize, const wchar_t *format, const struct tm *tm);
KEEL_END_DECLS

#endif
