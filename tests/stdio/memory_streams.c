/* fmemopen and open_memstream: streams whose bytes live in memory. */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>

#include "check.h"
#include "stream_fixtures.h"

static void fixed_blocks(void) {
    check_case("fmemopen r");
    char text[] = "one\ntwo\nthree";
    /* The size leaves out the terminator, so the block is 13 bytes and "three" runs to its end. */
    FILE *f = fmemopen(text, sizeof text - 1, "r");
    char line[16];
    CHECK_PTR(fgets(line, sizeof line, f), line);
    CHECK_STR(line, "one\n");
    CHECK_INT(ftell(f), 4);
    /* Five back from the end of 13 bytes is offset 8, the start of "three". */
    CHECK_INT(fseek(f, -5, SEEK_END), 0);
    CHECK_PTR(fgets(line, sizeof line, f), line);
    CHECK_STR(line, "three");
    CHECK_INT(fgetc(f), EOF);
    CHECK(feof(f));
    /* A memory stream has no descriptor, so fileno gives -1. */
    CHECK_INT(fileno(f), -1);
    errno = 0;
    CHECK_INT(fseek(f, 14, SEEK_SET), -1); /* beyond the block */
    CHECK_INT(errno, EINVAL);
    CHECK_INT(fclose(f), 0);

    check_case("fmemopen w: terminated while there is room");
    char block[8];
    /* Filled with '#' so the next check shows that opening in "w" mode put a zero at the start. */
    for (unsigned i = 0; i < sizeof block; i++) block[i] = '#';
    f = fmemopen(block, sizeof block, "w");
    CHECK_INT(block[0], 0);
    CHECK_INT(fputs("abc", f), 3);
    CHECK_INT(fflush(f), 0);
    CHECK_STR(block, "abc");
    CHECK_INT(fseek(f, 1, SEEK_SET), 0);
    CHECK_INT(fputc('B', f), 'B');
    CHECK_INT(fflush(f), 0);
    CHECK_STR(block, "aBc");
    CHECK_INT(fseek(f, 0, SEEK_END), 0);
    /* The end is the 3 bytes written, not the block's 8. */
    CHECK_INT(ftell(f), 3);

    check_case("fmemopen w: writes stop at the end of the block");
    /* fputs succeeds because the six bytes only fill the stream buffer; the flush then finds 3 + 6
       = 9 bytes for an 8-byte block, so "defgh" goes in, 'i' is refused with ENOSPC and the
       position stops at 8. */
    CHECK_INT(fputs("defghi", f), 6); /* buffered */
    errno = 0;
    CHECK_INT(fflush(f), -1);
    CHECK_INT(errno, ENOSPC);
    CHECK(ferror(f));
    CHECK_MEM(block, "aBcdefgh", 8); /* full: no room for a terminator */
    CHECK_INT(ftell(f), 8);
    CHECK_INT(fclose(f), 0);

    check_case("fmemopen a");
    char appended[16] = "start";
    /* Append mode starts at the first zero byte, offset 5 here. */
    f = fmemopen(appended, sizeof appended, "a");
    CHECK_INT(ftell(f), 5);
    CHECK_INT(fputs("+more", f), 5);
    CHECK_INT(fclose(f), 0);
    CHECK_STR(appended, "start+more");

    check_case("fmemopen w+ with its own block");
    f = fmemopen(NULL, 64, "w+");
    CHECK(f != NULL);
    CHECK_INT(fprintf(f, "%d-%s", 42, "x"), 4);
    rewind(f);
    CHECK_PTR(fgets(line, sizeof line, f), line);
    CHECK_STR(line, "42-x");
    CHECK_INT(fclose(f), 0);

    check_case("fmemopen r refuses writes, w and a refuse reads");
    /* For "w" and "a" reads are refused; "r+" and "w+" write "XY" at the start, so the read after
       rewind sees 'X'; "a+" writes at the end and reads 'h'. */
    static const struct {
        const char *mode;
        int writes;
        int first; /* the first byte read after a rewind, EOF when refused */
    } access[] = {{"r", 0, 'h'}, {"rb", 0, 'h'}, {"w", 1, EOF}, {"a", 1, EOF},
                  {"r+", 1, 'X'}, {"w+", 1, 'X'}, {"a+", 1, 'h'}};
    for (unsigned i = 0; i < sizeof access / sizeof access[0]; i++) {
        char hello[16] = "hello";
        f = fmemopen(hello, sizeof hello, access[i].mode);
        CHECK(f != NULL);
        if (f == NULL) continue;
        errno = 0;
        int put = fputs("XY", f);
        int flushed = fflush(f);
        if (access[i].writes) {
            CHECK(put >= 0);
            CHECK_INT(flushed, 0);
            CHECK(!ferror(f));
        } else {
            CHECK_INT(put == EOF || flushed == EOF, 1);
            CHECK(ferror(f));
            CHECK_INT(errno, EBADF);
            CHECK_STR(hello, "hello");
            /* Clearing the indicator lets the read checks below see only what the read itself
               does. */
            clearerr(f);
        }
        rewind(f);
        errno = 0;
        int c = fgetc(f);
        CHECK_INT(c, access[i].first);
        if (access[i].first != EOF) {
            CHECK(!ferror(f));
        } else {
            CHECK(ferror(f));
            CHECK_INT(errno, EBADF);
        }
        fclose(f);
    }
    /* a read-only stream over a string literal must not write to it */
    f = fmemopen((void *)"literal", 7, "r");
    CHECK(f != NULL);
    if (f != NULL) {
        /* Either the formatted write or its flush must fail, and the literal's first byte still
           reads back. */
        CHECK_INT(fprintf(f, "%s", "overwrite") == EOF || fflush(f) == EOF, 1);
        CHECK_INT(fgetc(f), 'l');
        fclose(f);
    }

    check_case("fmemopen a+: a refused write leaves reading where it was");
    {
        char full[] = "0123456789abcdef";
        /* With no zero byte the append point is 16, the end of the block, so nothing can be
           appended. */
        f = fmemopen(full, 16, "a+"); /* no zero byte: the content fills it */
        CHECK(f != NULL);
        if (f != NULL) {
            CHECK_INT(fseek(f, 3, SEEK_SET), 0);
            CHECK_INT(fputs("xyz", f) >= 0, 1);
            errno = 0;
            CHECK_INT(fflush(f), EOF); /* no room at the end */
            CHECK_INT(errno, ENOSPC);
            CHECK_INT(ftell(f), 3);
            clearerr(f);
            CHECK_INT(fgetc(f), '3');
            CHECK_INT(ftell(f), 4);
            CHECK_STR(full, "0123456789abcdef");
            fclose(f);
        }
    }

    check_case("fmemopen refusals");
    errno = 0;
    CHECK_PTR(fmemopen(block, 0, "r"), NULL);
    CHECK_INT(errno, EINVAL);
    errno = 0;
    CHECK_PTR(fmemopen(block, sizeof block, "z"), NULL);
    CHECK_INT(errno, EINVAL);
}

