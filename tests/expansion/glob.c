/* glob beyond what glob_listing compares with the host: the error
   function and GLOB_ERR (directories that fail to open, simulated through
   GLOB_ALTDIRFUNC), the layout of gl_pathv under GLOB_DOOFFS and
   GLOB_APPEND, GLOB_MAGCHAR, tilde expansion, brace patterns too large to
   expand, a pattern of five hundred components (walked without recursion),
   and the places where keel keeps to POSIX against glibc. */
#include <dirent.h>
#include <errno.h>
#include <glob.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "check.h"

/* Filled in by mkdtemp; every relative path below is inside it after the chdir. */
static char base[200];

/* A file that fails to open is left uncreated; the checks that need it then fail. */
static void make_file(const char *name) {
    FILE *f = fopen(name, "w");
    if (f != NULL) fclose(f);
}

/* The names of a result joined by spaces (after its offset slots). */
static const char *joined(const glob_t *g) {
    /* One static buffer, overwritten by each call; gl_offs + i skips the DOOFFS slots. */
    static char text[4096];
    size_t at = 0;
    text[0] = 0;
    for (size_t i = 0; i < g->gl_pathc; i++)
        at += (size_t)snprintf(text + at, sizeof text - at, "%s%s", i ? " " : "",
                               g->gl_pathv[g->gl_offs + i]);
    return text;
}

/* The error function's log. */
static char errors_seen[512];
static int error_answer;
/* Appends "path:error;" to the log; its return value tells glob to go on (0) or abort (non-zero). */
static int record_error(const char *path, int error) {
    size_t at = strlen(errors_seen);
    snprintf(errors_seen + at, sizeof errors_seen - at, "%s:%d;", path, error);
    return error_answer;
}

/* Directory functions that fail for any path holding "locked" (as an
   unreadable directory would, which root cannot make) and otherwise use
   keel's own. */
static int alt_opens;
/* Counts opens so a test can tell which components glob read from a directory. */
static void *alt_open(const char *path) {
    alt_opens++;
    if (strstr(path, "locked") != NULL) {
        errno = EACCES;
        return NULL;
    }
    return opendir(path);
}
static struct dirent *alt_read(void *dir) { return readdir(dir); }
static void alt_close(void *dir) { closedir(dir); }

static void use_alt(glob_t *g) {
    g->gl_opendir = alt_open;
    g->gl_readdir = alt_read;
    g->gl_closedir = alt_close;
    g->gl_lstat = lstat;
    g->gl_stat = stat;
}

