// keel's wide-character code against the host glibc in C.UTF-8, wherever
// both follow the same standard:
// - every code point (and values beyond U+10FFFF) through wcrtomb;
// - every byte sequence of up to 4 bytes through mbrtowc. A sequence is
//   decided by its shortest prefix that mbrtowc does not call incomplete
//   (mbrtowc reads no further), so the walk extends only the incomplete
//   prefixes: every decided prefix and every incomplete one is compared,
//   which covers all 2^32 four-byte inputs in a few million calls;
// - each decided sequence again one byte at a time (keel's restartable
//   state against glibc's);
// - random strings through mbsrtowcs and wcsrtombs, every code point
//   through mbrtoc16 and c16rtomb.
// keel's C locale (bytes 0x80..0xFF as U+DF80..U+DFFF) differs from
// glibc's by design and is checked against its own rule.
//
// Two differences from glibc 2.36 are known and counted apart (any other
// is a failure), both because glibc's UTF-8 still follows the old RFC 2279
// form of up to six bytes and 31 bits:
// - glibc's wcrtomb encodes values above U+10FFFF; keel refuses them
//   (EILSEQ), as UTF-8 since RFC 3629 does.
// - glibc's mbrtowc reports a prefix as incomplete (-2) when it can no
//   longer begin a valid character: lead bytes F5..FD, and E0, ED, F0, F4
//   with a second byte outside A0..BF, 80..9F, 90..BF, 80..8F (overlong
//   forms, surrogates, values above U+10FFFF). keel refuses at the byte
//   that rules the character out. The walk goes on into such a prefix
//   with glibc alone and checks what glibc makes of every extension.
// - There glibc's mbrtowc also decodes the four-byte forms of U+110000..
//   U+1FFFFF (F4 90..BF xx xx and F5..F7 xx xx xx), which keel refuses.
//   Any other extension glibc accepts is a failure: overlong forms and
//   surrogates are refused by both, sooner by keel.
// - When mbsrtowcs meets an invalid character, keel leaves *src at its
//   first byte, just past the last character converted, as ISO C asks;
//   glibc leaves it at the byte where it found the fault, up to three
//   bytes further.
//
// The wide printf engine (the byte engine in character mode on the UTF-8
// form of the format) is compared with glibc's swprintf over a table of
// widths, precisions and %n around multibyte text. glibc ends a %c whose
// byte is no character with -1 and errno untouched; keel sets EILSEQ, so
// only the result is compared there.
//
// Classes, widths and case mappings of every code point are compared the
// same way. glibc 2.36 made its tables from Unicode 14.0, keel from the
// version Debian's unicode-data carries (15.0): the characters new in
// that version (DerivedAge.txt) are counted apart, and so are these, where
// keel follows the Unicode data and glibc does not:
// - U+0085 NEXT LINE is White_Space, so keel's iswspace holds; not glibc's.
// - U+4DC0..U+4DFF (Yijing hexagrams) are East Asian Neutral: width 1 in
//   keel, 2 in glibc; U+3248..U+324F (circled numbers on black squares) are
//   Ambiguous, which keel counts as 1 column and glibc as 2.
// - U+0C04, U+0F82, U+0F83, U+11080, U+11081 (nonspacing signs) are
//   Alphabetic in Unicode 15.0's data: letters in keel, punctuation in
//   glibc; U+10FC, U+A7F2..U+A7F4, U+AB69 (modifier letters) are Lowercase
//   in Unicode 15.0's data: iswlower in keel, not in glibc.

#include <errno.h>
#include <stdarg.h>
#include <locale.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <uchar.h>
#include <wchar.h>

#include "format/format_input.h"
#include "format/format_output.h"
#include "wide/wide_routines.h"

#include <stdlib.h>
#include <wctype.h>

#include "wide/wide_classes.h"

namespace keel {
char *setlocale(int category, const char *name);
}  // namespace keel

