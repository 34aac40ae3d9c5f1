/* The stream locks (no-ops: keel is single-threaded) and the _unlocked
   forms, each driven the way a program uses it: through a file written
   with one set and read back with the other. */
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>
#include <string.h>

#include "check.h"
#include "stream_fixtures.h"

int main(void) {
    const char *path = fixture_path("unlocked");
    FILE *f = fopen(path, "w+");
    CHECK(f != NULL);
    if (f == NULL) return check_done();

    check_case("locks");
    flockfile(f);
    CHECK_INT(ftrylockfile(f), 0);
    funlockfile(f);
    funlockfile(f);

    check_case("writing");
    CHECK_INT(putc_unlocked('a', f), 'a');
    CHECK_INT(fputc_unlocked('b', f), 'b');
    CHECK(fputs_unlocked("cd\n", f) >= 0);
    CHECK_UINT(fwrite_unlocked("efgh", 2, 2, f), 2);
    CHECK_INT(fflush_unlocked(f), 0);
    CHECK_INT(fileno_unlocked(f), fileno(f));

    check_case("reading");
    rewind(f);
    CHECK_INT(getc_unlocked(f), 'a');
    CHECK_INT(fgetc_unlocked(f), 'b');
    char line[8];
    CHECK_PTR(fgets_unlocked(line, sizeof line, f), line);
    CHECK_STR(line, "cd\n");
    char rest[8] = {0};
    CHECK_UINT(fread_unlocked(rest, 2, 3, f), 2);
    CHECK_STR(rest, "efgh");
    CHECK_INT(getc_unlocked(f), EOF);
    CHECK(feof_unlocked(f));
    CHECK(!ferror_unlocked(f));
    clearerr_unlocked(f);
    CHECK(!feof_unlocked(f));
    CHECK_INT(fclose(f), 0);

    check_case("the standard streams");
    CHECK_INT(putchar_unlocked('\n'), '\n');
    /* stdin has not read yet: it reads the file once that is descriptor 0. */
    int fd = open(path, O_RDONLY);
    CHECK(fd >= 0 && dup2(fd, 0) == 0);
    CHECK_INT(getchar_unlocked(), 'a');
    CHECK_INT(getchar_unlocked(), 'b');
    return check_done();
}
