#ifndef LETTERS_H
#define LETTERS_H
#include <stddef.h>
size_t count_letters(int count, char **words);
/* zlib's CRC-32 of the words one after the other. */
unsigned long words_checksum(int count, char **words);
#endif
