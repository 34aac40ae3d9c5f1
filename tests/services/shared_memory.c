/* Shared-memory objects: created in /dev/shm, closed across exec, mapped
   and shared with a forked child, removed; and names that are not a
   single file name refused before any path reaches the kernel. */
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include "check.h"

#define PAGE 4096
#define SIZE (2 * PAGE)

/* A name no other run shares: process id and the microseconds now. */
static char name[64];
static char path[80];

static void make_names(void) {
    struct timeval now;
    gettimeofday(&now, 0);
    snprintf(name, sizeof name, "/keel-shm-%d-%ld", (int)getpid(), (long)now.tv_usec);
    snprintf(path, sizeof path, "/dev/shm%s", name);
}

static int same_file(int fd, const char *file) {
    struct stat a, b;
    if (fstat(fd, &a) != 0 || stat(file, &b) != 0) return 0;
    return a.st_ino == b.st_ino && a.st_dev == b.st_dev;
}

/* The child: opens the object again by name (without the leading '/'),
   maps it on its own, checks what the parent wrote and answers in the
   second page. Its exit status says what went wrong, 0 for nothing. */
static int child_side(void) {
    int fd = shm_open(name + 1, O_RDWR, 0);
    if (fd < 0) return 10;
    unsigned char *q = mmap(0, SIZE, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (q == MAP_FAILED) return 11;
    for (int i = 0; i < PAGE; i++)
        if (q[i] != (unsigned char)(i * 7 + 1)) return 12;
    for (int i = 0; i < PAGE; i++) q[PAGE + i] = (unsigned char)(i * 13 + 5);
    return 0;
}

static void test_object(void) {
    make_names();
    umask(0);

    check_case("create");
    int fd = shm_open(name, O_CREAT | O_EXCL | O_RDWR, 0600);
    CHECK(fd >= 0);
    CHECK_INT(fcntl(fd, F_GETFD), FD_CLOEXEC);
    struct stat st;
    CHECK_INT(stat(path, &st), 0);
    CHECK_INT(st.st_mode & 07777, 0600);
    CHECK(S_ISREG(st.st_mode));
    CHECK(same_file(fd, path));

    check_case("open again");
    errno = 0;
    CHECK_INT(shm_open(name, O_CREAT | O_EXCL | O_RDWR, 0600), -1);
    CHECK_INT(errno, EEXIST);
    int again = shm_open(name + 1, O_RDONLY, 0); /* no leading '/' */
    CHECK(again >= 0);
    CHECK(same_file(again, path));
    CHECK_INT(fcntl(again, F_GETFD), FD_CLOEXEC);
    close(again);

    check_case("shared with a child");
    CHECK_INT(ftruncate(fd, SIZE), 0);
    unsigned char *p = mmap(0, SIZE, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    CHECK(p != MAP_FAILED);
    if (p != MAP_FAILED) {
        for (int i = 0; i < PAGE; i++) p[i] = (unsigned char)(i * 7 + 1);
        pid_t pid = fork();
        if (pid == 0) _exit(child_side());
        int status = -1;
        CHECK_INT(wait4(pid, &status, 0, 0), pid);
        CHECK(WIFEXITED(status));
        CHECK_INT(WEXITSTATUS(status), 0);
        int same = 1;
        for (int i = 0; i < PAGE; i++)
            if (p[PAGE + i] != (unsigned char)(i * 13 + 5)) same = 0;
        CHECK(same);
    }

    check_case("unlink");
    CHECK_INT(shm_unlink(name), 0);
    errno = 0;
    CHECK_INT(stat(path, &st), -1);
    CHECK_INT(errno, ENOENT);
    if (p != MAP_FAILED) CHECK_INT(p[PAGE + 1], 18); /* the mapping lives on */
    errno = 0;
    CHECK_INT(shm_unlink(name), -1);
    CHECK_INT(errno, ENOENT);
    errno = 0;
    CHECK_INT(shm_open(name, O_RDWR, 0), -1);
    CHECK_INT(errno, ENOENT);
    if (p != MAP_FAILED) munmap(p, SIZE);
    close(fd);
}

/* Names that are not one file name in /dev/shm. */
struct refused_name {
    const char *name;
    int error;
};

static char long_name[300];       /* 256 bytes: one too many */
static char long_slash_name[300]; /* '/' and 256 bytes */
static char huge_name[5000];

static const struct refused_name refused[] = {
    {"", EINVAL},
    {"/", EINVAL},
    {".", EINVAL},
    {"/.", EINVAL},
    {"..", EINVAL},
    {"/..", EINVAL},
    {"a/b", EINVAL},
    {"/a/b", EINVAL},
    {"//a", EINVAL},
    {"a/", EINVAL},
    {"../x", EINVAL},
    {"/../x", EINVAL},
    {"/../../etc/passwd", EINVAL},
    {"./x", EINVAL},
    {"x/..", EINVAL},
    {0, EINVAL},
    {long_name, ENAMETOOLONG},
    {long_slash_name, ENAMETOOLONG},
    {huge_name, ENAMETOOLONG},
};

static void fill_name(char *s, int slash, int length) {
    int n = 0;
    if (slash) s[n++] = '/';
    for (int i = 0; i < length; i++) s[n++] = (char)('a' + (i & 15));
    s[n] = 0;
}

static void test_names(void) {
    fill_name(long_name, 0, 256);
    fill_name(long_slash_name, 1, 256);
    fill_name(huge_name, 1, 4990);
    for (unsigned i = 0; i < sizeof refused / sizeof refused[0]; i++) {
        const struct refused_name *r = &refused[i];
        check_case(r->name ? r->name : "(null)");
        errno = 0;
        CHECK_INT(shm_open(r->name, O_CREAT | O_RDWR, 0600), -1);
        CHECK_INT(errno, r->error);
        errno = 0;
        CHECK_INT(shm_unlink(r->name), -1);
        CHECK_INT(errno, r->error);
    }

    /* Unusual but single names are fine, up to 255 bytes. */
    static char longest[300], longest_slash[300];
    fill_name(longest, 0, 255);
    fill_name(longest_slash, 1, 255);
    const char *accepted[] = {"...", ".hidden", "a.b", "-dash", "with space", longest,
                              longest_slash};
    for (unsigned i = 0; i < sizeof accepted / sizeof accepted[0]; i++) {
        check_case(accepted[i]);
        char unique[300];
        /* keep the 255-byte names as they are; make the short ones ours */
        if (accepted[i] == longest || accepted[i] == longest_slash)
            snprintf(unique, sizeof unique, "%s", accepted[i]);
        else
            snprintf(unique, sizeof unique, "%s-%d", accepted[i], (int)getpid());
        int fd = shm_open(unique, O_CREAT | O_EXCL | O_RDWR, 0600);
        CHECK(fd >= 0);
        char where[320];
        snprintf(where, sizeof where, "/dev/shm/%s", unique[0] == '/' ? unique + 1 : unique);
        if (fd >= 0) CHECK(same_file(fd, where));
        close(fd);
        CHECK_INT(shm_unlink(unique), 0);
    }
}

int main(void) {
    test_object();
    test_names();
    return check_done();
}
