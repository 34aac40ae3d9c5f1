// Wide-character classes, case mappings and column widths, from the
// tables scripts/unicode-tables.py generates out of the Unicode Character
// Database at build time (its head comment says what each class means).
//
// A code point's byte of facts is three array reads: chunk_index by its
// top bits, block_index by its middle bits, block_facts by its low bits.
// Case mappings are bisections over runs of code points sharing one
// difference (about 200 runs each way: 8 steps). Everything is the same
// in every locale, as in musl: the C locale's bytes 0x80..0xFF (U+DF80..
// U+DFFF, surrogates) belong to no class and have no width.

#include <wctype.h>

#include "internal/export.h"
#include "string/string_routines.h"
#include "unicode_tables.h"
#include "wide/wide_classes.h"
#include "wide/wide_routines.h"

namespace keel {

namespace {
// The bits of a fact byte (scripts/unicode-tables.py).
enum : unsigned {
    FACT_UPPER = 0x01,
    FACT_LOWER = 0x02,
    FACT_ALPHA = 0x04,
    FACT_SPACE = 0x08,
    FACT_CNTRL = 0x10,
    FACT_PRINT = 0x20,
    FACT_WIDTH_SHIFT = 6,  // 0: one column, 1: none, 2: two
};

constexpr uint32_t CODE_POINTS = 0x110000;

unsigned facts_of(wint_t c) {
    if (c >= CODE_POINTS) return 0;
    using namespace unicode;
    unsigned chunk = chunk_index[c >> CHUNK_SHIFT];
    unsigned in_chunk = (c >> BLOCK_SHIFT) & ((1u << (CHUNK_SHIFT - BLOCK_SHIFT)) - 1);
    unsigned block = block_index[(chunk << (CHUNK_SHIFT - BLOCK_SHIFT)) + in_chunk];
    return block_facts[(block << BLOCK_SHIFT) + (c & ((1u << BLOCK_SHIFT) - 1))];
}

template <size_t count>
wint_t map_case(wint_t c, const unicode::case_run (&runs)[count]) {
    if (c >= CODE_POINTS) return c;
    // The last run starting at or below c.
    size_t low = 0, high = count;
    while (low < high) {
        size_t middle = (low + high) / 2;
        if ((runs[middle].packed & 0x1FFFFF) <= c) low = middle + 1;
        else high = middle;
    }
    if (low == 0) return c;
    const unicode::case_run &run = runs[low - 1];
    uint32_t first = run.packed & 0x1FFFFF;
    uint32_t stride = ((run.packed >> 21) & 1) + 1;
    uint32_t count_in_run = (run.packed >> 22) + 1;
    uint32_t offset = c - first;
    if (offset % stride != 0 || offset / stride >= count_in_run) return c;
    return static_cast<wint_t>(static_cast<int32_t>(c) + run.delta);
}

inline bool is_digit(wint_t c) { return c - '0' <= 9; }
}  // namespace

int iswalpha(wint_t c) { return (facts_of(c) & FACT_ALPHA) != 0; }
int iswupper(wint_t c) { return (facts_of(c) & FACT_UPPER) != 0; }
int iswlower(wint_t c) { return (facts_of(c) & FACT_LOWER) != 0; }
int iswspace(wint_t c) { return (facts_of(c) & FACT_SPACE) != 0; }
int iswcntrl(wint_t c) { return (facts_of(c) & FACT_CNTRL) != 0; }
int iswprint(wint_t c) { return (facts_of(c) & FACT_PRINT) != 0; }
int iswdigit(wint_t c) { return is_digit(c); }
int iswxdigit(wint_t c) { return is_digit(c) || (c | 0x20) - 'a' < 6; }
int iswalnum(wint_t c) { return is_digit(c) || iswalpha(c); }

// Blank: the spaces that separate words on a line, which are the spaces
// that are not controls, and the tab.
int iswblank(wint_t c) {
    return c == '\t' || (facts_of(c) & (FACT_SPACE | FACT_CNTRL)) == FACT_SPACE;
}

int iswgraph(wint_t c) { return (facts_of(c) & (FACT_PRINT | FACT_SPACE)) == FACT_PRINT; }

// Punctuation in the POSIX sense: every visible character that is no
// letter or digit (symbols and marks included).
int iswpunct(wint_t c) {
    return (facts_of(c) & (FACT_PRINT | FACT_SPACE | FACT_ALPHA)) == FACT_PRINT && !is_digit(c);
}

wint_t towupper(wint_t c) { return map_case(c, unicode::to_upper_runs); }
wint_t towlower(wint_t c) { return map_case(c, unicode::to_lower_runs); }

int wcwidth(wchar_t c) {
    if (c == 0) return 0;
    unsigned facts = facts_of(static_cast<wint_t>(c));
    if ((facts & FACT_PRINT) == 0) return -1;
    static constexpr signed char columns[4] = {1, 0, 2, 1};
    return columns[facts >> FACT_WIDTH_SHIFT];
}

int wcswidth(const wchar_t *s, size_t n) {
    int total = 0;
    for (; n != 0 && *s != 0; --n, ++s) {
        int width = wcwidth(*s);
        if (width < 0) return -1;
        total += width;
    }
    return total;
}

namespace {
using class_test = int (*)(wint_t);
struct named_class {
    const char *name;
    class_test test;
};
// wctype's handles are 1 + the place in this list.
constexpr named_class classes[] = {
    {"alnum", iswalnum}, {"alpha", iswalpha}, {"blank", iswblank}, {"cntrl", iswcntrl},
    {"digit", iswdigit}, {"graph", iswgraph}, {"lower", iswlower}, {"print", iswprint},
    {"punct", iswpunct}, {"space", iswspace}, {"upper", iswupper}, {"xdigit", iswxdigit},
};
constexpr size_t CLASS_COUNT = sizeof classes / sizeof classes[0];

// wctrans's handles point at these.
constexpr int to_upper_tag = 1, to_lower_tag = 2;
}  // namespace

wctype_t wctype(const char *name) {
    for (size_t i = 0; i < CLASS_COUNT; ++i)
        if (strcmp(name, classes[i].name) == 0) return i + 1;
    return 0;
}

int iswctype(wint_t c, wctype_t type) {
    return type - 1 < CLASS_COUNT ? classes[type - 1].test(c) : 0;
}

wctrans_t wctrans(const char *name) {
    if (strcmp(name, "toupper") == 0) return &to_upper_tag;
    if (strcmp(name, "tolower") == 0) return &to_lower_tag;
    return nullptr;
}

wint_t towctrans(wint_t c, wctrans_t mapping) {
    if (mapping == &to_upper_tag) return towupper(c);
    if (mapping == &to_lower_tag) return towlower(c);
    return c;
}

int wcsncasecmp(const wchar_t *a, const wchar_t *b, size_t n) {
    for (; n != 0; --n, ++a, ++b) {
        wint_t x = towlower(static_cast<wint_t>(*a)), y = towlower(static_cast<wint_t>(*b));
        if (x != y) return x < y ? -1 : 1;
        if (*a == 0) break;
    }
    return 0;
}

int wcscasecmp(const wchar_t *a, const wchar_t *b) { return wcsncasecmp(a, b, SIZE_MAX); }

}  // namespace keel

