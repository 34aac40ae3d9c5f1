/* mounts: prints a mount table in columns.

     mounts [-t type] [table]

   Reads an fstab-style table (/proc/mounts when none is named) with
   setmntent/getmntent and prints one line per entry: the device, the
   mount point, the type and the options, the columns as wide as their
   longest entry, then the dump frequency and fsck pass. -t keeps only
   entries of one file-system type. Comment lines (#) and empty lines are
   not entries. The last line counts the entries shown. */
#include <errno.h>
#include <mntent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

struct row {
    char *fields[4];  /* device, mount point, type, options */
    int freq, passno;
};

int main(int argc, char **argv) {
    const char *type = NULL;
    int c;
    while ((c = getopt(argc, argv, "t:")) != -1) {
        if (c == 't') {
            type = optarg;
        } else {
            fprintf(stderr, "usage: mounts [-t type] [table]\n");
            return 2;
        }
    }
    const char *table = optind < argc ? argv[optind] : "/proc/mounts";

    FILE *f = setmntent(table, "r");
    if (!f) {
        fprintf(stderr, "mounts: %s: %s\n", table, strerror(errno));
        return 1;
    }

    /* getmntent's record and strings are overwritten by the next call, so
       each entry is copied before the next line is read. */
    struct row *rows = NULL;
    size_t count = 0, room = 0;
    int width[4] = {6, 11, 4, 7};  /* at least the headings */
    struct mntent *m;
    while ((m = getmntent(f)) != NULL) {
        if (type && strcmp(m->mnt_type, type) != 0) continue;
        if (count == room) {
            room = room ? 2 * room : 16;
            struct row *bigger = realloc(rows, room * sizeof *rows);
            if (!bigger) {
                fprintf(stderr, "mounts: out of memory\n");
                return 1;
            }
            rows = bigger;
        }
        const char *from[4] = {m->mnt_fsname, m->mnt_dir, m->mnt_type, m->mnt_opts};
        for (int i = 0; i < 4; i++) {
            rows[count].fields[i] = strdup(from[i]);
            if (!rows[count].fields[i]) {
                fprintf(stderr, "mounts: out of memory\n");
                return 1;
            }
            int len = (int)strlen(from[i]);
            if (len > width[i]) width[i] = len;
        }
        rows[count].freq = m->mnt_freq;
        rows[count].passno = m->mnt_passno;
        count++;
    }
    endmntent(f);

    printf("%-*s  %-*s  %-*s  %-*s  dump pass\n", width[0], "device", width[1],
           "mount point", width[2], "type", width[3], "options");
    for (size_t r = 0; r < count; r++) {
        for (int i = 0; i < 4; i++) printf("%-*s  ", width[i], rows[r].fields[i]);
        printf("%4d %4d\n", rows[r].freq, rows[r].passno);
        for (int i = 0; i < 4; i++) free(rows[r].fields[i]);
    }
    free(rows);
    printf("%zu %s\n", count, count == 1 ? "entry" : "entries");
    return 0;
}
