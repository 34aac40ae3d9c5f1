/* stdio: 64 MiB of lines written with fputs to a file, read back with
   fgets. The file name is argv[2]. */
#include <string.h>
#include "common.h"

int main(int argc, char **argv) {
    unsigned long target = (64UL << 20) * bench_scale(argc, argv);
    const char *path = argc > 2 ? argv[2] : "bench-stdio.txt";
    /* Each line is 10 to 109 letters plus newline and terminator, at most 111 bytes of its 128. */
    static char lines[64][128];
    unsigned sum = 2166136261u;
    for (int i = 0; i < 64; i++) {
        unsigned len = 10 + bench_random() % 100;
        for (unsigned j = 0; j < len; j++) lines[i][j] = (char)('a' + bench_random() % 26);
        lines[i][len] = '\n';
        lines[i][len + 1] = 0;
    }
    FILE *f = fopen(path, "w");
    if (f == NULL) return 1;
    unsigned long written = 0;
    /* Stops at the first line that reaches the target, so up to one line more than target may be
       written. */
    for (unsigned i = 0; written < target; i++) {
        fputs(lines[i % 64], f);
        written += strlen(lines[i % 64]);
    }
    if (fclose(f) != 0) return 1;
    f = fopen(path, "r");
    if (f == NULL) return 1;
    /* Any line fits in 256 bytes, so each fgets returns one whole line and count equals the number
       of lines written. */
    char buf[256];
    unsigned long count = 0;
    while (fgets(buf, sizeof buf, f) != NULL) {
        count++;
        sum = (sum ^ (unsigned char)buf[0]) * 16777619u;
    }
    fclose(f);
    remove(path);
    /* Adding the line count makes a lost or split line change the result. */
    return bench_done(sum + (unsigned)count);
}
