/* Counts the words given on the command line and their letters. */
#include <stdio.h>
#include <string.h>

int main(int argc, char **argv) {
    size_t letters = 0;
    for (int i = 1; i < argc; i++) letters += strlen(argv[i]);
    char line[64];
    int n = snprintf(line, sizeof line, "%d words, %zu letters\n", argc - 1, letters);
    return printf("%s", line) == n ? 0 : 1;
}
