// fnmatch: shell-style wildcards, byte by byte (unsigned, case-sensitive).
//
// No recursion and no exponential backtracking: a '*' is remembered as the
// one place to retry from, and a later mismatch hands that star one more
// byte. This is enough because every other element of a pattern matches
// exactly one byte, so the leftmost way to place the later stars is never
// worse than any other. Time is at most pattern length times string length
// and the stack stays flat whatever the input.
//
// Under FNM_PATHNAME no wildcard may stand for a '/': the string and the
// pattern are cut at their slashes and matched piece by piece, so a star
// cannot reach past a piece's end. Under FNM_PERIOD a period that opens
// the string (or, with FNM_PATHNAME, opens a piece) must meet a literal
// period of the pattern.
#include <fnmatch.h>

#include "internal/export.h"
#include "string/char_class.h"
#include "string/sorting.h"

namespace keel {
namespace {

using byte = unsigned char;

struct text {
    const byte *begin;
    const byte *end;
};

bool escapes(int flags) { return !(flags & FNM_NOESCAPE); }

// For "[:", "[=" or "[." at p, the position just after the matching
// closing ":]", "=]" or ".]", or null when it does not close.
const byte *bracket_term_end(const byte *p, const byte *end) {
    byte kind = p[1];
    for (const byte *q = p + 2; q + 1 < end; ++q)
        if (q[0] == kind && q[1] == ']') return q + 2;
    return nullptr;
}

// Looks at the set that opens with the '[' at p. Returns the position
// after its closing ']', or null when the set does not close (nor a "[:",
// "[=" or "[." inside it) and the '[' is an ordinary byte. When c is given, *held tells whether the set
// matches it. (Under FNM_PATHNAME a set never meets a '/': the string is
// cut there before any set sees it.)
const byte *scan_set(const byte *p, const byte *end, int c, bool *held) {
    const byte *q = p + 1;
    bool negated = q < end && *q == '!';
    if (negated) ++q;
    bool found = false;
    bool first = true;
    for (;;) {
        if (q >= end) return nullptr;
        byte low = *q;
        if (low == ']' && !first) break;
        first = false;
        if (low == '[' && q + 1 < end && (q[1] == ':' || q[1] == '=' || q[1] == '.')) {
            // A "[:" without its ":]" leaves the set unfinished, and the
            // opening '[' is then an ordinary byte (POSIX).
            const byte *after = bracket_term_end(q, end);
            if (after == nullptr) return nullptr;
            unsigned length = static_cast<unsigned>(after - q - 4);
            if (q[1] == ':') {
                found = found || (c >= 0 && char_class_named_holds(char_class_named(q + 2, length), static_cast<byte>(c)));
            } else {
                // An equivalence class or collating element of the C
                // locale is one byte standing for itself.
                found = found || (length == 1 && q[2] == c);
            }
            q = after;
            continue;
        }
        byte high = low;
        if (q + 2 < end && q[1] == '-' && q[2] != ']') {
            high = q[2];
            q += 3;
        } else {
            ++q;
        }
        if (c >= low && c <= high) found = true;
    }
    if (held) *held = found != negated;
    return q + 1;
}

// Matches one element of the pattern (not a star) at p against byte c.
// Returns the position after the element, or null when it does not match.
const byte *match_one(const byte *p, const byte *end, int flags, byte c) {
    if (*p == '?') return p + 1;
    if (*p == '[') {
        bool held = false;
        if (const byte *after = scan_set(p, end, c, &held)) return held ? after : nullptr;
        return c == '[' ? p + 1 : nullptr;
    }
    if (*p == '\\' && escapes(flags)) {
        // A '\' at the very end of the pattern matches nothing.
        if (p + 1 >= end) return nullptr;
        ++p;
    }
    return *p == c ? p + 1 : nullptr;
}

// Whether the element at p is a literal period (plain or escaped).
bool literal_period(const byte *p, const byte *end, int flags) {
    if (p < end && *p == '\\' && escapes(flags)) ++p;
    return p < end && *p == '.';
}

// Matches one piece of the pattern against one piece of the string, with
// neither holding a separator that the other must meet.
bool match_piece(text pattern, text string, int flags, bool leading) {
    const byte *p = pattern.begin;
    const byte *s = string.begin;
    if (leading && (flags & FNM_PERIOD) && s < string.end && *s == '.' &&
        !literal_period(p, pattern.end, flags))
        return false;

    const byte *star_p = nullptr;  // the pattern just after the last star
    const byte *star_s = nullptr;  // where that star's share of the string ends
    while (s < string.end) {
        if (p < pattern.end && *p == '*') {
            while (p < pattern.end && *p == '*') ++p;
            star_p = p;
            star_s = s;
            continue;
        }
        if (p < pattern.end) {
            if (const byte *next = match_one(p, pattern.end, flags, *s)) {
                p = next;
                ++s;
                continue;
            }
        }
        if (star_p == nullptr) return false;
        // Give the last star one more byte and try the rest again.
        p = star_p;
        s = ++star_s;
    }
    while (p < pattern.end && *p == '*') ++p;
    return p == pattern.end;
}

// The end of the pattern piece that starts at p: the next '/' (plain or
// escaped) outside a set, or the end of the pattern.
const byte *pattern_piece_end(const byte *p, const byte *end, int flags) {
    while (p < end) {
        if (*p == '/') return p;
        if (*p == '\\' && escapes(flags) && p + 1 < end) {
            if (p[1] == '/') return p;
            p += 2;
            continue;
        }
        if (*p == '[') {
            if (const byte *after = scan_set(p, end, -1, nullptr)) {
                p = after;
                continue;
            }
        }
        ++p;
    }
    return end;
}

const byte *string_piece_end(const byte *s, const byte *end) {
    while (s < end && *s != '/') ++s;
    return s;
}

const byte *string_end(const byte *s) {
    while (*s) ++s;
    return s;
}

}  // namespace

int fnmatch(const char *pattern_text, const char *string_text, int flags) {
    const byte *p = reinterpret_cast<const byte *>(pattern_text);
    const byte *s = reinterpret_cast<const byte *>(string_text);
    const byte *p_end = string_end(p);
    const byte *s_end = string_end(s);

    if (!(flags & FNM_PATHNAME))
        return match_piece({p, p_end}, {s, s_end}, flags, true) ? 0 : FNM_NOMATCH;

    // Piece by piece: each '/' of the string meets a '/' of the pattern.
    for (;;) {
        const byte *p_cut = pattern_piece_end(p, p_end, flags);
        const byte *s_cut = string_piece_end(s, s_end);
        if (!match_piece({p, p_cut}, {s, s_cut}, flags, true)) return FNM_NOMATCH;
        bool pattern_done = p_cut == p_end;
        bool string_done = s_cut == s_end;
        if (pattern_done || string_done) return pattern_done && string_done ? 0 : FNM_NOMATCH;
        p = p_cut + (*p_cut == '\\' ? 2 : 1);
        s = s_cut + 1;
    }
}

}  // namespace keel

KEEL_EXPORT(fnmatch)
