// The wide-character classes, case mappings and widths as seen from
// keel's own code (wide/wide_classes.cpp).
#pragma once

#include <stddef.h>
#include <wchar.h>
#include <wctype.h>

namespace keel {
int iswalnum(wint_t c);
int iswalpha(wint_t c);
int iswblank(wint_t c);
int iswcntrl(wint_t c);
int iswdigit(wint_t c);
int iswgraph(wint_t c);
int iswlower(wint_t c);
int iswprint(wint_t c);
int iswpunct(wint_t c);
int iswspace(wint_t c);
int iswupper(wint_t c);
int iswxdigit(wint_t c);
wint_t towlower(wint_t c);
wint_t towupper(wint_t c);
int wcwidth(wchar_t c);
}  // namespace keel
