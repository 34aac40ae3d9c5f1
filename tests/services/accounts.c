/* The account lookups. Each part runs in a child that has made a scratch
   directory its root (chroot), so that /etc/passwd and /etc/group are
   fixtures: files with comments, broken and overlong lines, ids at the
   32-bit edge and a last line without a newline; and no files at all,
   where the built-in root entries answer and are read-only. */
#include <errno.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "check.h"
#include "stream_fixtures.h"

/* Filled in by make_roots: "long:x:9:9:", 2900 'g' and ":/:/bin/sh\n", 2922 characters, well past
   the limit that lines_at_the_limit probes. */
static char long_line[3000];

/* Written one after another into etc/passwd; only root, daemon, after, big and last are well
   formed, and the rest must be passed over without upsetting the line that follows. */
static const char *const passwd_file_parts[] = {
    "# users\n",
    "root:x:0:0:Super User:/root:/bin/dash\n",
    "daemon:*:1:1:daemon:/usr/sbin:/usr/sbin/nologin\n",
    "\n",
    "bad:x:notanumber:1::/:/bin/sh\n",
    "short:x:5:5\n",
    "extra:x:6:6::/:/bin/sh:more\n",
    long_line, /* "long:x:9:9:" and 2900 letters: passed over */
    "after:x:7:8::/home/after:\n",
    "big:x:4294967295:4294967294:Big:/:/bin/sh\n",
    "over:x:4294967296:0::/:/bin/sh\n",
    "last:x:1000:1000:Last,,,:/home/last:/bin/sh", /* no newline */
};

/* The last line has no newline, and "bad" carries a gid that is not a number. */
static const char group_file[] = "root:x:0:\n"
                                 "wheel:x:10:root,last,daemon\n"
                                 "empty::20:\n"
                                 "bad:x:xx:a\n"
                                 "last:x:1000:last";

static char root_with_files[256], root_without_files[256];

static void make_roots(void) {
    strcpy(root_with_files, fixture_path("with-files"));
    strcpy(root_without_files, fixture_path("without-files"));
    mkdir(root_with_files, 0755);
    mkdir(root_without_files, 0755);
    char path[300];
    strcpy(path, root_with_files);
    strcat(path, "/etc");
    mkdir(path, 0755);

    /* Must run before the loop below, because passwd_file_parts holds a pointer to long_line and
       strlen reads it then. */
    memcpy(long_line, "long:x:9:9:", 11);
    memset(long_line + 11, 'g', 2900);
    strcpy(long_line + 2911, ":/:/bin/sh\n");
    strcat(path, "/passwd");
    int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (unsigned i = 0; i < sizeof passwd_file_parts / sizeof passwd_file_parts[0]; i++)
        write(fd, passwd_file_parts[i], strlen(passwd_file_parts[i]));
    close(fd);
    strcpy(path, root_with_files);
    strcat(path, "/etc/group");
    fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    /* Leaving out the array's terminating null makes the file end with "last" and no newline. */
    write(fd, group_file, sizeof group_file - 1);
    close(fd);
}

/* Runs body in a child whose root is dir; the child's checks print their
   own failures and its status says whether there were any. */
