/* Counts the words given on the command line and their letters, and
   prints the CRC-32 of their letters. */
#include <stdio.h>

#include "letters.h"

int main(int argc, char **argv) {
    char line[64];
    int n = snprintf(line, sizeof line, "%d words, %zu letters, crc %08lx\n", argc - 1,
                     count_letters(argc - 1, argv + 1), words_checksum(argc - 1, argv + 1));
    return printf("%s", line) == n ? 0 : 1;
}
