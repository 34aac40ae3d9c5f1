/* nftw and ftw on a small tree with links (every flag), and on a chain of
   directories 10050 deep, whose paths pass PATH_MAX many times over: it is
   walked with 8 descriptors at most and then removed from inside the walk
   with FTW_DEPTH | FTW_CHDIR. */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <ftw.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "../check.h"

/* Each call to record fills one row of seen; once MAX_SEEN rows are used, later entries are
   neither stored nor counted, so seen_count never passes 2048. */
#define MAX_SEEN 2048
static struct {
    char path[256];
    int type, level, base_ok;
} seen[MAX_SEEN];
static int seen_count;
static const char *stop_at;
static int chdir_faults;

/* Returning 7 when path equals stop_at makes nftw end the walk and return 7 itself; any other
   entry returns 0 and the walk goes on. */
static int record(const char *path, const struct stat *st, int type, struct FTW *where) {
    (void)st;
    if (seen_count < MAX_SEEN) {
        snprintf(seen[seen_count].path, sizeof seen[0].path, "%s", path);
        seen[seen_count].type = type;
        seen[seen_count].level = where->level;
        const char *slash = strrchr(path, '/');
        /* base_ok holds when where->base is the offset of the last component: for "/tmp/walk/d/b"
           that is just past the last slash, and for a path without a slash it is 0. */
        seen[seen_count].base_ok = where->base == (slash ? slash + 1 - path : 0);
        seen_count++;
    }
    return stop_at && strcmp(path, stop_at) == 0 ? 7 : 0;
}

/* With FTW_CHDIR the working directory should be the entry's parent, so path + base, resolved from
   it without following links, must give the inode nftw reported. FTW_NS entries carry no status to
   compare and are skipped. */
static int check_cwd(const char *path, const struct stat *st, int type, struct FTW *where) {
    struct stat here;
    if (type == FTW_NS) return 0;
    if (fstatat(AT_FDCWD, path + where->base, &here, AT_SYMLINK_NOFOLLOW) != 0 ||
        here.st_ino != st->st_ino)
        chdir_faults++;
    return 0;
}

/* The index of path in seen, or -1. */
static int find(const char *root, const char *tail) {
    char path[256];
    snprintf(path, sizeof path, "%s%s", root, tail);
    for (int i = 0; i < seen_count; i++)
        if (strcmp(seen[i].path, path) == 0) return i;
    return -1;
}

static int type_of(const char *root, const char *tail) {
    int i = find(root, tail);
    return i < 0 ? -1 : seen[i].type;
}

/* deep_last_level starts at -1 so the first entry sets it without a check. Any type other than
   FTW_DP or FTW_F counts as a fault. */
static int deep_dirs, deep_files, deep_max_level, deep_order_faults, deep_last_level = -1;
static int deep_walk(const char *path, const struct stat *st, int type, struct FTW *where) {
    (void)path, (void)st;
    if (type == FTW_DP) {
        deep_dirs++;
        /* With FTW_DEPTH levels come up one at a time from the bottom. */
        if (deep_last_level >= 0 && where->level != deep_last_level - 1) deep_order_faults++;
        deep_last_level = where->level;
    } else if (type == FTW_F) {
        deep_files++;
        deep_last_level = where->level;
    } else {
        deep_order_faults++;
    }
    if (where->level > deep_max_level) deep_max_level = where->level;
    return 0;
}

static int removals_failed;
static int remove_entry(const char *path, const struct stat *st, int type, struct FTW *where) {
    (void)st;
    /* The root at level 0 is left for main to remove with rmdir once the walk has ended. */
    if (where->level == 0) return 0;
    /* Names relative to the working directory that FTW_CHDIR sets, because the full paths are far
       longer than PATH_MAX. FTW_DEPTH reports a directory only after its contents, so it is
       already empty when rmdir runs. */
    if ((type == FTW_DP ? rmdir(path + where->base) : unlink(path + where->base)) != 0)
        removals_failed++;
    return 0;
}

