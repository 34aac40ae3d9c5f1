/* fgetpos and fsetpos: a position taken while reading, writing and after
   end of file comes back exactly; fsetpos writes pending output first,
   drops pushed-back bytes and clears end of file; a failed seek reports
   -1. */
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "check.h"
#include "stream_fixtures.h"

static void round_trip(void) {
    /* The file holds 20 bytes, so the byte at position 5 is '5' and end of file is at 20. */
    const char *path = fixture_file("positions", "0123456789abcdefghij", 20);
    FILE *f = fopen(path, "r+");
    CHECK(f != NULL);
    if (f == NULL) return;
    fpos_t at_five, at_start;
    check_case("fgetpos while reading");
    CHECK_INT(fgetpos(f, &at_start), 0);
    char buf[8];
    CHECK_UINT(fread(buf, 1, 5, f), 5);
    CHECK_INT(fgetpos(f, &at_five), 0);
    CHECK_UINT(fgetc(f), '5');

    check_case("fsetpos drops pushed-back bytes");
    /* The pushed-back 'Z' would be the next byte, so reading '5' shows that fsetpos discarded it. */
    CHECK_INT(ungetc('Z', f), 'Z');
    CHECK_INT(fsetpos(f, &at_five), 0);
    CHECK_UINT(fgetc(f), '5');

    check_case("fsetpos clears end of file");
    /* Reading up to EOF sets end of file, so at_end holds position 20. */
    while (fgetc(f) != EOF) {}
    CHECK(feof(f));
    fpos_t at_end;
    CHECK_INT(fgetpos(f, &at_end), 0);
    CHECK_INT(fsetpos(f, &at_start), 0);
    CHECK(!feof(f));
    CHECK_UINT(fgetc(f), '0');

    check_case("fsetpos writes pending output first");
    /* 'XY' stays pending at offsets 20 and 21 while fsetpos moves to at_five; the 22-byte file
       checked below shows it was written before the move. */
    CHECK_INT(fsetpos(f, &at_end), 0);
    CHECK_INT(fputs("XY", f), 2);
    fpos_t after_write;
    CHECK_INT(fgetpos(f, &after_write), 0);
    CHECK_INT(fsetpos(f, &at_five), 0);
    CHECK_UINT(fgetc(f), '5');
    CHECK_INT(fsetpos(f, &after_write), 0);
    /* after_write is 22, the new end, so nothing is left to read. */
    CHECK_INT(fgetc(f), EOF);
    CHECK_INT(fclose(f), 0);
    char content[32];
    CHECK_INT(fixture_read_file(path, content, sizeof content), 22);
    /* Bytes 18 to 21 are the original 'ij' followed by the written 'XY'. */
    CHECK(memcmp(content + 18, "ijXY", 4) == 0);
}

static void failures(void) {
    check_case("fsetpos on a pipe");
    int fds[2];
    CHECK_INT(pipe(fds), 0);
    FILE *f = fdopen(fds[0], "r");
    fpos_t at = {0};
    errno = 0;
    /* The pipe cannot seek, so fsetpos reports -1 and sets ESPIPE. */
    CHECK_INT(fsetpos(f, &at), -1);
    CHECK_INT(errno, ESPIPE);
    fclose(f);
    close(fds[1]);
}

int main(void) {
    round_trip();
    failures();
    return check_done();
}
