/* Prints what glob gives for each case of a list, one line a case, so that
   glob_listing.sh can compare keel's answers with the host C library's on
   the same tree: this one source is built both as a keel client and with
   the host's compiler. A case line is "FLAGS PATTERN" (FLAGS in hex, the
   values both libraries share); the output line is "FLAGS PATTERN -> RESULT
   COUNT: [name] [name]...". Usage: glob_listing DIRECTORY CASES-FILE. */
#include <glob.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char **argv) {
    if (argc != 3 || chdir(argv[1]) != 0) return 2;
    FILE *cases = fopen(argv[2], "r");
    if (cases == NULL) return 2;
    char line[1024];
    while (fgets(line, sizeof line, cases) != NULL) {
        line[strcspn(line, "\n")] = '\0';
        char *pattern;
        int flags = (int)strtol(line, &pattern, 16);
        if (*pattern == ' ') ++pattern;
        glob_t found;
        found.gl_offs = 2;
        int result = glob(pattern, flags, NULL, &found);
        printf("%x %s -> %d %zu:", (unsigned)flags, pattern, result,
               result == 0 ? found.gl_pathc : (size_t)0);
        if (result == 0) {
            size_t first = flags & GLOB_DOOFFS ? found.gl_offs : 0;
            for (size_t i = 0; i < first; ++i)
                if (found.gl_pathv[i] != NULL) printf(" (offset slot %zu not null)", i);
            for (size_t i = 0; i < found.gl_pathc; ++i) printf(" [%s]", found.gl_pathv[first + i]);
            if (found.gl_pathv[first + found.gl_pathc] != NULL) printf(" (no closing null)");
            globfree(&found);
        }
        printf("\n");
    }
    fclose(cases);
    return 0;
}
