/* qsort of 200k short strings (an array of pointers, compared with
   strcmp). */
#include <string.h>
#include "common.h"

static int by_text(const void *a, const void *b) {
    return strcmp(*(char *const *)a, *(char *const *)b);
}

int main(int argc, char **argv) {
    unsigned n = 200000 * bench_scale(argc, argv);
    char **v = malloc(n * sizeof *v);
    /* Each string gets its own 16-byte slot, enough for the longest string (14 letters) and its
       terminator. */
    char *text = malloc(n * 16);
    if (v == NULL || text == NULL) return 1;
    for (unsigned i = 0; i < n; i++) {
        char *s = text + 16 * i;
        unsigned len = 4 + bench_random() % 11;
        /* Only the letters a to d are used, so many strings share long prefixes or are equal, and
           strcmp has to look past the first byte. */
        for (unsigned j = 0; j < len; j++) s[j] = (char)('a' + bench_random() % 4);
        s[len] = 0;
        v[i] = s;
    }
    qsort(v, n, sizeof *v, by_text);
    unsigned sum = 2166136261u;
    /* Samples every 97th string of the sorted array. */
    for (unsigned i = 0; i < n; i += 97) sum = bench_fold(sum, v[i], strlen(v[i]));
    return bench_done(sum);
}
