/* realpath over a small tree of directories and symbolic links: relative
   and absolute links, links in the middle of a path, "." and ".." after
   links, loops, and each way a path can fail. */
#include <errno.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "check.h"
#include "stream_fixtures.h"

static char base[PATH_MAX];

/* base + "/" + rest, or "" for no expected path. */
static const char *under_base(const char *rest) {
    static char path[PATH_MAX];
    if (rest == NULL) return "";
    strcpy(path, base);
    if (*rest) {
        strcat(path, "/");
        strcat(path, rest);
    }
    return path;
}

int main(void) {
    /* The scratch directory itself may sit behind a link (/tmp on some
       systems): its own resolved name is the base of every answer. */
    CHECK(realpath(fixture_dir(), base) != NULL);
    CHECK_INT(chdir(base), 0);
    mkdir("a", 0755);
    mkdir("a/b", 0755);
    fixture_file("a/b/file", "x", 1);
    symlink("a/b", "rel");
    symlink(under_base("a"), "abs");
    symlink("../b/file", "a/b/up");  /* relative to the link's directory */
    symlink("rel/file", "chain");    /* a link through a link */
    symlink("loop2", "loop1");
    symlink("loop1", "loop2");
    symlink("nowhere", "dangling");

    static const struct {
        const char *path;
        const char *result; /* under base; NULL: fails */
        int error;
    } rows[] = {
        {".", "", 0},
        {"a/b/file", "a/b/file", 0},
        {"./a//b/./file", "a/b/file", 0},
        {"a/b/../b/file", "a/b/file", 0},
        {"a/b/", "a/b", 0},
        {"rel", "a/b", 0},
        {"rel/file", "a/b/file", 0},
        {"rel/..", "a", 0},             /* ".." after the link's target */
        {"abs/b/file", "a/b/file", 0},
        {"a/b/up", "a/b/file", 0},
        {"chain", "a/b/file", 0},
        {"rel/../b/./up", "a/b/file", 0},
        {"loop1", NULL, ELOOP},
        {"loop1/x", NULL, ELOOP},
        {"dangling", NULL, ENOENT},
        {"missing/x", NULL, ENOENT},
        {"a/b/file/x", NULL, ENOTDIR},
        {"a/b/file/.", NULL, ENOTDIR},
        {"a/b/file/..", NULL, ENOTDIR},
        {"a/b/file/", NULL, ENOTDIR},
        {"", NULL, ENOENT},
    };
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        check_case(rows[i].path);
        char out[PATH_MAX];
        memset(out, '#', sizeof out);
        errno = 0;
        char *got = realpath(rows[i].path, out);
        if (rows[i].result) {
            CHECK_PTR(got, out);
            CHECK_STR(got ? got : "", under_base(rows[i].result));
        } else {
            CHECK_PTR(got, NULL);
            CHECK_INT(errno, rows[i].error);
        }
    }

    check_case("absolute paths and the root");
    char out[PATH_MAX];
    CHECK_STR(realpath("/", out), "/");
    CHECK_STR(realpath("//..//.", out), "/");
    CHECK_STR(realpath(under_base("rel/file"), out), under_base("a/b/file"));

    check_case("without a buffer the result is a heap copy");
    char *copy = realpath("chain", NULL);
    CHECK_STR(copy ? copy : "", under_base("a/b/file"));
    free(copy);

    check_case("a null path");
    errno = 0;
    CHECK_PTR(realpath(NULL, out), NULL);
    CHECK_INT(errno, EINVAL);

    check_case("a name too long for PATH_MAX");
    static char longest[PATH_MAX + 10];
    memset(longest, 'x', sizeof longest - 1);
    errno = 0;
    CHECK_PTR(realpath(longest, out), NULL);
    CHECK_INT(errno, ENAMETOOLONG);
    return check_done();
}