KEEL_EXPORT(iswalnum)
KEEL_EXPORT(iswalpha)
KEEL_EXPORT(iswblank)
KEEL_EXPORT(iswcntrl)
KEEL_EXPORT(iswdigit)
KEEL_EXPORT(iswgraph)
KEEL_EXPORT(iswlower)
KEEL_EXPORT(iswprint)
KEEL_EXPORT(iswpunct)
KEEL_EXPORT(iswspace)
KEEL_EXPORT(iswupper)
KEEL_EXPORT(iswxdigit)
KEEL_EXPORT(towlower)
KEEL_EXPORT(towupper)
KEEL_EXPORT(wctype)
KEEL_EXPORT(iswctype)
KEEL_EXPORT(wctrans)
KEEL_EXPORT(towctrans)
KEEL_EXPORT(wcwidth)
KEEL_EXPORT(wcswidth)
KEEL_EXPORT(wcscasecmp)
KEEL_EXPORT(wcsncasecmp)
// Every keel locale has the same classes, so each _l form is its plain
// form, whose code never reads the extra argument (passed in a register
// or on the stack after the others).
KEEL_EXPORT_AS(iswalnum_l, iswalnum)
KEEL_EXPORT_AS(iswalpha_l, iswalpha)
KEEL_EXPORT_AS(iswblank_l, iswblank)
KEEL_EXPORT_AS(iswcntrl_l, iswcntrl)
KEEL_EXPORT_AS(iswdigit_l, iswdigit)
KEEL_EXPORT_AS(iswgraph_l, iswgraph)
KEEL_EXPORT_AS(iswlower_l, iswlower)
KEEL_EXPORT_AS(iswprint_l, iswprint)
KEEL_EXPORT_AS(iswpunct_l, iswpunct)
KEEL_EXPORT_AS(iswspace_l, iswspace)
KEEL_EXPORT_AS(iswupper_l, iswupper)
KEEL_EXPORT_AS(iswxdigit_l, iswxdigit)
KEEL_EXPORT_AS(towlower_l, towlower)
KEEL_EXPORT_AS(towupper_l, towupper)
KEEL_EXPORT_AS(wctype_l, wctype)
KEEL_EXPORT_AS(iswctype_l, iswctype)
KEEL_EXPORT_AS(wctrans_l, wctrans)
KEEL_EXPORT_AS(towctrans_l, towctrans)
KEEL_EXPORT_AS(wcscasecmp_l, wcscasecmp)
KEEL_EXPORT_AS(wcsncasecmp_l, wcsncasecmp)
