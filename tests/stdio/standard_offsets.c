/* The standard streams ask their descriptors' offsets on first use, and
   ftell then answers what it would have had they asked at start-up.
   standard_offsets.sh sets the descriptors up and names the case:
     stdout        stdout a file 5 bytes in: nothing asked before main,
                   ftell first
     stdout-write  the same, a line written first
     stdin         stdin a file 3 bytes in: ungetc first, then reads
     pipe          stdin a pipe: errno 0 at main and after the first read
     vm            stdout a pipe (the kernel tier's runs): ftell -1
   Failures go to stderr, one line each; the exit status counts them. */
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

static int failures;

static void expect(int held, const char *what) {
    if (!held) {
        fprintf(stderr, "FAIL: %s\n", what);
        failures++;
    }
}

int main(int argc, char **argv) {
    int first_errno = errno;
    expect(argc == 2, "one case named");
    if (argc != 2) return 1;
    const char *mode = argv[1];
    expect(first_errno == 0, "errno is 0 at main");
    /* Counted from 0 until asked: an early query would have put 5, 3 or
       -1 there. */
    expect(stdin->position == 0 && stdout->position == 0 && stderr->position == 0,
           "nothing asked before main");

    if (strcmp(mode, "stdout") == 0) {
        expect(ftell(stdout) == 5, "ftell of stdout 5 bytes into a file");
        expect(stdout->position == 5, "asked once, in the record after");
        expect(fputs("abc", stdout) >= 0 && ftell(stdout) == 8, "three bytes pending: 8");
        expect(fflush(stdout) == 0 && lseek(1, 0, SEEK_CUR) == 8, "the descriptor at 8 after fflush");
    } else if (strcmp(mode, "stdout-write") == 0) {
        /* Line buffered: the line goes out at once, and the offset must be
           asked before it moves the descriptor. */
        expect(fputs("abc\n", stdout) >= 0, "a line on stdout");
        expect(ftell(stdout) == 9, "ftell after the line: 5 + 4");
        expect(fseek(stdout, -2, SEEK_CUR) == 0 && ftell(stdout) == 7, "a relative seek counts from 9");
    } else if (strcmp(mode, "stdin") == 0) {
        expect(ungetc('x', stdin) == 'x' && ftell(stdin) == 2, "ungetc before any read: 3 - 1");
        expect(fgetc(stdin) == 'x' && ftell(stdin) == 3, "the pushed-back byte, then 3");
        expect(fgetc(stdin) == 'd' && ftell(stdin) == 4, "the file's fourth byte, then 4");
        expect(fseek(stdin, 1, SEEK_CUR) == 0 && fgetc(stdin) == 'f', "a relative seek from 4");
    } else if (strcmp(mode, "pipe") == 0) {
        expect(fgetc(stdin) == 'h', "the pipe's first byte");
        expect(errno == 0, "the offset query leaves errno alone");
        expect(fseek(stdin, 0, SEEK_SET) == -1 && errno == ESPIPE, "a pipe cannot seek");
    } else if (strcmp(mode, "vm") == 0) {
        expect(ftell(stdout) == -1 && errno == ESPIPE, "ftell of a pipe: -1 with ESPIPE");
        /* Bytes moved do not turn the pipe into a file with an offset. */
        errno = 0;
        expect(fputs("moved\n", stdout) >= 0 && ftell(stdout) == -1 && errno == ESPIPE,
               "ftell of a pipe after output: still -1 with ESPIPE");
        errno = 0;
        expect(ftello(stdout) == -1 && errno == ESPIPE, "ftello alike");
    } else {
        expect(0, "a known case");
    }
    return failures;
}
