/* getline and getdelim against a model split of the text. The input
   chooses the stream's buffer size (1..64 bytes, so that lines cross many
   refills), a start block (none, or a small one of the caller's) and, for
   each call, getline or getdelim with a delimiter; the rest is the text,
   read through fmemopen. Every call must return the next piece up to and
   including the delimiter (or the rest at the end, or -1 when nothing is
   left), terminated, in a block large enough, with the stream's position
   just after it. */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "replay.h"

static void fuzz_one(const unsigned char *data, size_t size) {
    struct fuzz_input in = {data, size};
    unsigned capacity = 1 + fuzz_below(&in, 64);
    unsigned start = fuzz_below(&in, 4);
    unsigned char choices[16];
    for (unsigned i = 0; i < sizeof choices; i++) choices[i] = (unsigned char)fuzz_byte(&in);
    const unsigned char *text = in.data;
    size_t length = in.left;
    if (length == 0) return;  /* fmemopen takes no empty block */

    FILE *f = fmemopen((void *)text, length, "r");
    FUZZ_CHECK(f != NULL);
    if (f == NULL) return;
    FUZZ_CHECK(setvbuf(f, NULL, _IOFBF, capacity) == 0);

    char *line = NULL;
    size_t room = 12345; /* ignored while line is null */
    if (start == 1) {
        room = 1;
        line = malloc(room);
    } else if (start == 2) {
        room = 7;
        line = malloc(room);
    }
    size_t at = 0;
    for (unsigned call = 0; call < 200; call++) {
        unsigned choice = choices[call % sizeof choices];
        int delim = choice < 96 ? '\n' : choice < 160 ? ':' : choice < 200 ? 0 : (int)(choice & 0x7f);
        errno = 0;
        ssize_t got = (choice & 1) && delim == '\n' ? getline(&line, &room, f)
                                                    : getdelim(&line, &room, delim, f);
        /* The model: up to and including the next delimiter, or the rest. */
        if (at == length) {
            FUZZ_CHECK(got == -1);
            FUZZ_CHECK(feof(f) && !ferror(f));
            break;
        }
        const unsigned char *found = memchr(text + at, delim, length - at);
        size_t want = found ? (size_t)(found - text) + 1 - at : length - at;
        FUZZ_CHECK(got == (ssize_t)want);
        if (got != (ssize_t)want) break;
        FUZZ_CHECK(line != NULL && room >= want + 1);
        FUZZ_CHECK(memcmp(line, text + at, want) == 0 && line[want] == 0);
        at += want;
        FUZZ_CHECK(ftell(f) == (long)at);
        FUZZ_CHECK(!ferror(f));
    }
    free(line);
    fclose(f);
}
