/* fopen and fdopen modes (x, e, invalid ones) and freopen. */
#include <errno.h>
#include <fcntl.h>
#include <keel/extras.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "check.h"
#include "stream_fixtures.h"

/* Scratch space the checks read fixture files back into. */
static char buf[64];

/* Gives the FD_CLOEXEC bit itself or 0, so results compare directly with the table values. */
static int close_on_exec(int fd) { return fcntl(fd, F_GETFD) & FD_CLOEXEC; }

static void exclusive_creation(void) {
    check_case("wx on an existing file");
    const char *path = fixture_file("exclusive", "keep me", 7);
    errno = 0;
    CHECK_PTR(fopen(path, "wx"), NULL);
    CHECK_INT(errno, EEXIST);
    CHECK_INT(fixture_read_file(path, buf, sizeof buf), 7); /* not truncated */
    errno = 0;
    /* x also refuses an existing file when combined with "a+". */
    CHECK_PTR(fopen(path, "a+x"), NULL);
    CHECK_INT(errno, EEXIST);

    check_case("wx on a new file");
    /* The file is removed so "wbx" can create it; b and x may appear together. */
    unlink(path);
    FILE *f = fopen(path, "wbx");
    /* CHECK yields its condition, so it doubles as the guard for the writes. */
    if (CHECK(f != NULL)) {
        CHECK_INT(fputs("new", f), 3);
        CHECK_INT(fclose(f), 0);
    }
    CHECK_INT(fixture_read_file(path, buf, sizeof buf), 3);
    CHECK_MEM(buf, "new", 3);
}

static void close_on_exec_modes(void) {
    /* An "e" anywhere after the access letters sets close-on-exec; modes without it leave the flag
       clear. */
    static const struct {
        const char *mode;
        int cloexec;
    } cases[] = {{"r", 0}, {"re", FD_CLOEXEC}, {"rbe", FD_CLOEXEC}, {"r+e", FD_CLOEXEC},
                 {"ae", FD_CLOEXEC}, {"w", 0}};
    const char *path = fixture_file("cloexec", "abc", 3);
    for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        check_case(cases[i].mode);
        FILE *f = fopen(path, cases[i].mode);
        if (!CHECK(f != NULL)) continue;
        CHECK_INT(close_on_exec(fileno(f)), cases[i].cloexec);
        fclose(f);
    }
    check_case("fdopen with e");
    int fd = open(path, O_RDONLY);
    CHECK_INT(close_on_exec(fd), 0);
    /* The descriptor was opened without close-on-exec, so the check after shows fdopen with "e"
       setting it on the existing descriptor. */
    FILE *f = fdopen(fd, "re");
    CHECK(f != NULL);
    CHECK_INT(close_on_exec(fd), FD_CLOEXEC);
    fclose(f);
}

/* The first letter decides, as in glibc: "rw" reads and truncates
   nothing; a mode that starts with no r, w or a is refused. */
static void odd_modes(void) {
    check_case("rw reads");
    const char *path = fixture_file("odd", "content", 7);
    FILE *f = fopen(path, "rw");
    if (CHECK(f != NULL)) {
        CHECK_INT(fgetc(f), 'c');
        /* The descriptor is read-only even though the mode string holds a w. */
        CHECK_INT((fcntl(fileno(f), F_GETFL) & O_ACCMODE), O_RDONLY);
        fclose(f);
    }
    CHECK_INT(fixture_read_file(path, buf, sizeof buf), 7);

    static const char *refused[] = {"", "+", "x", "bw", "+r", "W", "z"};
    for (unsigned i = 0; i < sizeof refused / sizeof refused[0]; i++) {
        check_case(refused[i]);
        errno = 0;
        /* Each refused mode is tried with fopen and with fdopen, and both must fail with EINVAL. */
        CHECK_PTR(fopen(path, refused[i]), NULL);
        CHECK_INT(errno, EINVAL);
        errno = 0;
        CHECK_PTR(fdopen(0, refused[i]), NULL);
        CHECK_INT(errno, EINVAL);
    }
    /* None of the refused modes truncated the file. */
    CHECK_INT(fixture_read_file(path, buf, sizeof buf), 7);
}

