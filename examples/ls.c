/* ls: lists directories with scandir and alphasort.

     ls [-a|--all] [-l|--long] [-r|--reverse] [--help] [path...]

   Names come in byte order ("B" before "a": alphasort compares bytes, no
   locale), or the other way round with -r. Names that begin with '.' are
   shown only with -a. -l adds the type and permission bits, the link
   count, the size in bytes and, for a symbolic link, its target. A path
   that is not a directory is listed as itself. Options come before the
   paths: keel's getopt_long stops at the first word that is not one. */
#include <dirent.h>
#include <errno.h>
#include <getopt.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static int show_all, long_form, reverse;

static int visible(const struct dirent *entry) {
    return show_all || entry->d_name[0] != '.';
}

/* "drwxr-xr-x" and friends, set-id and sticky bits included. */
static void mode_text(unsigned mode, char text[11]) {
    static const char rwx[] = "rwxrwxrwx";
    switch (mode & S_IFMT) {
    case S_IFDIR: text[0] = 'd'; break;
    case S_IFLNK: text[0] = 'l'; break;
    case S_IFCHR: text[0] = 'c'; break;
    case S_IFBLK: text[0] = 'b'; break;
    case S_IFIFO: text[0] = 'p'; break;
    case S_IFSOCK: text[0] = 's'; break;
    default: text[0] = '-'; break;
    }
    for (int i = 0; i < 9; i++) text[1 + i] = mode & (0400u >> i) ? rwx[i] : '-';
    if (mode & S_ISUID) text[3] = text[3] == 'x' ? 's' : 'S';
    if (mode & S_ISGID) text[6] = text[6] == 'x' ? 's' : 'S';
    if (mode & S_ISVTX) text[9] = text[9] == 'x' ? 't' : 'T';
    text[10] = '\0';
}

/* One line of output; path is where to find the file, name what to show. */
static int show(const char *path, const char *name) {
    if (!long_form) {
        printf("%s\n", name);
        return 0;
    }
    struct stat st;
    if (lstat(path, &st) < 0) {
        fprintf(stderr, "ls: %s: %s\n", path, strerror(errno));
        return 1;
    }
    char mode[11];
    mode_text(st.st_mode, mode);
    printf("%s %3u %10lld %s", mode, (unsigned)st.st_nlink, (long long)st.st_size, name);
    if (S_ISLNK(st.st_mode)) {
        char target[256];
        ssize_t n = readlink(path, target, sizeof target - 1);
        if (n >= 0) {
            target[n] = '\0';
            printf(" -> %s", target);
        }
    }
    printf("\n");
    return 0;
}

static int list(const char *dir, int with_heading) {
    struct dirent **names;
    int n = scandir(dir, &names, visible, alphasort);
    if (n < 0) {
        if (errno == ENOTDIR) return show(dir, dir);
        fprintf(stderr, "ls: %s: %s\n", dir, strerror(errno));
        return 1;
    }
    if (with_heading) printf("%s:\n", dir);
    int status = 0;
    for (int i = 0; i < n; i++) {
        const struct dirent *entry = names[reverse ? n - 1 - i : i];
        char *path;
        if (asprintf(&path, "%s/%s", dir, entry->d_name) < 0) {
            fprintf(stderr, "ls: out of memory\n");
            status = 1;
        } else {
            status |= show(path, entry->d_name);
            free(path);
        }
    }
    for (int i = 0; i < n; i++) free(names[i]);
    free(names);
    return status;
}

int main(int argc, char **argv) {
    static const struct option options[] = {
        {"all", no_argument, NULL, 'a'},
        {"long", no_argument, NULL, 'l'},
        {"reverse", no_argument, NULL, 'r'},
        {"help", no_argument, NULL, 'h'},
        {NULL, 0, NULL, 0},
    };
    int c;
    while ((c = getopt_long(argc, argv, "alr", options, NULL)) != -1) {
        switch (c) {
        case 'a': show_all = 1; break;
        case 'l': long_form = 1; break;
        case 'r': reverse = 1; break;
        case 'h':
            printf("usage: ls [-a|--all] [-l|--long] [-r|--reverse] [path...]\n");
            return 0;
        default:
            fprintf(stderr, "usage: ls [-a|--all] [-l|--long] [-r|--reverse] [path...]\n");
            return 2;
        }
    }
    if (optind >= argc) return list(".", 0);
    int status = 0;
    for (int i = optind; i < argc; i++) {
        if (i > optind) printf("\n");
        status |= list(argv[i], argc - optind > 1);
    }
    return status;
}