namespace {

long passed, failed;
long glibc_encodes_beyond, glibc_waits_longer, glibc_waits_extensions, glibc_decodes_beyond;
long glibc_points_later;

void check(bool ok, const char *what, unsigned long detail) {
    if (ok) {
        ++passed;
        return;
    }
    if (++failed <= 30) printf("FAIL: %s (0x%lx)\n", what, detail);
}

uint64_t seed = 0x9e3779b97f4a7c15ULL;
uint64_t next() {
    seed ^= seed >> 12;
    seed ^= seed << 25;
    seed ^= seed >> 27;
    return seed * 0x2545f4914f6cdd1dULL;
}

unsigned long packed(const unsigned char *s, size_t n) {
    unsigned long v = 0;
    for (size_t i = 0; i < n; ++i) v = v << 8 | s[i];
    return v;
}

void check_encoding() {
    for (uint32_t c = 0; c <= 0x110100; ++c) {
        char mine[8], theirs[8];
        mbstate_t a = {}, b = {};
        errno = 0;
        size_t m = keel::wcrtomb(mine, static_cast<wchar_t>(c), &a);
        int mine_errno = errno;
        errno = 0;
        size_t t = ::wcrtomb(theirs, static_cast<wchar_t>(c), &b);
        bool same = m == t && (m == static_cast<size_t>(-1) ? mine_errno == errno
                                                             : memcmp(mine, theirs, m) == 0);
        if (!same && c > 0x10FFFF && m == static_cast<size_t>(-1) && mine_errno == EILSEQ) {
            ++glibc_encodes_beyond;
            continue;
        }
        check(same, "wcrtomb", c);
        // What is encoded decodes back to itself.
        if (m != static_cast<size_t>(-1)) {
            wchar_t back = 0;
            mbstate_t s = {};
            size_t r = keel::mbrtowc(&back, mine, m, &s);
            check(r == (c == 0 ? 0 : m) && static_cast<uint32_t>(back) == c, "round trip", c);
        }
    }
    static const uint32_t beyond[] = {0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};
    for (uint32_t c : beyond) {
        char mine[8];
        check(keel::wcrtomb(mine, static_cast<wchar_t>(c), nullptr) == static_cast<size_t>(-1),
              "wcrtomb beyond Unicode", c);
    }
}

long decided, incomplete;

constexpr size_t INVALID = static_cast<size_t>(-1), INCOMPLETE = static_cast<size_t>(-2);

// Below a prefix keel refused and glibc called incomplete: glibc must
// never accept an extension.
void walk_glibc_only(unsigned char *s, size_t n) {
    for (unsigned byte = 0; byte < 256; ++byte) {
        s[n] = static_cast<unsigned char>(byte);
        mbstate_t b = {};
        wchar_t theirs = 0;
        size_t t = ::mbrtowc(&theirs, reinterpret_cast<char *>(s), n + 1, &b);
        ++glibc_waits_extensions;
        if (t == n + 1 && static_cast<uint32_t>(theirs) > 0x10FFFF) {
            ++glibc_decodes_beyond;
            continue;
        }
        check(t == INVALID || t == INCOMPLETE, "glibc accepts what keel refused", packed(s, n + 1));
        if (t == INCOMPLETE && n + 1 < 4) walk_glibc_only(s, n + 1);
    }
}

// Compares mbrtowc on s[0..n) and extends it when both call it incomplete.
void walk(unsigned char *s, size_t n) {
    wchar_t mine = 0x5A5A, theirs = 0x5A5A;
    mbstate_t a = {}, b = {};
    size_t m = keel::mbrtowc(&mine, reinterpret_cast<char *>(s), n, &a);
    size_t t = ::mbrtowc(&theirs, reinterpret_cast<char *>(s), n, &b);
    if (m == INVALID && t == INCOMPLETE) {
        ++glibc_waits_longer;
        if (n < 4) walk_glibc_only(s, n);
        return;
    }
    bool same = m == t && (m > 4 || mine == theirs);
    check(same, "mbrtowc", packed(s, n));
    if (!same) printf("  %zu bytes %lx: keel %zd (U+%X) glibc %zd (U+%X)\n", n, packed(s, n),
                      static_cast<ssize_t>(m), static_cast<unsigned>(mine),
                      static_cast<ssize_t>(t), static_cast<unsigned>(theirs));
    if (m == static_cast<size_t>(-2)) {
        ++incomplete;
        if (n < 4)
            for (unsigned byte = 0; byte < 256; ++byte) {
                s[n] = static_cast<unsigned char>(byte);
                walk(s, n + 1);
            }
        return;
    }
    ++decided;
    // One byte at a time, with both libraries' states.
    mbstate_t sa = {}, sb = {};
    size_t used = m == 0 ? 1 : m == static_cast<size_t>(-1) ? n : m;
    for (size_t i = 0; i < used; ++i) {
        size_t rm = keel::mbrtowc(&mine, reinterpret_cast<char *>(s + i), 1, &sa);
        size_t rt = ::mbrtowc(&theirs, reinterpret_cast<char *>(s + i), 1, &sb);
        if (rm == INVALID && rt == INCOMPLETE) {  // the known difference again
            ++glibc_waits_longer;
            break;
        }
        check(rm == rt, "mbrtowc byte by byte", packed(s, n));
        if (rm != static_cast<size_t>(-2)) break;
    }
}

void check_decoding() {
    unsigned char s[4];
    for (unsigned byte = 0; byte < 256; ++byte) {
        s[0] = static_cast<unsigned char>(byte);
        walk(s, 1);
    }
    printf("  %ld decided sequences, %ld incomplete prefixes\n", decided, incomplete);
}

void check_strings() {
    for (int round = 0; round < 20000; ++round) {
        // Mostly valid text with an occasional stray byte.
        unsigned char text[40];
        size_t length = 0;
        while (length < 30) {
            uint64_t r = next();
            if (r % 29 == 0) {
                text[length++] = static_cast<unsigned char>(r >> 8);
                continue;
            }
            uint32_t c = static_cast<uint32_t>(r >> 16) % (r % 3 == 0 ? 0x110000 : 0x800);
            char bytes[4];
            size_t n = ::wcrtomb(bytes, static_cast<wchar_t>(c == 0 ? 1 : c), nullptr);
            if (n == static_cast<size_t>(-1)) continue;
            memcpy(text + length, bytes, n);
            length += n;
        }
        text[length] = 0;
        wchar_t mine[40], theirs[40];
        const char *pm = reinterpret_cast<char *>(text), *pt = pm;
        size_t limit = next() % 40;
        mbstate_t a = {}, b = {};
        size_t m = keel::mbsrtowcs(mine, &pm, limit, &a);
        size_t t = ::mbsrtowcs(theirs, &pt, limit, &b);
        if (m == INVALID && t == INVALID && pm < pt && pt - pm <= 3) {
            ++glibc_points_later;
            continue;
        }
        check(m == t && pm == pt &&
                  (m == static_cast<size_t>(-1) || memcmp(mine, theirs, m * sizeof(wchar_t)) == 0),
              "mbsrtowcs", static_cast<unsigned long>(round));
        if (m == static_cast<size_t>(-1) || m == limit) continue;
        char back_mine[160], back_theirs[160];
        const wchar_t *wm = mine, *wt = mine;
        limit = next() % 160;
        m = keel::wcsrtombs(back_mine, &wm, limit, nullptr);
        t = ::wcsrtombs(back_theirs, &wt, limit, nullptr);
        check(m == t && wm == wt && memcmp(back_mine, back_theirs, m) == 0, "wcsrtombs",
              static_cast<unsigned long>(round));
    }
}

void check_utf16() {
    for (uint32_t c = 1; c < 0x110000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        char bytes[4];
        size_t n = ::wcrtomb(bytes, static_cast<wchar_t>(c), nullptr);
        char16_t mine[2] = {}, theirs[2] = {};
        mbstate_t a = {}, b = {};
        size_t m = keel::mbrtoc16(mine, bytes, n, &a);
        size_t t = ::mbrtoc16(theirs, bytes, n, &b);
        bool same = m == t && mine[0] == theirs[0];
        if (c >= 0x10000) {
            m = keel::mbrtoc16(mine + 1, bytes, 0, &a);
            t = ::mbrtoc16(theirs + 1, bytes, 0, &b);
            same = same && m == t && mine[1] == theirs[1];
        }
        check(same, "mbrtoc16", c);
        // And back through c16rtomb.
        char out[8];
        mbstate_t s = {};
        size_t total = keel::c16rtomb(out, mine[0], &s);
        if (c >= 0x10000) total += keel::c16rtomb(out + total, mine[1], &s);
        check(total == n && memcmp(out, bytes, n) == 0, "c16rtomb", c);
    }
}

void check_c_locale() {
    keel::setlocale(LC_ALL, "C");
    for (unsigned byte = 0; byte < 256; ++byte) {
        char b = static_cast<char>(byte);
        wchar_t wc = 0;
        size_t r = keel::mbrtowc(&wc, &b, 1, nullptr);
        uint32_t want = byte < 0x80 ? byte : 0xDF00 + byte;
        check(r == (byte != 0) && static_cast<uint32_t>(wc) == want, "C locale byte", byte);
        check(keel::btowc(static_cast<int>(byte)) == want && keel::wctob(want) == static_cast<int>(byte),
              "C locale btowc/wctob", byte);
    }
    for (uint32_t c = 0x80; c <= 0x110000; ++c) {
        char out[4];
        size_t r = keel::wcrtomb(out, static_cast<wchar_t>(c), nullptr);
        bool byte_form = c >= 0xDF80 && c <= 0xDFFF;
        check(byte_form ? r == 1 && static_cast<unsigned char>(out[0]) == (c & 0xFF)
                        : r == static_cast<size_t>(-1),
              "C locale wcrtomb", c);
    }
}

// Code points of the Unicode version keel's tables come from that the
// version before it did not have.
bool *new_in_version;

void load_ages() {
    new_in_version = new bool[0x110000]();
    const char *path = KEEL_UNICODE_DATA_DIR "/DerivedAge.txt";
    FILE *f = fopen(path, "r");
    if (f == nullptr) {
        printf("cannot read %s\n", path);
        exit(1);
    }
    char line[256];
    while (fgets(line, sizeof line, f) != nullptr) {
        unsigned first, last;
        char age[16];
        int fields = sscanf(line, "%x..%x ; %15s", &first, &last, age);
        if (fields == 1 && sscanf(line, "%x ; %15s", &first, age) == 2) {  // one code point
            last = first;
            fields = 3;
        }
        if (fields == 3 && strcmp(age, "15.0") == 0)
            for (unsigned c = first; c <= last && c < 0x110000; ++c) new_in_version[c] = true;
    }
    fclose(f);
}

struct known_difference {
    const char *what;
    uint32_t first, last;
};
constexpr known_difference known[] = {
    {"space", 0x85, 0x85},       {"width", 0x4DC0, 0x4DFF},   {"width", 0x3248, 0x324F},
    {"alpha", 0x0C04, 0x0C04},   {"alpha", 0x0F82, 0x0F83},   {"alpha", 0x11080, 0x11081},
    {"punct", 0x0C04, 0x0C04},   {"punct", 0x0F82, 0x0F83},   {"punct", 0x11080, 0x11081},
    {"alnum", 0x0C04, 0x0C04},   {"alnum", 0x0F82, 0x0F83},   {"alnum", 0x11080, 0x11081},
    {"lower", 0x10FC, 0x10FC},   {"lower", 0xA7F2, 0xA7F4},   {"lower", 0xAB69, 0xAB69},
};
long newer_characters, known_choices;

void compare_fact(const char *what, uint32_t c, long mine, long theirs) {
    if (mine == theirs) {
        ++passed;
        return;
    }
    if (new_in_version[c]) {
        ++newer_characters;
        return;
    }
    for (const known_difference &k : known)
        if (strcmp(k.what, what) == 0 && c >= k.first && c <= k.last) {
            ++known_choices;
            return;
        }
    char label[64];
    snprintf(label, sizeof label, "%s: keel %ld glibc %ld", what, mine, theirs);
    check(false, label, c);
}

// keel's side of one wide format: the engine in character mode on the
// format's UTF-8 form, its output turned back into wide characters.
int keel_wide_format(wchar_t *out, size_t room, const wchar_t *format, ...) {
    char byte_format[256], text[256];
    const wchar_t *p = format;
    if (keel::wcsrtombs(byte_format, &p, sizeof byte_format, nullptr) == static_cast<size_t>(-1))
        return -1;
    va_list ap;
    va_start(ap, format);
    int n = keel::vsnprintf_characters(text, sizeof text, byte_format, ap);
    va_end(ap);
    if (n < 0) return -1;
    const char *q = text;
    size_t units = keel::mbsrtowcs(out, &q, room, nullptr);
    return units == static_cast<size_t>(-1) ? -2 : static_cast<int>(units);
}

template <typename... A>
void compare_wide_format(const wchar_t *format, A... args) {
    wchar_t mine[64], theirs[64];
    int r_mine = keel_wide_format(mine, 64, format, args...);
    int r_theirs = ::swprintf(theirs, 64, format, args...);
    bool same = r_mine == r_theirs && (r_mine < 0 || wcscmp(mine, theirs) == 0);
    if (!same) printf("  %ls: keel %d [%ls], glibc %d [%ls]\n", format, r_mine,
                      r_mine >= 0 ? mine : L"", r_theirs, r_theirs >= 0 ? theirs : L"");
    check(same, "wide format against glibc's swprintf", static_cast<unsigned long>(r_mine));
}

void check_wide_formatting() {
    compare_wide_format(L"%5ls|%-5ls|", L"\u00e9", L"\u20ac");
    compare_wide_format(L"%.1ls|%.2ls|%.0ls|", L"\u00e9a", L"\U0001F600\u00e9x", L"\u00e9");
    compare_wide_format(L"%6.2ls|", L"\u00e9\u00e8\u00ea");
    compare_wide_format(L"%5s|%-5s|", "\xc3\xa9", "\xf0\x9f\x98\x80");
    compare_wide_format(L"%.1s|%-4.2s|", "\xc3\xa9" "a", "\xe2\x82\xac\xc3\xa9xyz");
    compare_wide_format(L"%.1s|", "a\xff");  // only the characters printed are read
    compare_wide_format(L"%s|", "\xc3");   // cut by its terminator
    compare_wide_format(L"%s|", "\xff");
    compare_wide_format(L"%3lc|%-3lc|%lc", (wint_t)0x20ac, (wint_t)0xe9, (wint_t)0x1F600);
    compare_wide_format(L"\u00e9\u20ac%5d|%-4x|%6.2f", 42, 255u, 2.5);
    compare_wide_format(L"%*ls|%-*.*s|", 4, L"\u00e9\u00e8", 5, 1, "\u00e9\u00e8");
    compare_wide_format(L"%3c|%-3c|", 'a', 'b');
    wchar_t out[64];
    check(keel_wide_format(out, 64, L"%c", 0xe9) == ::swprintf(out, 64, L"%c", 0xe9),
          "a %c byte that is no character", 0xe9);
    // %n counts wide characters: the format's own, %ls's and %s's.
    int mine[2] = {-1, -1}, theirs[2] = {-1, -1};
    keel_wide_format(out, 64, L"\u00e9\u00e9%ls%n|%s%n", L"\u20ac\U0001F600", &mine[0],
                     "\xc3\xa9x", &mine[1]);
    ::swprintf(out, 64, L"\u00e9\u00e9%ls%n|%s%n", L"\u20ac\U0001F600", &theirs[0], "\xc3\xa9x",
               &theirs[1]);
    check(mine[0] == theirs[0] && mine[1] == theirs[1], "%n against glibc",
          static_cast<unsigned long>(mine[0]) << 8 | static_cast<unsigned long>(mine[1]));
}

// %l[ of the wide scanf functions: keel's sscanf on the UTF-8 form of the
// input and the format (as its swscanf does) against glibc's swscanf.
// The UTF-8 forms of a wide input and format, as keel's swscanf makes them.
struct utf8_forms {
    char input[64], format[64];
    utf8_forms(const wchar_t *wide_input, const wchar_t *wide_format) {
        keel::wcsrtombs(input, &wide_input, sizeof input, nullptr);
        keel::wcsrtombs(format, &wide_format, sizeof format, nullptr);
    }
};

void compare_wide_set(const wchar_t *input, const wchar_t *format) {
    utf8_forms bytes(input, format);
    wchar_t mine[2][16] = {}, theirs[2][16] = {};
    int r_mine = keel::sscanf(bytes.input, bytes.format, mine[0], mine[1]);
    int r_theirs = ::swscanf(input, format, theirs[0], theirs[1]);
    bool same = r_mine == r_theirs && wcscmp(mine[0], theirs[0]) == 0 &&
                wcscmp(mine[1], theirs[1]) == 0;
    if (!same) printf("  %ls on %ls: keel %d [%ls][%ls], glibc %d [%ls][%ls]\n", format, input,
                      r_mine, mine[0], mine[1], r_theirs, theirs[0], theirs[1]);
    check(same, "%l[ against glibc's swscanf", static_cast<unsigned long>(r_mine));
}

void check_wide_sets() {
    compare_wide_set(L"\u00e9\u00e9\u00e8x", L"%l[\u00e9]%ls");
    compare_wide_set(L"\u00e8\u00e9-z", L"%l[\u00e0-\u00ef-]%ls");
    compare_wide_set(L"ab\u20accd", L"%l[^\u20ac]%ls");
    compare_wide_set(L"]]-a", L"%l[]-]%ls");
    compare_wide_set(L"^^a", L"%l[^^]%ls");
    compare_wide_set(L"\U0001F600\U0001F601!", L"%l[\U0001F600-\U0001F64F]%ls");
    compare_wide_set(L"\u00e8", L"%l[a]%ls");
    compare_wide_set(L"", L"%l[a]");
    compare_wide_set(L"\u00e9\u00e9\u00e9", L"%2l[\u00e9]%ls");
    compare_wide_set(L"\u00e9t\u00e9 d\u2019\u00e9t\u00e9", L"%l[^ ] %l[a-z\u2019]");
}

// The byte fields of the wide scanf functions: keel's engine in character
// mode on the UTF-8 form of the input and the format (as its swscanf runs
// it) against glibc's swscanf. Every format takes two byte fields, then
// %n (or less of them).
int keel_wide_scan(const wchar_t *input, const wchar_t *format, ...) {
    utf8_forms bytes(input, format);
    va_list ap;
    va_start(ap, format);
    int r = keel::vsscanf_characters(bytes.input, bytes.format, ap);
    va_end(ap);
    return r;
}

void compare_wide_scan(const wchar_t *input, const wchar_t *format) {
    char mine[2][32] = {}, theirs[2][32] = {};
    int mine_n = -1, theirs_n = -1;
    int r_mine = keel_wide_scan(input, format, mine[0], mine[1], &mine_n);
    int r_theirs = ::swscanf(input, format, theirs[0], theirs[1], &theirs_n);
    bool same = r_mine == r_theirs && memcmp(mine, theirs, sizeof mine) == 0 && mine_n == theirs_n;
    if (!same) printf("  %ls on %ls: keel %d [%s][%s] %d, glibc %d [%s][%s] %d\n", format, input,
                      r_mine, mine[0], mine[1], mine_n, r_theirs, theirs[0], theirs[1], theirs_n);
    check(same, "wide scan against glibc's swscanf", static_cast<unsigned long>(r_mine));
}

void check_wide_scans() {
    // Widths count characters and never cut one.
    compare_wide_scan(L"\u00e9t\u00e9 x", L"%2s%s%n");
    compare_wide_scan(L"\U0001F600\u20ac\u00e9a", L"%1s%2s%n");
    compare_wide_scan(L"\u20ac\u20ac\u20ac", L"%5s%n");
    // %c with a width takes that many characters, white space included.
    compare_wide_scan(L"\u00e9 \u20acxy", L"%3c%c%n");
    compare_wide_scan(L"\u00e9\u00e9\u00e8", L"%2c%c%n");
    compare_wide_scan(L"\U0001F600z", L"%c%c%n");
    // Scan sets test whole characters; widths count them.
    compare_wide_scan(L"\u00e9\u00e8\u00e9,x", L"%2[^,]%[^,]%n");
    compare_wide_scan(L"\u00e9\u00e9\u00e8x", L"%[\u00e9]%[\u00e8x]%n");
    compare_wide_scan(L"\u00e8\u00e9", L"%[\u00e9]%n");
    compare_wide_scan(L"\u00e0\u00e9\u00ff!", L"%[\u00e0-\u00ef]%s%n");
    // %n counts characters: the format's own, the input's, the white space.
    compare_wide_scan(L"\u00e9\u00e9 \u20ac 42", L"\u00e9%s %s%n");
    compare_wide_scan(L"\u00e9\u20ac  12 \U0001F600", L"%*s %*d %s %n");
    compare_wide_scan(L"  \u00e9\u00e9ab", L"%*3c%s%n");
}

void check_classes() {
    load_ages();
    using test = int (*)(wint_t);
    static const struct {
        const char *what;
        test mine, theirs;
    } classes[] = {
        {"alnum", keel::iswalnum, ::iswalnum}, {"alpha", keel::iswalpha, ::iswalpha},
        {"blank", keel::iswblank, ::iswblank}, {"cntrl", keel::iswcntrl, ::iswcntrl},
        {"digit", keel::iswdigit, ::iswdigit}, {"graph", keel::iswgraph, ::iswgraph},
        {"lower", keel::iswlower, ::iswlower}, {"print", keel::iswprint, ::iswprint},
        {"punct", keel::iswpunct, ::iswpunct}, {"space", keel::iswspace, ::iswspace},
        {"upper", keel::iswupper, ::iswupper}, {"xdigit", keel::iswxdigit, ::iswxdigit},
    };
    for (uint32_t c = 0; c < 0x110000 + 16; ++c) {
        uint32_t known_c = c < 0x110000 ? c : 0x10FFFF;  // beyond: no age
        for (const auto &k : classes) compare_fact(k.what, known_c, k.mine(c) != 0, k.theirs(c) != 0);
        compare_fact("width", known_c, keel::wcwidth(static_cast<wchar_t>(c)), ::wcwidth(static_cast<wchar_t>(c)));
        compare_fact("towupper", known_c, keel::towupper(c), ::towupper(c));
        compare_fact("towlower", known_c, keel::towlower(c), ::towlower(c));
    }
    compare_fact("WEOF", 0, keel::iswalpha(WEOF) || keel::iswprint(WEOF), 0);
    compare_fact("WEOF", 0, keel::towupper(WEOF), ::towupper(WEOF));
}

}  // namespace

