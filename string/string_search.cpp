// Searches: substrings, single characters and character sets.

#include "internal/export.h"
#include "string/string_routines.h"
#include "string/word_access.h"

namespace keel {

// The needle's second byte is tested first, so most candidate positions
// cost one comparison. The steps skip only positions whose first byte is
// known not to be the needle's first byte: after a mismatch on y at k + 1,
// position k + 1 starts with a non-y byte, which rules it out when x = y;
// after a match on y at k + 1, it starts with y, which rules it out when
// x differs from y.
void *memmem(const void *hay, size_t hlen, const void *needle, size_t nlen) {
    auto *h = static_cast<const unsigned char *>(hay);
    auto *n = static_cast<const unsigned char *>(needle);
    // The empty needle occurs at the very start of every haystack.
    if (nlen == 0) return const_cast<unsigned char *>(h);
    if (nlen > hlen) return nullptr;
    if (nlen == 1) return memchr(h, n[0], hlen);

    const unsigned char x = n[0], y = n[1];
    const size_t step_on_mismatch = x == y ? 2 : 1;
    const size_t step_on_match = x == y ? 1 : 2;
    const size_t last = hlen - nlen;
    for (size_t k = 0; k <= last;) {
        if (h[k + 1] != y) {
            k += step_on_mismatch;
            continue;
        }
        if (memcmp(h + k + 2, n + 2, nlen - 2) == 0 && h[k] == x)
            return const_cast<unsigned char *>(h + k);
        k += step_on_match;
    }
    return nullptr;
}

// Aligned words are skipped while they hold neither the byte nor the
// terminator; the byte loop settles which of the two comes first.
KEEL_WHOLE_WORD_READS char *strchr(const char *s, int c) {
    const char wanted = static_cast<char>(c);
    for (; !words::aligned(s); ++s) {
        if (*s == wanted) return const_cast<char *>(s);
        if (*s == 0) return nullptr;
    }
    const words::word pattern = words::repeated(static_cast<unsigned char>(c));
    for (;; s += sizeof(words::word)) {
        const words::word w = words::load_whole(s);
        // The first byte that is either ends the search.
        if (const words::word stop = words::zero_bytes(w) | words::zero_bytes(w ^ pattern); stop != 0) {
            s += words::first_zero_byte(stop);
            return *s == wanted ? const_cast<char *>(s) : nullptr;
        }
    }
}

// strchr's word-at-a-time search; when the byte is not there, strlen's
// finds the terminator.
char *strchrnul(const char *s, int c) {
    char *found = strchr(s, c);
    return found != nullptr ? found : const_cast<char *>(s) + strlen(s);
}

char *strrchr(const char *s, int c) {
    const char wanted = static_cast<char>(c);
    const char *found = nullptr;
    // The terminator belongs to the string: searching for 0 finds it.
    for (;; ++s) {
        if (*s == wanted) found = s;
        if (*s == 0) return const_cast<char *>(found);
    }
}

char *strstr(const char *hay, const char *needle) {
    return static_cast<char *>(memmem(hay, strlen(hay), needle, strlen(needle)));
}

// Tries every start in turn: O(length of hay × length of needle) at
// worst, as the plain strcasecmp folding leaves no cheap skip table.
char *strcasestr(const char *hay, const char *needle) {
    const size_t length = strlen(needle);
    for (;; ++hay) {
        if (strncasecmp(hay, needle, length) == 0) return const_cast<char *>(hay);
        if (*hay == 0) return nullptr;
    }
}

// One clear of a 256-entry table buys a single lookup per byte of s. The
// terminator's entry is set to stop, so it always ends the count: as a
// byte outside the set for strspn, as one inside it for strcspn.
size_t string_span(const char *s, const char *set, int stop) {
    unsigned char in_set[256];
    memset(in_set, 0, sizeof in_set);
    for (auto *p = reinterpret_cast<const unsigned char *>(set); *p != 0; ++p)
        in_set[*p] = 1;
    in_set[0] = static_cast<unsigned char>(stop);
    auto *p = reinterpret_cast<const unsigned char *>(s);
    size_t i = 0;
    while (in_set[p[i]] != stop) ++i;
    return i;
}

size_t strspn(const char *s, const char *accept) { return string_span(s, accept, 0); }

size_t strcspn(const char *s, const char *reject) { return string_span(s, reject, 1); }

char *strpbrk(const char *s, const char *set) {
    const size_t i = string_span(s, set, 1);
    return s[i] != 0 ? const_cast<char *>(s + i) : nullptr;
}

}  // namespace keel

KEEL_EXPORT(memmem)
KEEL_EXPORT(strchrnul)
KEEL_EXPORT(strchr)
KEEL_EXPORT(strrchr)
// The BSD names of strchr and strrchr.
KEEL_EXPORT_AS(index, strchr)
KEEL_EXPORT_AS(rindex, strrchr)
KEEL_EXPORT(strstr)
KEEL_EXPORT(strcasestr)
KEEL_EXPORT(string_span)
KEEL_EXPORT(strspn)
KEEL_EXPORT(strcspn)
KEEL_EXPORT(strpbrk)
