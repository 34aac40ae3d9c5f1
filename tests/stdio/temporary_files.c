/* mkstemp, mkostemp, mkdtemp and tmpfile: names that are new each time
   and unpredictable, files made exclusively (the trace beside this test
   shows O_EXCL), temporary files that are already gone. */
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "check.h"
#include "stream_fixtures.h"

/* Copies the path from fixture_path, terminator included, into the caller's buffer. fixture_path
   reuses two static buffers in turn, and mkstemp rewrites its template in place, so each template
   needs storage of its own. */
static char *scratch_template(char *buf, const char *name) {
    const char *path = fixture_path(name);
    unsigned long n = fixture_length(path);
    for (unsigned long i = 0; i <= n; i++) buf[i] = path[i];
    return buf;
}

/* Equal only when both lengths match and every byte up to that length matches, so a mere prefix
   never counts as equal. */
static int same_string(const char *a, const char *b) { return fixture_length(a) == fixture_length(b) && fixture_same(a, b, fixture_length(a)); }

static void bad_templates(void) {
    /* None of these ends in exactly six X's: empty, five X's, an X run followed by Y, six X's
       followed by a letter, four X's after a prefix. */
    static const char *const bad[] = {"", "XXXXX", "fileXXXXXY", "XXXXXXa", "fileXXXX"};
    for (unsigned i = 0; i < sizeof bad / sizeof bad[0]; i++) {
        check_case(bad[i]);
        char name[32];
        for (unsigned j = 0; j <= fixture_length(bad[i]); j++) name[j] = bad[i][j];
        /* errno is cleared first so that the EINVAL checked afterwards can only come from this
           call. */
        errno = 0;
        CHECK_INT(mkstemp(name), -1);
        CHECK_INT(errno, EINVAL);
        /* A rejected template comes back unchanged, so the same buffer can be handed to mkdtemp
           next. */
        CHECK_STR(name, bad[i]);
        errno = 0;
        CHECK_PTR(mkdtemp(name), NULL);
        CHECK_INT(errno, EINVAL);
    }
}

static void files(void) {
    check_case("mkstemp");
    char first[300], second[300];
    scratch_template(first, "keep-XXXXXX");
    scratch_template(second, "keep-XXXXXX");
    int a = mkstemp(first), b = mkstemp(second);
    CHECK(a >= 0 && b >= 0);
    CHECK(!same_string(first, second));
    unsigned long n = fixture_length(first);
    /* Both files come from one template, and the last six characters must no longer be the literal
       X's. */
    CHECK(!fixture_same(first + n - 6, "XXXXXX", 6));
    struct stat st;
    CHECK_INT(fstat(a, &st), 0);
    /* The new file has permission bits 0600 and is open for reading and writing. */
    CHECK_UINT(st.st_mode & 0777, 0600);
    CHECK_INT(fcntl(a, F_GETFL) & O_ACCMODE, O_RDWR);
    CHECK_INT(write(a, "x", 1), 1);
    /* Without mkostemp flags the descriptor carries no close-on-exec flag. */
    CHECK_INT(fcntl(a, F_GETFD), 0);
    close(a);
    close(b);
    unlink(first);
    unlink(second);

    check_case("mkostemp with O_CLOEXEC and O_APPEND");
    scratch_template(first, "o-XXXXXX");
    a = mkostemp(first, O_CLOEXEC | O_APPEND);
    CHECK(a >= 0);
    CHECK_INT(fcntl(a, F_GETFD), FD_CLOEXEC);
    CHECK(fcntl(a, F_GETFL) & O_APPEND);
    close(a);
    unlink(first);

    check_case("mkstemp in a missing directory");
    /* The directory part of this template does not exist under the scratch directory, so creation
       fails with ENOENT. */
    scratch_template(first, "missing/XXXXXX");
    errno = 0;
    CHECK_INT(mkstemp(first), -1);
    CHECK_INT(errno, ENOENT);
}

static void directories(void) {
    check_case("mkdtemp");
    char name[300];
    scratch_template(name, "dir-XXXXXX");
    CHECK_PTR(mkdtemp(name), name);
    struct stat st;
    CHECK_INT(stat(name, &st), 0);
    CHECK(S_ISDIR(st.st_mode));
    /* mkdtemp returns its own argument and makes the directory with mode 0700. rmdir succeeding
       shows the directory is empty. */
    CHECK_UINT(st.st_mode & 0777, 0700);
    CHECK_INT(rmdir(name), 0);
}

static void temporary_streams(void) {
    check_case("tmpfile");
    FILE *f = tmpfile();
    CHECK(f != NULL);
    /* fputs here returns the number of characters written: 12 for "scratch data". */
    CHECK_INT(fputs("scratch data", f), 12);
    rewind(f);
    char buf[32];
    CHECK_PTR(fgets(buf, sizeof buf, f), buf);
    CHECK_STR(buf, "scratch data");
    /* Already removed: the descriptor's name says so. */
    char link[64], target[300];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fileno(f));
    long n = readlink(link, target, sizeof target - 1);
    /* The link text must be longer than the ten characters of " (deleted)" before that suffix is
       read. The name must also start under /tmp with tmpf. */
    CHECK(n > 10);
    if (n > 10) {
        target[n] = 0;
        CHECK_STR(target + n - 10, " (deleted)");
        CHECK(fixture_same(target, "/tmp/tmpf", 9));
    }
    struct stat st;
    CHECK_INT(fstat(fileno(f), &st), 0);
    /* A link count of zero means no directory entry names the file any more. */
    CHECK_UINT(st.st_nlink, 0);
    CHECK_INT(fclose(f), 0);
}

static void names(void) {
    check_case("tmpnam into a buffer");
    char mine[L_tmpnam], copy[L_tmpnam];
    /* A sentinel errno that a successful tmpnam must leave untouched. */
    errno = 1234;
    CHECK_PTR(tmpnam(mine), mine);
    CHECK_INT(errno, 1234);
    /* sizeof P_tmpdir counts the terminator, so the bytes compared are P_tmpdir followed by the
       slash. */
    CHECK(fixture_same(mine, P_tmpdir "/", sizeof P_tmpdir));
    CHECK(fixture_length(mine) < L_tmpnam);
    struct stat st;
    CHECK_INT(lstat(mine, &st), -1);
    CHECK_INT(errno, ENOENT);

    check_case("tmpnam into its own buffer");
    char *own = tmpnam(NULL);
    CHECK(own != NULL && own != mine);
    if (own == NULL) return;
    /* The whole internal buffer is copied, because the next tmpnam(NULL) rewrites it in place. */
    for (unsigned i = 0; i < L_tmpnam; i++) copy[i] = own[i];
    CHECK(!same_string(own, mine));
    /* A NULL argument returns the same internal buffer each time, now holding a different name. */
    CHECK_PTR(tmpnam(NULL), own);
    CHECK(!same_string(own, copy));
}

int main(void) {
    names();
    bad_templates();
    files();
    directories();
    temporary_streams();
    return check_done();
}