int main() {
    if (::setlocale(LC_ALL, "C.UTF-8") == nullptr) {
        printf("the host has no C.UTF-8 locale\n");
        return 1;
    }
    keel::setlocale(LC_ALL, "C.UTF-8");
    static const struct {
        const char *name;
        void (*run)();
    } parts[] = {
        {"wcrtomb against glibc, every code point", check_encoding},
        {"mbrtowc against glibc, every sequence up to 4 bytes", check_decoding},
        {"mbsrtowcs and wcsrtombs against glibc", check_strings},
        {"mbrtoc16 and c16rtomb against glibc", check_utf16},
        {"classes, widths and case mappings against glibc, every code point", check_classes},
        {"wide formatting against glibc's swprintf", check_wide_formatting},
        {"%l[ against glibc's swscanf", check_wide_sets},
        {"character-mode scanning against glibc's swscanf", check_wide_scans},
        {"the C locale's bytes", check_c_locale},
    };
    for (const auto &part : parts) {
        long before = passed + failed;
        part.run();
        printf("%s: %ld checks\n", part.name, passed + failed - before);
    }
    printf("known differences from glibc (see the head of host/wide_check.cpp):\n"
           "  wcrtomb above U+10FFFF, encoded by glibc, refused by keel: %ld\n"
           "  mbrtowc prefixes keel refuses and glibc calls incomplete: %ld\n"
           "  (their extensions: %ld checked, of which glibc decodes to values\n"
           "  above U+10FFFF, refused by keel: %ld; no other is accepted)\n"
           "  mbsrtowcs failures where glibc's *src lies inside the invalid character: %ld\n"
           "  class, width or case facts of characters new in Unicode 15.0: %ld\n"
           "  class or width facts where keel follows the Unicode data (listed above): %ld\n",
           glibc_encodes_beyond, glibc_waits_longer, glibc_waits_extensions, glibc_decodes_beyond,
           glibc_points_later, newer_characters, known_choices);
    printf("%ld passed, %ld failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
