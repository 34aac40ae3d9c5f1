/* getline and getdelim: lines longer than every buffer, a last line
   without its delimiter, bytes that are no text, and failures. */
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include "check.h"
#include "stream_fixtures.h"

/* Lines of 0, 1, 40000 (beyond the stream's 16 KiB buffer) and 3
   bytes, then a last line without a newline. */
static char content[40100];

static void long_lines(void) {
    check_case("getline over long lines");
    unsigned n = 0;
    content[n++] = '\n';
    content[n++] = 'x';
    content[n++] = '\n';
    for (unsigned i = 0; i < 40000; i++) content[n++] = (char)('a' + i % 26);
    content[n++] = '\n';
    content[n++] = 'a';
    content[n++] = 0; /* a zero byte is part of the line */
    content[n++] = 'b';
    content[n++] = '\n';
    content[n++] = 'e';
    content[n++] = 'n';
    content[n++] = 'd';
    FILE *f = fopen(fixture_file("lines", content, n), "r");
    /* Each length counts the delimiter: 1 for the empty line, 2 for "x\n", 40001 for the long
       line, 4 for 'a', the zero byte, 'b' and the newline, and 3 for the unterminated "end";
       together they make the n = 40011 bytes written above. */
    static const long lengths[] = {1, 2, 40001, 4, 3};
    char *line = NULL;
    size_t size = 0;
    unsigned at = 0;
    for (unsigned i = 0; i < 5; i++) {
        long got = getline(&line, &size, f);
        CHECK_INT(got, lengths[i]);
        /* A wrong length stops the loop, so the comparison below never reads past what getline
           returned and at stays in step with the content. */
        if (got != lengths[i]) break;
        /* A byte comparison rather than a string one, because the fourth line holds a zero byte. */
        CHECK_MEM(line, content + at, (unsigned long)got);
        CHECK_INT(line[got], 0);
        CHECK(size > (size_t)got);
        at += got;
    }
    /* Past the last line getline returns -1 with only the end-of-file indicator set, and asking
       again gives -1 once more. */
    CHECK_INT(getline(&line, &size, f), -1);
    CHECK(feof(f));
    CHECK_INT(ferror(f), 0);
    CHECK_INT(getline(&line, &size, f), -1);
    fclose(f);

    check_case("getline grows a caller's small block");
    f = fopen(fixture_path("lines"), "r");
    char *small = malloc(4);
    size_t small_size = 4;
    /* The caller's 4-byte block holds the first two lines, but the long line needs 40002 bytes
       with its terminator, so getline must enlarge the block and report the new size through
       small_size. */
    CHECK_INT(getline(&small, &small_size, f), 1);
    CHECK_INT(getline(&small, &small_size, f), 2);
    CHECK_STR(small, "x\n");
    CHECK_INT(getline(&small, &small_size, f), 40001);
    CHECK(small_size >= 40002);
    free(small);
    fclose(f);
    free(line);
}

static void delimiters(void) {
    check_case("getdelim");
    /* Eleven bytes; with ':' as the delimiter the newline is an ordinary byte, so the last field
       is "\n:". */
    FILE *f = fopen(fixture_file("fields", "root:x:0:\n:", 11), "r");
    static const char *const fields[] = {"root:", "x:", "0:", "\n:"};
    char *field = NULL;
    size_t size = 0;
    for (unsigned i = 0; i < 4; i++) {
        CHECK_INT(getdelim(&field, &size, ':', f), (long)fixture_length(fields[i]));
        CHECK_STR(field, fields[i]);
    }
    CHECK_INT(getdelim(&field, &size, ':', f), -1);
    free(field);
    fclose(f);
}

static void failures(void) {
    check_case("getline on a write-only descriptor");
    /* The file is opened write-only but wrapped for reading, so the failure comes at the read as
       EBADF and the error indicator, not as end of file. */
    int fd = open(fixture_path("lines"), O_WRONLY);
    FILE *f = fdopen(fd, "r");
    char *line = NULL;
    size_t size = 0;
    errno = 0;
    CHECK_INT(getline(&line, &size, f), -1);
    CHECK_INT(errno, EBADF);
    CHECK(ferror(f));
    CHECK_INT(feof(f), 0);

    check_case("getline with null pointers");
    errno = 0;
    CHECK_INT(getline(NULL, &size, f), -1);
    CHECK_INT(errno, EINVAL);
    errno = 0;
    CHECK_INT(getline(&line, NULL, f), -1);
    CHECK_INT(errno, EINVAL);
    free(line);
    fclose(f);
}

int main(void) {
    long_lines();
    delimiters();
    failures();
    return check_done();
}
