// strverscmp and strcasestr against the host's glibc on random strings
// over small alphabets (digits, zeros and separators make every case of
// the version order common). strcasestr is compared on ASCII text only:
// keel folds the ISO 8859-1 letters too, glibc's C locale does not.
// Prints "N passed, N failed".
#define _GNU_SOURCE 1
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "check_count.h"
#include "string/string_routines.h"

namespace {

uint64_t state = 0x2545f4914f6cdd1dULL;
unsigned below(unsigned n) {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return static_cast<unsigned>((state * 0x2545f4914f6cdd1dULL >> 33) % n);
}

int sign(int v) { return (v > 0) - (v < 0); }

void random_text(char *out, unsigned max, const char *alphabet) {
    unsigned n = below(max), letters = static_cast<unsigned>(strlen(alphabet));
    for (unsigned i = 0; i < n; ++i) out[i] = alphabet[below(letters)];
    out[n] = 0;
}

void check_version_order() {
    for (unsigned round = 0; round < 300000; ++round) {
        char a[16], b[16];
        random_text(a, 10, "0019a.");
        // Often a copy with a change, so long common prefixes are frequent.
        if (round % 2) {
            memcpy(b, a, sizeof a);
            random_text(b + below(static_cast<unsigned>(strlen(a)) + 1), 5, "0019a.");
        } else {
            random_text(b, 10, "0019a.");
        }
        int mine = sign(keel::strverscmp(a, b)), theirs = sign(::strverscmp(a, b));
        if (mine != theirs) fprintf(stderr, "strverscmp(\"%s\", \"%s\"): keel %d host %d\n", a, b, mine, theirs);
        check(mine == theirs, "strverscmp against host", round);
    }
}

void check_case_search() {
    for (unsigned round = 0; round < 100000; ++round) {
        char hay[32], needle[8];
        random_text(hay, 30, "aAbB-");
        random_text(needle, 5, "aAbB-");
        char *mine = keel::strcasestr(hay, needle);
        char *theirs = ::strcasestr(hay, needle);
        check(mine == theirs, "strcasestr against host", round);
    }
}

}  // namespace

int main() {
    check_version_order();
    check_case_search();
    printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
