/* Mount-table reader over tables the test writes itself: comments and
   empty lines, missing and extra fields, runs of separators, malformed and
   blank lines in the middle of a table, lines longer than the buffer, a
   last line without its newline, and the argument checks. */
#include <errno.h>
#include <fcntl.h>
#include <mntent.h>
#include <stdlib.h>
#include <stdio.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "check.h"

static char table_path[256];

static void write_table(const char *text, unsigned long n) {
    int fd = open(table_path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    (void)!write(fd, text, n);
    close(fd);
}

static void write_text(const char *text) { write_table(text, strlen(text)); }

static int lowest_free_descriptor(void) {
    int fd = open("/dev/null", O_RDONLY);
    close(fd);
    return fd;
}

struct expected {
    const char *fsname, *dir, *type, *opts;
    int freq, passno;
};

static void check_entry(const struct mntent *m, const struct expected *e) {
    CHECK(m != NULL);
    if (m == NULL) return;
    CHECK_STR(m->mnt_fsname, e->fsname);
    CHECK_STR(m->mnt_dir, e->dir);
    CHECK_STR(m->mnt_type, e->type);
    CHECK_STR(m->mnt_opts, e->opts);
    CHECK_INT(m->mnt_freq, e->freq);
    CHECK_INT(m->mnt_passno, e->passno);
}

/* Reads the table through getmntent and compares it with rows, then
   expects the end of the table at the end of the file. */
static void expect_table(const char *name, const struct expected *rows, int count) {
    check_case(name);
    FILE *f = setmntent(table_path, "r");
    CHECK(f != NULL);
    if (f == NULL) return;
    struct mntent *first = NULL;
    for (int i = 0; i < count; i++) {
        struct mntent *m = getmntent(f);
        if (i == 0) first = m;
        else CHECK_PTR(m, first); /* one static record */
        check_entry(m, &rows[i]);
    }
    CHECK(getmntent(f) == NULL);
    CHECK(feof(f) != 0);
    CHECK(ferror(f) == 0);
    CHECK(getmntent(f) == NULL);
    CHECK_INT(endmntent(f), 1);
}

static void basic_tables(void) {
    write_text("# comment\n\n/dev/sda1 / ext4 rw 0 1\n");
    static const struct expected simple[] = {{"/dev/sda1", "/", "ext4", "rw", 0, 1}};
    expect_table("comment, empty line, one entry", simple, 1);

    write_text("proc /proc proc\n"
               "\t  /dev/sdb2 \t\t /mnt/data  \t xfs   defaults,noatime \t 2   3  extra fields\n"
               " # x y z\n"
               "#/dev/hidden / ext4 rw 0 0\n"
               "tmpfs /tmp tmpfs mode=1777 -1 +7\n"
               "nums /n t o 12abc x9\n"
               "a\tb\tc\td\t4\t5\n"
               "last /no/newline ext2 ro 1 2");
    static const struct expected mixed[] = {
        {"proc", "/proc", "proc", "", 0, 0},
        {"/dev/sdb2", "/mnt/data", "xfs", "defaults,noatime", 2, 3},
        {"#", "x", "y", "z", 0, 0},
        {"tmpfs", "/tmp", "tmpfs", "mode=1777", -1, 7},
        {"nums", "/n", "t", "o", 12, 0},
        {"a", "b", "c", "d", 4, 5},
        {"last", "/no/newline", "ext2", "ro", 1, 2},
    };
    expect_table("missing and extra fields, separator runs, last line without newline", mixed, 7);

    /* Lines naming no mount do not end the table: what follows them is
       still read. */
    write_text("first /a ext4\n"
               "two fields\n"
               "   \t  \n"
               "single\n"
               "\n"
               "second /b ext4 rw\n"
               "# trailing comment\n");
    static const struct expected gaps[] = {
        {"first", "/a", "ext4", "", 0, 0},
        {"second", "/b", "ext4", "rw", 0, 0},
    };
    expect_table("malformed and blank lines are passed over", gaps, 2);

    write_text("");
    expect_table("empty table", NULL, 0);
    write_text("# only\n\n   \n");
    expect_table("table without entries", NULL, 0);
}

/* Lines around the 1024-byte buffer of getmntent. */
static char big[8192];
static unsigned long big_length;

static void add(const char *s) {
    while (*s) big[big_length++] = *s++;
}
static void add_run(char c, unsigned long n) {
    while (n--) big[big_length++] = c;
}

static void long_lines(void) {
    static char type_1018[1018 + 1], type_1019[1019 + 1];
    memset(type_1018, 't', 1018);
    memset(type_1019, 'u', 1019);

    big_length = 0;
    /* 1500 bytes whose tail would read as a line of its own with fields. */
    add("longdev /long ext4 ");
    add_run('o', 1100);
    add(" tail1 tail2 tail3 0 0\n");
    add("after /a b\n");
    /* A comment longer than the buffer, fields in its tail. */
    add("#");
    add_run('c', 1030);
    add(" hidden /h t\n");
    /* 1022 bytes and the newline: the whole line is in the buffer. */
    add("a b ");
    add_run('t', 1018);
    add("\n");
    /* 1023 bytes fill the buffer; the newline comes after them. */
    add("a b ");
    add_run('u', 1019);
    add("\n");
    /* One byte more: the whole line is passed over. */
    add("a b ");
    add_run('v', 1020);
    add("\nnext /n x\n");
    /* A last line of exactly the buffer's room without a newline. */
    add("z y ");
    add_run('u', 1019);
    write_table(big, big_length);

    const struct expected rows[] = {
        {"after", "/a", "b", "", 0, 0},
        {"a", "b", type_1018, "", 0, 0},
        {"a", "b", type_1019, "", 0, 0},
        {"next", "/n", "x", "", 0, 0},
        {"z", "y", type_1019, "", 0, 0},
    };
    expect_table("lines longer than the buffer are passed over whole", rows, 5);
}

static void reentrant_form(void) {
    check_case("getmntent_r: caller's record and buffer");
    write_text("dev1 /m1 ext4 rw 1 2\n"
               "a-line-too-long-for-a-small-buffer /x y\n"
               "d2 /m t\n");
    FILE *f = setmntent(table_path, "r");
    CHECK(f != NULL);
    if (f == NULL) return;
    struct mntent entry, *m;
    char buffer[64], small[24];

    /* Refused arguments read nothing: the first entry is still next. */
    CHECK(getmntent_r(f, &entry, NULL, sizeof buffer) == NULL);
    CHECK(getmntent_r(f, NULL, buffer, sizeof buffer) == NULL);
    CHECK(getmntent_r(NULL, &entry, buffer, sizeof buffer) == NULL);
    CHECK(getmntent_r(f, &entry, buffer, 0) == NULL);
    CHECK(getmntent_r(f, &entry, buffer, 1) == NULL);
    CHECK(getmntent_r(f, &entry, buffer, -5) == NULL);

    m = getmntent_r(f, &entry, buffer, sizeof buffer);
    CHECK_PTR(m, &entry);
    static const struct expected first = {"dev1", "/m1", "ext4", "rw", 1, 2};
    check_entry(m, &first);
    if (m != NULL) {
        /* The strings lie in the caller's buffer. */
        CHECK_PTR(m->mnt_fsname, buffer);
        CHECK(m->mnt_type > buffer && m->mnt_type < buffer + sizeof buffer);
    }
    /* With a 24-byte buffer the 39-byte line does not fit and is passed
       over; the short one after it fits. */
    m = getmntent_r(f, &entry, small, sizeof small);
    static const struct expected third = {"d2", "/m", "t", "", 0, 0};
    check_entry(m, &third);
    CHECK(getmntent_r(f, &entry, small, sizeof small) == NULL);
    CHECK(feof(f) != 0);

    check_case("getmntent_r: a buffer of two bytes");
    write_text("x\ny\n");
    FILE *g = setmntent(table_path, "r");
    CHECK(g != NULL);
    if (g != NULL) {
        CHECK(getmntent_r(g, &entry, buffer, 2) == NULL);
        CHECK(feof(g) != 0);
        CHECK_INT(endmntent(g), 1);
    }
    CHECK_INT(endmntent(f), 1);
}

static void open_and_close(void) {
    check_case("setmntent and endmntent");
    char missing[256];
    check_temp_path(missing, sizeof missing, "no-such-table");
    int before = lowest_free_descriptor();
    errno = 0;
    CHECK(setmntent(missing, "r") == NULL);
    CHECK_INT(errno, ENOENT);
    CHECK_INT(lowest_free_descriptor(), before);
    CHECK_INT(endmntent(NULL), 1);

    write_text("a b c\n");
    FILE *f = setmntent(table_path, "r");
    CHECK(f != NULL);
    CHECK_INT(fileno(f), before);
    CHECK_INT(endmntent(f), 1);
    CHECK_INT(lowest_free_descriptor(), before);

    check_case("getmntent: results overwritten by the next call");
    write_text("one /1 t1 o1\ntwo /2 t2 o2\n");
    f = setmntent(table_path, "r");
    struct mntent *a = getmntent(f);
    char *fsname = a ? a->mnt_fsname : NULL;
    struct mntent *b = getmntent(f);
    CHECK_PTR(a, b);
    CHECK(b != NULL && fsname != NULL);
    if (b != NULL && fsname != NULL) {
        CHECK_PTR(b->mnt_fsname, fsname); /* same line buffer */
        CHECK_STR(fsname, "two");
    }
    endmntent(f);
}

/* Takes every page of address space that mmap still hands out, then every
   heap block left: after this, malloc fails. The reservations stay. */
static void *spare_blocks[256];
static int spare_count;

static void exhaust_memory(void) {
    for (unsigned long size = 1ul << 30; size >= 4096;) {
        void *p = mmap(0, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (p == MAP_FAILED) size >>= 1;
    }
    while (spare_count < 256 && (spare_blocks[spare_count] = malloc(1024)) != NULL) spare_count++;
}

/* The child half of the no-memory case, in a process of its own whose
   getmntent has not obtained its line buffer yet. */
static int no_memory_child(const char *stderr_path) {
    write_text("dev /m t o 1 2\n");
    FILE *f = setmntent(table_path, "r");
    CHECK(f != NULL);
    if (f == NULL) return 1;
    int fd = open(stderr_path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, 2);
    close(fd);
    exhaust_memory();
    CHECK(spare_count < 256);
    CHECK(malloc(1024) == NULL);

    errno = 0;
    CHECK(getmntent(f) == NULL);
    CHECK(getmntent(f) == NULL); /* each call tries again, and says so */
    /* Memory back: the next call obtains the buffer and reads the line
       the failed calls left unread. */
    if (spare_count > 0) free(spare_blocks[--spare_count]);
    static const struct expected line = {"dev", "/m", "t", "o", 1, 2};
    check_entry(getmntent(f), &line);
    return check_failed_count != 0;
}

static void no_memory(void) {
    check_case("getmntent without memory for its buffer");
    char stderr_path[256], got[256], want[256];
    check_temp_path(stderr_path, sizeof stderr_path, "mount-stderr");
    pid_t pid = fork();
    if (pid == 0) _exit(no_memory_child(stderr_path));
    int status = -1;
    CHECK_INT(wait4(pid, &status, 0, 0), pid);
    CHECK(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    int fd = open(stderr_path, O_RDONLY);
    int n = fd < 0 ? -1 : (int)read(fd, got, sizeof got - 1);
    close(fd);
    got[n < 0 ? 0 : n] = 0;
    snprintf(want, sizeof want, "malloc: %s\nmalloc: %s\n", strerror(ENOMEM), strerror(ENOMEM));
    CHECK_STR(got, want);
}

int main(void) {
    check_temp_path(table_path, sizeof table_path, "fstab");
    no_memory(); /* first: the child must not have a line buffer yet */
    basic_tables();
    long_lines();
    reentrant_form();
    open_and_close();
    return check_done();
}