static int in_root(const char *dir, int (*body)(void)) {
    pid_t pid = fork();
    if (pid == 0) {
        /* Status 99 means the child could not enter the root; chdir("/") keeps its working
           directory inside the new root. */
        if (chroot(dir) != 0 || chdir("/") != 0) _exit(99);
        _exit(body());
    }
    int status = -1;
    wait4(pid, &status, 0, 0);
    /* status stays -1 if wait4 fails. A death by signal maps to 100 plus the signal number, so a
       crash never reads as a passing 0. */
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

static int lowest_free_descriptor(void) {
    /* Inside the chroot, "/" is the scratch directory; open takes the lowest free number and close
       returns it, so nothing changes. */
    int fd = open("/", O_RDONLY);
    close(fd);
    return fd;
}

static int users_from_the_file(void) {
    /* Taken before any lookup, so the file that getpwent keeps open is expected to land on this
       number. */
    int first_free = lowest_free_descriptor();
    static const struct {
        const char *name;
        unsigned uid, gid;
        const char *gecos, *dir, *shell;
    } users[] = {
        {"root", 0, 0, "Super User", "/root", "/bin/dash"},
        {"daemon", 1, 1, "daemon", "/usr/sbin", "/usr/sbin/nologin"},
        {"after", 7, 8, "", "/home/after", ""},
        {"big", 4294967295u, 4294967294u, "Big", "/", "/bin/sh"},
        {"last", 1000, 1000, "Last,,,", "/home/last", "/bin/sh"},
    };
    for (unsigned i = 0; i < sizeof users / sizeof users[0]; i++) {
        check_case(users[i].name);
        /* A sentinel value: a successful lookup must leave errno alone. */
        errno = 1234;
        struct passwd *pw = getpwnam(users[i].name);
        CHECK(pw != NULL);
        CHECK_INT(errno, 1234);
        if (pw == NULL) continue;
        CHECK_STR(pw->pw_name, users[i].name);
        CHECK_UINT(pw->pw_uid, users[i].uid);
        CHECK_UINT(pw->pw_gid, users[i].gid);
        CHECK_STR(pw->pw_gecos, users[i].gecos);
        CHECK_STR(pw->pw_dir, users[i].dir);
        CHECK_STR(pw->pw_shell, users[i].shell);
        pw = getpwuid(users[i].uid);
        CHECK(pw != NULL && strcmp(pw->pw_name, users[i].name) == 0);

        /* The _r form with a buffer just large enough, and one byte less. */
        struct passwd record, *result = (struct passwd *)1;
        char buf[128];
        /* Counts the strings the record points into, each with its terminator, plus 2 for a
           one-character password and its null; for root that is 5 + 11 + 6 + 10 + 2 = 34. */
        unsigned need = (unsigned)(strlen(users[i].name) + 1 + strlen(users[i].gecos) + 1 +
                                   strlen(users[i].dir) + 1 + strlen(users[i].shell) + 1 +
                                   (i == 1 ? 2 : 2));
        /* result starts as 1, so seeing it set to &record, and later to NULL, proves the call
           wrote it. */
        CHECK_INT(getpwnam_r(users[i].name, &record, buf, need, &result), 0);
        CHECK_PTR(result, &record);
        if (result) CHECK_STR(record.pw_shell, users[i].shell);
        /* One byte short of the exact need must fail with ERANGE and clear result. */
        CHECK_INT(getpwuid_r(users[i].uid, &record, buf, need - 1, &result), ERANGE);
        CHECK_PTR(result, NULL);
    }

    /* The listed lines have a uid that is not a number, too few fields, too many fields, too great
       a length, or a uid above 32 bits; the other names differ in case, are empty, or match a
       comment line. */
    static const char *const missing[] = {"bad", "short", "extra", "long", "over", "Root", "", "# users"};
    for (unsigned i = 0; i < sizeof missing / sizeof missing[0]; i++) {
        check_case("entries that are not there or are broken");
        errno = 0;
        CHECK_PTR(getpwnam(missing[i]), NULL);
        CHECK_INT(errno, ENOENT);
        struct passwd record, *result = (struct passwd *)1;
        char buf[64];
        errno = 0;
        /* Not found through the _r form is a return of 0 with a null result, not an error number. */
        CHECK_INT(getpwnam_r(missing[i], &record, buf, sizeof buf, &result), 0);
        CHECK_PTR(result, NULL);
    }
    /* Neither uid 9 (the overlong line) nor uid 5 (the short line) may be found. */
    CHECK_PTR(getpwuid(9), NULL);
    CHECK_PTR(getpwuid(5), NULL);

    check_case("getpwent walks the good entries in order");
    static const char *const order[] = {"root", "daemon", "after", "big", "last"};
    /* Each round checks that the end stays the end across two calls, then setpwent rewinds; the
       second round has to repeat the same five names. */
    for (int round = 0; round < 2; round++) {
        for (unsigned i = 0; i < 5; i++) {
            struct passwd *pw = getpwent();
            CHECK(pw != NULL && strcmp(pw->pw_name, order[i]) == 0);
            if (i == 0 && round == 0) {
                /* The file stays open between calls, closed on exec. */
                CHECK_INT(fcntl(first_free, F_GETFD), FD_CLOEXEC);
            }
        }
        CHECK_PTR(getpwent(), NULL);
        CHECK_PTR(getpwent(), NULL);
        setpwent(); /* and again from the start */
    }
    CHECK(getpwent() != NULL);
    /* After endpwent, the next getpwent starts again from the first line. */
    endpwent();
    CHECK_STR(getpwent()->pw_name, "root");
    endpwent();

    check_case("no descriptor is left open");
    /* Equal to the number taken at the start only if endpwent closed the file. */
    CHECK_INT(lowest_free_descriptor(), first_free);
    return check_done();
}

static int groups_from_the_file(void) {
    check_case("groups and their members");
    struct group *gr = getgrnam("wheel");
    CHECK(gr != NULL);
    if (gr) {
        CHECK_UINT(gr->gr_gid, 10);
        CHECK_STR(gr->gr_mem[0], "root");
        CHECK_STR(gr->gr_mem[1], "last");
        CHECK_STR(gr->gr_mem[2], "daemon");
        CHECK_PTR(gr->gr_mem[3], NULL);
    }
    /* "empty" has an empty password field and no members, so gr_mem must begin with NULL. */
    gr = getgrgid(20);
    CHECK(gr != NULL && strcmp(gr->gr_name, "empty") == 0 && gr->gr_passwd[0] == 0 &&
          gr->gr_mem[0] == NULL);
    gr = getgrgid(1000);
    CHECK(gr != NULL && strcmp(gr->gr_mem[0], "last") == 0 && gr->gr_mem[1] == NULL);
    errno = 0;
    /* Its gid "xx" is not a number, so the line is passed over and the name reads as absent. */
    CHECK_PTR(getgrnam("bad"), NULL);
    CHECK_INT(errno, ENOENT);

    check_case("getgrnam_r puts the member list in the buffer");
    struct group record, *result = (struct group *)1;
    char buf[64];
    /* Starting at buf + 1 misaligns the buffer, so the check below shows the pointer array is
       aligned inside it. */
    CHECK_INT(getgrnam_r("wheel", &record, buf + 1, sizeof buf - 1, &result), 0);
    CHECK_PTR(result, &record);
    if (result) {
        CHECK((char *)record.gr_mem >= buf && (char *)record.gr_mem < buf + sizeof buf);
        CHECK_INT((unsigned long)record.gr_mem % sizeof(char *), 0);
        CHECK_STR(record.gr_mem[2], "daemon");
        CHECK_PTR(record.gr_mem[3], NULL);
    }
    /* 20 bytes cannot hold wheel's strings and member pointers. */
    CHECK_INT(getgrgid_r(10, &record, buf, 20, &result), ERANGE);
    CHECK_PTR(result, NULL);
    CHECK_INT(getgrgid_r(11, &record, buf, sizeof buf, &result), 0);
    CHECK_PTR(result, NULL);

    check_case("getgrent");
    static const char *const order[] = {"root", "wheel", "empty", "last"};
    /* "bad" is missing from the order because its line is passed over. */
    for (unsigned i = 0; i < 4; i++) {
        gr = getgrent();
        CHECK(gr != NULL && strcmp(gr->gr_name, order[i]) == 0);
    }
    CHECK_PTR(getgrent(), NULL);
    setgrent();
    CHECK_STR(getgrent()->gr_name, "root");
    endgrent();
    return check_done();
}

/* Lines at the length limit: 1024 bytes with the newline (or, for a last
   line without one, with the terminator) are read; a byte more and the
   line is passed over without disturbing the line after it. */
static char root_with_edges[256];

/* A user line "name:x:id:id:" + gecos letters + ":/:/bin/sh" of exactly
   length characters, then end ("\n" or ""). */
static void put_user_line(int fd, const char *name, unsigned id, unsigned length,
                          const char *end) {
    char line[2100];
    /* head is the length of the fixed prefix, e.g. 13 for "wide:x:11:11:". */
    int head = snprintf(line, sizeof line, "%s:x:%u:%u:", name, id, id);
    unsigned tail = (unsigned)strlen(":/:/bin/sh");
    /* The gecos letters fill the gap; for "wide" at length 1023 that is 1023 - 13 - 10 = 1000
       letters, and the shell field ends exactly at index 1023. */
    memset(line + head, 'g', length - head - tail);
    strcpy(line + length - tail, ":/:/bin/sh");
    strcat(line, end);
    write(fd, line, strlen(line));
}

/* A group line "name:x:id:" + members "m,m,...,m" + padding letters of
   exactly length characters, then end. */
static void put_group_line(int fd, const char *name, unsigned id, unsigned length,
                           const char *end) {
    char line[2100];
    unsigned n = (unsigned)snprintf(line, sizeof line, "%s:x:%u:", name, id);
    /* Writes "m," pairs while two more still fit, then fills the rest with 'z'; for "crowd:x:30:"
       at 1023 that is 505 pairs, so the list ends "m,zz". */
    while (n + 2 < length) {
        line[n++] = 'm';
        line[n++] = ',';
    }
    while (n < length) line[n++] = 'z';
    line[n] = 0;
    strcat(line, end);
    write(fd, line, strlen(line));
}

static void make_edge_root(void) {
    strcpy(root_with_edges, fixture_path("with-edges"));
    mkdir(root_with_edges, 0755);
    char path[300];
    snprintf(path, sizeof path, "%s/etc", root_with_edges);
    mkdir(path, 0755);
    snprintf(path, sizeof path, "%s/etc/passwd", root_with_edges);
    int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    /* Lengths leave out the end: 1023 plus the newline is read, 1024 plus the newline is passed
       over, as is 2047, and "tail" has 1023 bytes plus the terminator. */
    put_user_line(fd, "wide", 11, 1023, "\n");
    put_user_line(fd, "over", 12, 1024, "\n");
    put_user_line(fd, "next", 13, 30, "\n");
    put_user_line(fd, "far", 14, 2047, "\n");
    put_user_line(fd, "then", 15, 1022, "\n");
    put_user_line(fd, "tail", 16, 1023, "");
    close(fd);
    snprintf(path, sizeof path, "%s/etc/group", root_with_edges);
    fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    /* crowd fits and lists 506 members; mob and the newline-less end are each one byte over. */
    put_group_line(fd, "crowd", 30, 1023, "\n");
    put_group_line(fd, "mob", 31, 1024, "\n");
    put_group_line(fd, "few", 32, 20, "\n");
    put_group_line(fd, "end", 33, 1024, "");
    close(fd);
}

static int lines_at_the_limit(void) {
    static const struct {
        const char *name;
        unsigned length; /* 0: passed over */
    } users[] = {{"wide", 1023}, {"over", 0}, {"next", 30}, {"far", 0}, {"then", 1022},
                 {"tail", 1023}};
    for (unsigned i = 0; i < sizeof users / sizeof users[0]; i++) {
        check_case(users[i].name);
        errno = 0;
        struct passwd *pw = getpwnam(users[i].name);
        /* A zero length marks a line that must be passed over and read as not found. */
        if (users[i].length == 0) {
            CHECK_PTR(pw, NULL);
            CHECK_INT(errno, ENOENT);
            continue;
        }
        CHECK(pw != NULL);
        if (pw == NULL) continue;
        /* The ids in make_edge_root run 11 to 16 in the same order as this table. */
        CHECK_UINT(pw->pw_uid, 11 + i);
        CHECK_STR(pw->pw_shell, "/bin/sh");
        /* the gecos letters fill the line up to its length */
        unsigned head = (unsigned)(strlen(users[i].name) + strlen(":x:11:11:"));
        CHECK_UINT(strlen(pw->pw_gecos), users[i].length - head - strlen(":/:/bin/sh"));
        static char buf[2048];
        struct passwd record, *result = NULL;
        /* Looking up by uid has to reach the same long line through the reentrant form. */
        CHECK_INT(getpwuid_r(11 + i, &record, buf, sizeof buf, &result), 0);
        CHECK(result == &record && strcmp(record.pw_name, users[i].name) == 0);
    }
    check_case("getpwent passes over the long lines");
    /* Lines that are too long vanish without joining onto the next line, so "next" and "then"
       follow in order. */
    static const char *const order[] = {"wide", "next", "then", "tail"};
    for (unsigned i = 0; i < 4; i++) {
        struct passwd *pw = getpwent();
        CHECK(pw != NULL && strcmp(pw->pw_name, order[i]) == 0);
    }
    CHECK_PTR(getpwent(), NULL);
    endpwent();

    check_case("group lines at the limit");
    struct group *gr = getgrnam("crowd");
    CHECK(gr != NULL);
    if (gr) {
        unsigned members = 0;
        while (gr->gr_mem[members] != NULL) members++;
        CHECK_UINT(members, 255); /* more are listed: the first 255 are kept */
        CHECK_STR(gr->gr_mem[0], "m");
    }
    CHECK_PTR(getgrnam("mob"), NULL);
    gr = getgrgid(32);
    CHECK(gr != NULL && strcmp(gr->gr_name, "few") == 0);
    CHECK_PTR(getgrnam("end"), NULL); /* 1024 characters and no room for a terminator */
    return check_done();
}

/* Near misses of "root", which only an exact, case-sensitive match may accept. */
static const char *const unknown_names[] = {"Root", "ROOT", "roo", "rootx", "root ", "", "nobody"};
static const unsigned unknown_ids[] = {1, 1000, 65534, 0xffffffff};

static void write_uid(void) { getpwnam("root")->pw_uid = 1000; }
static void write_gid(void) { getgrgid(0)->gr_gid = 1000; }
static void write_member(void) { getgrgid(0)->gr_mem[0] = (char *)"intruder"; }
static void write_shell(void) { getpwuid(0)->pw_shell[0] = 'X'; }

static int built_in_root(void) {
    check_case("root user without /etc/passwd");
    errno = 1234;
    struct passwd *pw = getpwnam("root");
    CHECK(pw != NULL);
    CHECK_INT(errno, 1234);
    if (pw) {
        CHECK_STR(pw->pw_name, "root");
        CHECK_STR(pw->pw_passwd, "x");
        CHECK_UINT(pw->pw_uid, 0);
        CHECK_UINT(pw->pw_gid, 0);
        CHECK_STR(pw->pw_dir, "/");
        CHECK_STR(pw->pw_shell, "/bin/sh");
    }
    /* The built-in user is one record, so the lookups by name and by uid return the same pointer. */
    CHECK_PTR(getpwuid(0), pw);
    struct group *gr = getgrnam("root");
    CHECK(gr != NULL && gr->gr_gid == 0 && gr->gr_mem[0] == NULL);
    CHECK_PTR(getgrgid(0), gr);

    for (unsigned i = 0; i < sizeof unknown_names / sizeof unknown_names[0]; i++) {
        check_case(unknown_names[i]);
        errno = 0;
        CHECK_PTR(getpwnam(unknown_names[i]), NULL);
        CHECK_INT(errno, ENOENT);
        errno = 0;
        CHECK_PTR(getgrnam(unknown_names[i]), NULL);
        CHECK_INT(errno, ENOENT);
    }
    check_case("unknown ids");
    for (unsigned i = 0; i < sizeof unknown_ids / sizeof unknown_ids[0]; i++) {
        CHECK_PTR(getpwuid(unknown_ids[i]), NULL);
        CHECK_PTR(getgrgid(unknown_ids[i]), NULL);
    }
    check_case("null names");
    errno = 0;
    /* A null name is treated as not found rather than dereferenced. */
    CHECK_PTR(getpwnam(NULL), NULL);
    CHECK_INT(errno, ENOENT);

    check_case("the _r forms and the enumeration give the root entry");
    struct passwd record, *result;
    char buf[64];
    CHECK_INT(getpwnam_r("root", &record, buf, sizeof buf, &result), 0);
    CHECK(result == &record && strcmp(record.pw_dir, "/") == 0);
    /* Any uid other than 0 is absent when there is no file. */
    CHECK_INT(getpwuid_r(3, &record, buf, sizeof buf, &result), 0);
    CHECK_PTR(result, NULL);
    /* The enumeration gives the built-in root entry and nothing after it. */
    CHECK_PTR(getpwent(), pw);
    CHECK_PTR(getpwent(), NULL);
    setpwent();
    CHECK_PTR(getpwent(), pw);
    CHECK_PTR(getgrent(), gr);
    CHECK_PTR(getgrent(), NULL);

    /* A write to a built-in record faults in the writer. */
    check_case("read-only records");
    /* Each writer runs in its own child, since the write is expected to kill the process that
       makes it. */
    void (*writers[])(void) = {write_uid, write_gid, write_member, write_shell};
    for (unsigned i = 0; i < sizeof writers / sizeof writers[0]; i++) {
        pid_t pid = fork();
        if (pid == 0) {
            writers[i]();
            _exit(0);
        }
        int status = 0;
        wait4(pid, &status, 0, 0);
        /* The child must die by signal 11 rather than exit, so the write never takes effect. */
        CHECK(WIFSIGNALED(status) && WTERMSIG(status) == 11);
    }
    /* The parent's record still reads uid 0 after the four children. */
    CHECK_UINT(getpwnam("root")->pw_uid, 0);
    return check_done();
}

int main(void) {
    make_roots();
    check_case("users from /etc/passwd");
    /* The child's exit status is 0 only when all its checks passed. */
    CHECK_INT(in_root(root_with_files, users_from_the_file), 0);
    check_case("groups from /etc/group");
    CHECK_INT(in_root(root_with_files, groups_from_the_file), 0);
    check_case("lines at the length limit");
    make_edge_root();
    CHECK_INT(in_root(root_with_edges, lines_at_the_limit), 0);
    check_case("no account files");
    /* A root with no etc directory, where only the built-in entries can answer. */
    CHECK_INT(in_root(root_without_files, built_in_root), 0);
    return check_done();
}