static int ftw_links, ftw_total;
static int old_walk(const char *path, const struct stat *st, int type) {
    (void)path, (void)st;
    ftw_total++;
    if (type == FTW_SL) ftw_links++;
    return 0;
}

int main(void) {
    char root[200], p[300];
    check_temp_path(root, sizeof root, "walk");
    mkdir(root, 0755);
/* AT writes into the one buffer p, so each use overwrites the path the previous use returned. */
#define AT(tail) (snprintf(p, sizeof p, "%s%s", root, tail), p)
    close(open(AT("/a"), O_CREAT | O_WRONLY, 0644));
    mkdir(AT("/d"), 0755);
    close(open(AT("/d/b"), O_CREAT | O_WRONLY, 0644));
    mkdir(AT("/d/e"), 0755);
    symlink("d", AT("/link"));
    symlink("nowhere", AT("/dangling"));
    symlink(".", AT("/loop"));

    check_case("FTW_PHYS");
    seen_count = 0;
    CHECK_INT(nftw(root, record, 4, FTW_PHYS), 0);
    /* Eight entries without following links: the root, a, d, d/b, d/e and the three symlinks. */
    CHECK_INT(seen_count, 8);
    CHECK_INT(type_of(root, ""), FTW_D);
    CHECK_INT(find(root, ""), 0);
    CHECK_INT(type_of(root, "/a"), FTW_F);
    CHECK_INT(type_of(root, "/d"), FTW_D);
    CHECK_INT(type_of(root, "/d/e"), FTW_D);
    CHECK_INT(type_of(root, "/link"), FTW_SL);
    CHECK_INT(type_of(root, "/dangling"), FTW_SL);
    CHECK_INT(type_of(root, "/loop"), FTW_SL);
    CHECK(find(root, "/d") < find(root, "/d/b"));
    CHECK_INT(seen[find(root, "/d/b")].level, 2);
    int bases = 0;
    for (int i = 0; i < seen_count; i++) bases += seen[i].base_ok;
    CHECK_INT(bases, seen_count);

    check_case("FTW_DEPTH");
    seen_count = 0;
    CHECK_INT(nftw(root, record, 4, FTW_PHYS | FTW_DEPTH), 0);
    CHECK_INT(type_of(root, ""), FTW_DP);
    CHECK_INT(find(root, ""), seen_count - 1);
    CHECK_INT(type_of(root, "/d"), FTW_DP);
    CHECK(find(root, "/d") > find(root, "/d/b"));
    CHECK(find(root, "/d") > find(root, "/d/e"));

    check_case("links followed");
    seen_count = 0;
    CHECK_INT(nftw(root, record, 4, 0), 0);
    CHECK_INT(type_of(root, "/link"), FTW_D);
    CHECK_INT(type_of(root, "/link/b"), FTW_F);
    CHECK_INT(type_of(root, "/link/e"), FTW_D);
    CHECK_INT(type_of(root, "/dangling"), FTW_SLN);
    /* The link to "." leads back to the root: not entered again. */
    CHECK_INT(find(root, "/loop"), -1);
    /* Nine entries: the eight above minus loop, plus link/b and link/e reached through link. */
    CHECK_INT(seen_count, 9);

    check_case("FTW_MOUNT stays on the root's file system");
    /* /dev/pts is a file system of its own under /dev. */
    struct stat dev, pts;
    /* The case runs only where /dev/pts is on a device of its own; elsewhere it is skipped. */
    if (stat("/dev", &dev) == 0 && stat("/dev/pts", &pts) == 0 && dev.st_dev != pts.st_dev) {
        seen_count = 0;
        CHECK_INT(nftw("/dev", record, 4, FTW_PHYS), 0);
        CHECK(find("/dev", "/pts") >= 0);
        seen_count = 0;
        CHECK_INT(nftw("/dev", record, 4, FTW_PHYS | FTW_MOUNT), 0);
        CHECK(seen_count > 0);
        CHECK_INT(find("/dev", "/pts"), -1);
        CHECK_INT(find("/dev", "/pts/ptmx"), -1);
    }

    check_case("FTW_CHDIR");
    chdir_faults = 0;
    CHECK_INT(nftw(root, check_cwd, 2, FTW_PHYS | FTW_CHDIR), 0);
    CHECK_INT(nftw(root, check_cwd, 2, FTW_PHYS | FTW_CHDIR | FTW_DEPTH), 0);
    CHECK_INT(chdir_faults, 0);
    char before[256], after[256];
    getcwd(before, sizeof before);
    CHECK_INT(nftw(root, check_cwd, 2, FTW_CHDIR), 0);
    getcwd(after, sizeof after);
    /* After a FTW_CHDIR walk the caller's working directory is back where it was. */
    CHECK_STR(after, before);

    check_case("a nonzero result stops the walk");
    seen_count = 0;
    /* stop_at points into p, so no AT may run before it is cleared again. */
    stop_at = AT("/d");
    CHECK_INT(nftw(root, record, 4, FTW_PHYS), 7);
    CHECK_INT(find(root, "/d/b"), -1);
    stop_at = 0;

    check_case("missing root");
    errno = 0;
    CHECK_INT(nftw(AT("/none"), record, 4, 0), -1);
    CHECK_INT(errno, ENOENT);
    check_case("a file as root");
    seen_count = 0;
    CHECK_INT(nftw(AT("/a"), record, 4, 0), 0);
    CHECK_INT(seen_count, 1);
    CHECK_INT(seen[0].type, FTW_F);

    check_case("ftw does not follow links");
    CHECK_INT(ftw(root, old_walk, 4), 0);
    CHECK_INT(ftw_total, 8);
    CHECK_INT(ftw_links, 3);

    check_case("10050 levels");
    enum { DEPTH = 10050 };
    /* If /deep already exists, the tree left in it is reused: mkdirat fails on each existing "d",
       but openat still descends. */
    int fd = open(AT("/deep"), O_RDONLY | O_DIRECTORY);
    if (fd < 0) {
        mkdir(p, 0755);
        fd = open(p, O_RDONLY | O_DIRECTORY);
    }
    /* Each level is made and opened through the descriptor of the one above, and that descriptor
       is then closed. No path is ever longer than "d", and at most one directory stays open. */
    for (int i = 0; i < DEPTH; i++) {
        mkdirat(fd, "d", 0755);
        int next = openat(fd, "d", O_RDONLY | O_DIRECTORY);
        close(fd);
        fd = next;
        if (fd < 0) break;
    }
    CHECK(fd >= 0);
    close(openat(fd, "bottom", O_CREAT | O_WRONLY, 0644));
    close(fd);
    CHECK_INT(nftw(AT("/deep"), deep_walk, 8, FTW_PHYS | FTW_DEPTH), 0);
    CHECK_INT(deep_dirs, DEPTH + 1);
    CHECK_INT(deep_files, 1);
    CHECK_INT(deep_max_level, DEPTH + 1);
    CHECK_INT(deep_order_faults, 0);
    check_case("removed from inside the walk");
    /* A second walk with the same 8-descriptor limit removes every entry below the root. */
    CHECK_INT(nftw(AT("/deep"), remove_entry, 8, FTW_PHYS | FTW_DEPTH | FTW_CHDIR), 0);
    CHECK_INT(removals_failed, 0);
    CHECK_INT(rmdir(AT("/deep")), 0);

    /* Links and files go before the directories that hold them, and d/e before d. */
    unlink(AT("/loop"));
    unlink(AT("/dangling"));
    unlink(AT("/link"));
    unlink(AT("/d/b"));
    rmdir(AT("/d/e"));
    rmdir(AT("/d"));
    unlink(AT("/a"));
    rmdir(root);
    return check_done();
}