static void growing_blocks(void) {
    check_case("open_memstream");
    /* Junk values, so the checks after open_memstream show that it sets both. */
    char *data = (char *)1;
    size_t size = 99;
    FILE *f = open_memstream(&data, &size);
    CHECK(f != NULL);
    CHECK(data != (char *)1);
    CHECK_UINT(size, 0);
    CHECK_INT(fputs("hello", f), 5);
    CHECK_INT(fflush(f), 0);
    CHECK_UINT(size, 5);
    CHECK_STR(data, "hello");

    check_case("open_memstream beyond the stream's buffer");
    for (unsigned i = 0; i < 50000; i++) fputc('a' + i % 26, f);
    CHECK_INT(fflush(f), 0);
    /* 5 + 50000 bytes, with a terminator kept just past them. */
    CHECK_UINT(size, 50005);
    CHECK_INT(data[50005], 0);
    int right = 1;
    for (unsigned i = 0; i < 50000; i++) right &= data[5 + i] == 'a' + i % 26;
    CHECK(right);

    check_case("open_memstream seeks");
    CHECK_INT(fseek(f, 2, SEEK_SET), 0);
    CHECK_INT(fputc('L', f), 'L');
    CHECK_INT(fflush(f), 0);
    /* After the seek to 2 and one byte, size reports the position 3, not the 50005 bytes still
       held. */
    CHECK_UINT(size, 3);
    CHECK_MEM(data, "heLlo", 5);
    /* Four past the end of 50005 is 50009; writing "z" there leaves a zero-filled gap, so the
       final size is 50010 with a terminator after it. */
    CHECK_INT(fseek(f, 4, SEEK_END), 0);
    CHECK_INT(fputs("z", f), 1);
    CHECK_INT(fclose(f), 0);
    CHECK_UINT(size, 50010);
    CHECK_MEM(data + 50005, "\0\0\0\0z", 6);
    free(data);

    check_case("open_memstream refusals");
    errno = 0;
    CHECK_PTR(open_memstream(NULL, &size), NULL);
    CHECK_INT(errno, EINVAL);
}

int main(void) {
    fixed_blocks();
    growing_blocks();
    return check_done();
}
