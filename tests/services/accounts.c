/* The account lookups: the root user and group records field by field,
   every other name and id not found, and the records read-only. */
#include <errno.h>
#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "check.h"

static const char *const unknown_names[] = {
    "Root", "ROOT", "roo", "rootx", "root ", " root", "", "nobody", "daemon", "wheel", "0",
};

static const unsigned unknown_ids[] = {1, 2, 100, 1000, 65534, 65535, 0x7fffffff, 0xffffffff};

/* Runs write_one in a child and reports how the child ended. */
static int child_status(void (*write_one)(void)) {
    pid_t pid = fork();
    if (pid == 0) {
        write_one();
        _exit(0);
    }
    int status = 0;
    if (wait4(pid, &status, 0, 0) != pid) return -1;
    return status;
}

static void write_uid(void) { getpwnam("root")->pw_uid = 1000; }
static void write_gid(void) { getgrgid(0)->gr_gid = 1000; }
static void write_member(void) { getgrgid(0)->gr_mem[0] = (char *)"intruder"; }
static void write_shell(void) { getpwuid(0)->pw_shell[0] = 'X'; }

int main(void) {
    check_case("root user");
    errno = 1234;
    struct passwd *pw = getpwnam("root");
    CHECK(pw != NULL);
    CHECK_INT(errno, 1234); /* a success leaves errno alone */
    if (pw) {
        CHECK_STR(pw->pw_name, "root");
        CHECK_STR(pw->pw_passwd, "x"); /* kept elsewhere, not "none" */
        CHECK_UINT(pw->pw_uid, 0);
        CHECK_UINT(pw->pw_gid, 0);
        CHECK_STR(pw->pw_gecos, "root");
        CHECK_STR(pw->pw_dir, "/");
        CHECK_STR(pw->pw_shell, "/bin/sh");
    }
    CHECK_PTR(getpwnam("root"), pw); /* the same record every time */
    CHECK_PTR(getpwuid(0), pw);

    check_case("root group");
    struct group *gr = getgrnam("root");
    CHECK(gr != NULL);
    if (gr) {
        CHECK_STR(gr->gr_name, "root");
        CHECK_STR(gr->gr_passwd, "x");
        CHECK_UINT(gr->gr_gid, 0);
        CHECK(gr->gr_mem != NULL);
        if (gr->gr_mem) CHECK_PTR(gr->gr_mem[0], 0); /* no members */
    }
    CHECK_PTR(getgrnam("root"), gr);
    CHECK_PTR(getgrgid(0), gr);
    CHECK(getgrnam("root") != (void *)pw);

    for (unsigned i = 0; i < sizeof unknown_names / sizeof unknown_names[0]; i++) {
        check_case(unknown_names[i]);
        errno = 0;
        CHECK_PTR(getpwnam(unknown_names[i]), 0);
        CHECK_INT(errno, ENOENT);
        errno = 0;
        CHECK_PTR(getgrnam(unknown_names[i]), 0);
        CHECK_INT(errno, ENOENT);
    }

    check_case("unknown ids");
    for (unsigned i = 0; i < sizeof unknown_ids / sizeof unknown_ids[0]; i++) {
        errno = 0;
        CHECK_PTR(getpwuid(unknown_ids[i]), 0);
        CHECK_INT(errno, ENOENT);
        errno = 0;
        CHECK_PTR(getgrgid(unknown_ids[i]), 0);
        CHECK_INT(errno, ENOENT);
    }

    check_case("null names");
    errno = 0;
    CHECK_PTR(getpwnam(NULL), 0);
    CHECK_INT(errno, ENOENT);
    errno = 0;
    CHECK_PTR(getgrnam(NULL), 0);
    CHECK_INT(errno, ENOENT);

    /* A write to a record faults in the writer: the next lookup cannot
       be made to answer differently. */
    check_case("read-only records");
    void (*writers[])(void) = {write_uid, write_gid, write_member, write_shell};
    for (unsigned i = 0; i < sizeof writers / sizeof writers[0]; i++) {
        int status = child_status(writers[i]);
        CHECK(WIFSIGNALED(status));
        CHECK_INT(WTERMSIG(status), 11);
    }
    CHECK_UINT(getpwnam("root")->pw_uid, 0);
    CHECK_STR(getpwuid(0)->pw_shell, "/bin/sh");
    return check_done();
}