int main(void) {
    snprintf(base, sizeof base, "/tmp/keel_glob_XXXXXX");
    /* Without the scratch directory, one failed check is recorded and the test stops. */
    if (mkdtemp(base) == NULL || chdir(base) != 0) {
        CHECK(0);
        return check_done();
    }
    mkdir("a", 0755);
    /* A readable directory; only alt_open makes it fail, with EACCES, which the expected log
       spells as 13. */
    mkdir("locked", 0755);
    mkdir("b", 0755);
    make_file("a/x");
    make_file("a/y");
    make_file("locked/z");
    make_file("b/w");
    make_file("file");
    glob_t g;

    check_case("the error function sees a directory that fails, the walk goes on");
    memset(&g, 0, sizeof g);
    use_alt(&g);
    errors_seen[0] = 0;
    error_answer = 0;
    CHECK_INT(glob("*/?", GLOB_ALTDIRFUNC, record_error, &g), 0);
    CHECK_STR(joined(&g), "a/x a/y b/w");
    CHECK_STR(errors_seen, "locked:13;");
    globfree(&g);

    check_case("a non-zero answer of the error function aborts");
    memset(&g, 0, sizeof g);
    use_alt(&g);
    errors_seen[0] = 0;
    error_answer = 1;
    CHECK_INT(glob("*/?", GLOB_ALTDIRFUNC, record_error, &g), GLOB_ABORTED);
    CHECK_STR(errors_seen, "locked:13;");
    globfree(&g);

    check_case("GLOB_ERR aborts without an error function");
    memset(&g, 0, sizeof g);
    use_alt(&g);
    CHECK_INT(glob("*/?", GLOB_ALTDIRFUNC | GLOB_ERR, NULL, &g), GLOB_ABORTED);
    globfree(&g);
    /* Without GLOB_ERR and without an error function, the failing directory is skipped silently. */
    memset(&g, 0, sizeof g);
    use_alt(&g);
    CHECK_INT(glob("*/?", GLOB_ALTDIRFUNC, NULL, &g), 0);
    CHECK_STR(joined(&g), "a/x a/y b/w");
    globfree(&g);

    check_case("a file in the middle of a path is no match, not an error");
    /* This uses the real directory calls, so nothing fails to open; opening "file" as a directory
       must log no error. */
    errors_seen[0] = 0;
    error_answer = 1;
    CHECK_INT(glob("file/*", GLOB_ERR, record_error, &g), GLOB_NOMATCH);
    CHECK_STR(errors_seen, "");
    globfree(&g);

    check_case("literal components are not read from their directory");
    memset(&g, 0, sizeof g);
    use_alt(&g);
    alt_opens = 0;
    CHECK_INT(glob("a/x", GLOB_ALTDIRFUNC, NULL, &g), 0);
    CHECK_INT(alt_opens, 0);
    CHECK_STR(joined(&g), "a/x");
    globfree(&g);
    alt_opens = 0;
    CHECK_INT(glob("a/*", GLOB_ALTDIRFUNC, NULL, &g), 0);
    CHECK_INT(alt_opens, 1);
    globfree(&g);

    check_case("GLOB_DOOFFS and GLOB_APPEND");
    /* Three NULL slots come first, so the two names sit at 3 and 4 and the terminator at 5. */
    g.gl_offs = 3;
    CHECK_INT(glob("a/*", GLOB_DOOFFS, NULL, &g), 0);
    CHECK_INT((int)g.gl_pathc, 2);
    CHECK(g.gl_pathv[0] == NULL && g.gl_pathv[1] == NULL && g.gl_pathv[2] == NULL);
    CHECK_STR(g.gl_pathv[3], "a/x");
    CHECK(g.gl_pathv[5] == NULL);
    /* Appending keeps the slots and adds after the old names: three names after three slots end at
       index 6. */
    CHECK_INT(glob("b/*", GLOB_DOOFFS | GLOB_APPEND, NULL, &g), 0);
    CHECK_INT((int)g.gl_pathc, 3);
    CHECK(g.gl_pathv[0] == NULL && g.gl_pathv[2] == NULL);
    CHECK_STR(joined(&g), "a/x a/y b/w");
    CHECK(g.gl_pathv[6] == NULL);
    /* A failed append leaves the earlier result as it was. */
    CHECK_INT(glob("nothing*", GLOB_DOOFFS | GLOB_APPEND, NULL, &g), GLOB_NOMATCH);
    CHECK_INT((int)g.gl_pathc, 3);
    /* GLOB_NOCHECK appends the pattern itself as the one new entry. */
    CHECK_INT(glob("nothing*", GLOB_DOOFFS | GLOB_APPEND | GLOB_NOCHECK, NULL, &g), 0);
    CHECK_STR(joined(&g), "a/x a/y b/w nothing*");
    globfree(&g);
    CHECK(g.gl_pathv == NULL);
    CHECK_INT((int)g.gl_pathc, 0);

    check_case("GLOB_MAGCHAR and GLOB_NOSORT");
    memset(&g, 0, sizeof g);
    CHECK_INT(glob("a/x", 0, NULL, &g), 0);
    CHECK_INT(g.gl_flags & GLOB_MAGCHAR, 0);
    globfree(&g);
    CHECK_INT(glob("a/[xy]", GLOB_NOSORT, NULL, &g), 0);
    CHECK(g.gl_flags & GLOB_MAGCHAR);
    CHECK_INT((int)g.gl_pathc, 2);
    /* Under GLOB_NOSORT the order is open, so only that the two names differ is checked. */
    if (g.gl_pathc == 2) CHECK(strcmp(g.gl_pathv[0], g.gl_pathv[1]) != 0);
    globfree(&g);

    check_case("tilde expansion");
    /* HOME points at the scratch directory, so "~" expands to base. */
    setenv("HOME", base, 1);
    CHECK_INT(glob("~/a/*", GLOB_TILDE, NULL, &g), 0);
    char want[600];
    snprintf(want, sizeof want, "%s/a/x %s/a/y", base, base);
    CHECK_STR(joined(&g), want);
    globfree(&g);
    CHECK_INT(glob("~", GLOB_TILDE, NULL, &g), 0);
    CHECK_STR(joined(&g), base);
    globfree(&g);
    /* Without GLOB_TILDE, '~' is a literal name, and no such entry exists. */
    CHECK_INT(glob("~/a/*", 0, NULL, &g), GLOB_NOMATCH);
    /* GLOB_TILDE_CHECK fails for an unknown user; plain GLOB_TILDE with GLOB_NOCHECK returns the
       pattern unchanged. */
    CHECK_INT(glob("~no_such_user_here/x", GLOB_TILDE_CHECK, NULL, &g), GLOB_NOMATCH);
    CHECK_INT(glob("~no_such_user_here/x", GLOB_TILDE | GLOB_NOCHECK, NULL, &g), 0);
    CHECK_STR(joined(&g), "~no_such_user_here/x");
    globfree(&g);

    check_case("a pattern ending in '/' matches directories only");
    /* A trailing '/' requires a directory, so the regular file "file" does not match, with or
       without a wildcard. */
    CHECK_INT(glob("file/", 0, NULL, &g), GLOB_NOMATCH);
    CHECK_INT(glob("fil?/", 0, NULL, &g), GLOB_NOMATCH);
    CHECK_INT(glob("?/", GLOB_MARK, NULL, &g), 0);
    CHECK_STR(joined(&g), "a/ b/");
    globfree(&g);
    CHECK_INT(glob("*", GLOB_ONLYDIR, NULL, &g), 0);
    CHECK_STR(joined(&g), "a b locked");
    globfree(&g);
    CHECK_INT(glob("file", GLOB_ONLYDIR, NULL, &g), GLOB_NOMATCH);

    check_case("braces: order, nesting, and a pattern too large to expand");
    /* Alternatives come out in the order written, each sorted on its own rather than merged. */
    CHECK_INT(glob("{b,a}/*", GLOB_BRACE, NULL, &g), 0);
    CHECK_STR(joined(&g), "b/w a/x a/y");
    globfree(&g);
    /* The nested braces give a/y then a/x; "fish" does not exist and adds nothing. */
    CHECK_INT(glob("{a/{y,x},fi{le,sh}}", GLOB_BRACE, NULL, &g), 0);
    CHECK_STR(joined(&g), "a/y a/x file");
    globfree(&g);
    /* 2^13 alternatives: refused before any directory is read. */
    memset(&g, 0, sizeof g);
    use_alt(&g);
    alt_opens = 0;
    /* Thirteen groups of two give 8192 alternatives; the call must fail with GLOB_NOSPACE, open
       nothing and leave the result empty. */
    CHECK_INT(glob("{a,b}{a,b}{a,b}{a,b}{a,b}{a,b}{a,b}{a,b}{a,b}{a,b}{a,b}{a,b}{a,b}*",
                   GLOB_BRACE | GLOB_ALTDIRFUNC, NULL, &g),
              GLOB_NOSPACE);
    CHECK_INT(alt_opens, 0);
    CHECK_INT((int)g.gl_pathc, 0);
    globfree(&g);

    check_case("five hundred components, every other one a wildcard, walked without recursion");
    {
        static char deep[8192];
        size_t at = 0;
        /* Each "[a]/../" goes into a through a wildcard and back out, so 500 of them make 3500
           bytes before "a/?" and one thousand components in all. */
        for (int i = 0; i < 500; i++) at += (size_t)snprintf(deep + at, sizeof deep - at, "[a]/../");
        snprintf(deep + at, sizeof deep - at, "a/?");
        CHECK_INT(glob(deep, 0, NULL, &g), 0);
        CHECK_INT((int)g.gl_pathc, 2);
        /* After sorting, the second match ends in a/y. */
        if (g.gl_pathc == 2) CHECK(strcmp(g.gl_pathv[1] + strlen(g.gl_pathv[1]) - 4, "/a/y") == 0);
        globfree(&g);
    }

    /* Removes everything the test made so base itself can be removed. */
    unlink("a/x");
    unlink("a/y");
    unlink("locked/z");
    unlink("b/w");
    unlink("file");
    rmdir("a");
    rmdir("b");
    rmdir("locked");
    chdir("/");
    rmdir(base);
    return check_done();
}
