// fnmatch against the host's, on patterns and strings made of the bytes
// that mean something to it, under every mix of flags; and on long raw
// inputs, where only the answer's shape and the time (the fuzzer's
// timeout) are checked.
#include <fnmatch.h>
#include <string.h>

#include "fuzz_input.h"
#include "string/sorting.h"

namespace {
const char *const pattern_pieces[] = {"a", "b", ".", "/", "*", "?", "[", "]", "!", "-", "\\",
                                      "[a-c]", "[!a]", "[]a]", "[[:alpha:]]", "[[:digit:]]",
                                      "**", "*a", "a*", "\\*", "\\/", ".*", "/."};
const char *const text_pieces[] = {"a", "b", ".", "/", "*", "?", "[", "]", "!", "-", "\\",
                                   "ab", "a/b", "/.", "..", "1", "Z", "_"};

// Where keel keeps rules of its own, the host is not asked.
bool host_comparable(const char *pattern, int flags) {
    const char *backslash = strrchr(pattern, '\\');
    if (!(flags & FNM_NOESCAPE) && backslash && (strchr(pattern, '[') || backslash[1] == 0))
        return false;  // '\' inside a set or ending the pattern
    // A set holding a "[:", "[." or "[=" that does not close leaves its
    // '[' an ordinary byte to keel (POSIX); the host reads them as members.
    for (const char *p = pattern; (p = strchr(p, '[')) != nullptr; ++p) {
        if (p[1] != ':' && p[1] != '.' && p[1] != '=') continue;
        const char closing[] = {p[1], ']', 0};
        if (!strstr(p + 2, closing)) return false;
    }
    if ((flags & FNM_PATHNAME) && !(flags & FNM_NOESCAPE) && strstr(pattern, "\\/")) return false;
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz_input in(data, size);
    int flags = in.byte() & (FNM_PATHNAME | FNM_NOESCAPE | FNM_PERIOD);
    if (in.byte() & 1) {
        // Raw: the rest split in two at its first zero byte.
        const char *rest = reinterpret_cast<const char *>(data) + (size > 2 ? 2 : size);
        size_t left = size > 2 ? size - 2 : 0;
        char *pattern = new char[left + 1];
        memcpy(pattern, rest, left);
        pattern[left] = 0;
        const char *text = pattern + strlen(pattern);
        if (text < pattern + left) ++text;
        int r = keel::fnmatch(pattern, text, flags);
        FUZZ_CHECK("fnmatch", r == 0 || r == FNM_NOMATCH);
        delete[] pattern;
        return 0;
    }
    char pattern[64], text[64];
    in.text(pattern, sizeof pattern, pattern_pieces);
    in.text(text, sizeof text, text_pieces);
    int mine = keel::fnmatch(pattern, text, flags);
    FUZZ_CHECK("fnmatch", mine == 0 || mine == FNM_NOMATCH);
    if (host_comparable(pattern, flags)) FUZZ_CHECK("fnmatch", mine == ::fnmatch(pattern, text, flags));
    return 0;
}
