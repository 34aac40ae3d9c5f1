/* The letters of the words: a library of the project, shared where the
   platform has shared libraries and static with keel. */
#include <string.h>
#include <zlib.h>

#include "letters.h"

size_t count_letters(int count, char **words) {
    size_t letters = 0;
    for (int i = 0; i < count; i++) letters += strlen(words[i]);
    return letters;
}

unsigned long words_checksum(int count, char **words) {
    unsigned long crc = crc32(0L, Z_NULL, 0);
    for (int i = 0; i < count; i++)
        crc = crc32(crc, (const Bytef *)words[i], (uInt)strlen(words[i]));
    return crc;
}