static void freopen_to_another_file(void) {
    check_case("freopen to another file");
    const char *first = fixture_file("first", "first file", 10);
    const char *second = fixture_file("second", "second", 6);
    FILE *f = fopen(first, "r");
    if (!CHECK(f != NULL)) return;
    int fd = fileno(f);
    CHECK_INT(fgetc(f), 'f'); /* input held from the first file */
    /* One byte went to fgetc, so fread gets the other 9 and meets end of file. */
    CHECK_INT(fread(buf, 1, sizeof buf, f), 9);
    CHECK(feof(f));
    /* The stream object stays the same; end of file is cleared, the position starts at 0, and the
       six bytes read show nothing held over from the first file. */
    CHECK_PTR(freopen(second, "r", f), f);
    CHECK_INT(fileno(f), fd); /* the same descriptor number */
    CHECK_INT(feof(f), 0);
    CHECK_INT(ftell(f), 0);
    CHECK_INT(fread(buf, 1, sizeof buf, f), 6);
    CHECK_MEM(buf, "second", 6);

    check_case("freopen for writing, close-on-exec");
    CHECK_PTR(freopen(first, "we", f), f);
    CHECK_INT(fileno(f), fd);
    CHECK_INT(close_on_exec(fd), FD_CLOEXEC);
    CHECK_INT(fputs("replaced", f), 8);
    CHECK_INT(fclose(f), 0);
    /* Eight bytes, not ten: "we" truncated the file before writing. */
    CHECK_INT(fixture_read_file(first, buf, sizeof buf), 8);
    CHECK_MEM(buf, "replaced", 8);

    check_case("freopen of a missing file closes the stream");
    f = fopen(first, "r");
    fd = fileno(f);
    errno = 0;
    /* The reopen fails with ENOENT and the old descriptor is closed, as the fcntl check shows, so
       f is not closed again. */
    CHECK_PTR(freopen(fixture_path("missing/none"), "r", f), NULL);
    CHECK_INT(errno, ENOENT);
    CHECK_INT(fcntl(fd, F_GETFD), -1);

    check_case("freopen of a memory stream onto a file");
    f = fmemopen(buf, sizeof buf, "w");
    CHECK_PTR(freopen(second, "r", f), f);
    CHECK_INT(fgetc(f), 's');
    CHECK_INT(fclose(f), 0);
}

/* Runs in a child; each nonzero return names the step that failed. */
static int stdout_to_file(void) {
    if (freopen(fixture_path("stdout"), "w", stdout) != stdout) return 10;
    if (fileno(stdout) != 1) return 11;
    /* "to the file 42\n" is 15 bytes. */
    if (printf("%s %d\n", "to the file", 42) != 15) return 12;
    /* Written through descriptor 1, as a child process would. */
    if (write(1, "raw\n", 4) != 4) return 13;
    return fclose(stdout) == 0 ? 0 : 14;
}

static int stdin_from_file(void) {
    if (freopen(fixture_path("stdin"), "r", stdin) != stdin) return 10;
    if (fileno(stdin) != 0) return 11;
    char line[16];
    if (fgets(line, sizeof line, stdin) == NULL || strcmp(line, "line one\n") != 0) return 12;
    return 0;
}

static void freopen_standard_streams(void) {
    check_case("freopen stdout");
    CHECK_INT(fixture_in_child(stdout_to_file), 0);
    /* The printed line must come before "raw", so it left the buffer before the direct write; 15 +
       4 = 19 bytes. */
    CHECK_INT(fixture_read_file(fixture_path("stdout"), buf, sizeof buf), 19);
    CHECK_MEM(buf, "to the file 42\nraw\n", 19);
    check_case("freopen stdin");
    /* Written before the child starts, since the child reads it through stdin. */
    fixture_file("stdin", "line one\nline two\n", 18);
    CHECK_INT(fixture_in_child(stdin_from_file), 0);
}

/* A null path keeps the descriptor and changes what the descriptor allows
   changing: append, close-on-exec; access it does not have is refused. */
static void freopen_null_path(void) {
    check_case("freopen(NULL, \"a\")");
    const char *path = fixture_file("null-path", "0123456789", 10);
    int fd = open(path, O_RDWR);
    FILE *f = fdopen(fd, "r+");
    CHECK_INT(fgetc(f), '0');
    /* The same descriptor gains O_APPEND and close-on-exec. */
    CHECK_PTR(freopen(NULL, "ae", f), f);
    CHECK_INT(fileno(f), fd);
    CHECK(fcntl(fd, F_GETFL) & O_APPEND);
    CHECK_INT(close_on_exec(fd), FD_CLOEXEC);
    CHECK_INT(ftell(f), 10); /* appending counts from the end */
    /* Written at the end although only one byte was read from the start, so the file grows to 12
       bytes. */
    CHECK_INT(fputs("ab", f), 2);
    CHECK_INT(fflush(f), 0);
    CHECK_INT(fixture_read_file(path, buf, sizeof buf), 12);
    CHECK_MEM(buf, "0123456789ab", 12);

    check_case("freopen(NULL, \"r+\") takes append off again");
    CHECK_PTR(freopen(NULL, "r+", f), f);
    CHECK_INT(fcntl(fd, F_GETFL) & O_APPEND, 0);
    CHECK_INT(fseek(f, 1, SEEK_SET), 0);
    CHECK_INT(fgetc(f), '1');
    fclose(f);

    check_case("freopen(NULL) asks for access the descriptor lacks");
    fd = open(path, O_RDONLY);
    f = fdopen(fd, "r");
    errno = 0;
    /* The read-only descriptor cannot give write access, so freopen fails with EBADF. */
    CHECK_PTR(freopen(NULL, "w", f), NULL);
    CHECK_INT(errno, EBADF);
    CHECK_INT(fgetc(f), '0'); /* the stream is left as it was */
    fclose(f);
    CHECK_INT(fixture_read_file(path, buf, sizeof buf), 12); /* nothing truncated */
}

int main(void) {
    exclusive_creation();
    close_on_exec_modes();
    odd_modes();
    freopen_to_another_file();
    freopen_standard_streams();
    freopen_null_path();
    return check_done();
}
