/* Temporary names and random numbers where early boot finds itself: with
   "no-dev" the driver runs this in a mount namespace whose /dev is an
   empty tmpfs, and mkstemp, mkdtemp, tmpfile, tmpnam, getentropy and
   arc4random must all work. A child that sees getrandom fail with ENOSYS
   (a seccomp filter, as on kernels before 3.17) must still get distinct
   names, from the start-up AT_RANDOM bytes stirred with time and pid;
   qemu-user refuses seccomp filters, so that part runs in the kernel test
   tier and is reported as not run here. */
#include <errno.h>
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "check.h"
#include "stream_fixtures.h"

static char *scratch(char *buf, const char *name) {
    strcpy(buf, fixture_path(name));
    return buf;
}

/* Makes files and directories from the same template n times; 1 when
   every call worked and every name was new. */
static int names_work(int n) {
    char names[20][300];
    int ok = n <= 20;
    for (int i = 0; i < n && ok; i++) {
        scratch(names[i], "early-XXXXXX");
        int fd = mkstemp(names[i]);
        ok = fd >= 0;
        if (fd >= 0) close(fd);
        for (int j = 0; j < i && ok; j++) ok = strcmp(names[i], names[j]) != 0;
    }
    for (int i = 0; i < n; i++) unlink(names[i]);
    char dir[300];
    scratch(dir, "early-dir-XXXXXX");
    ok = ok && mkdtemp(dir) == dir && rmdir(dir) == 0;
    FILE *f = tmpfile();
    ok = ok && f != NULL && fputs("x", f) >= 0 && fclose(f) == 0;
    char name[L_tmpnam];
    struct stat st;
    ok = ok && tmpnam(name) == name && lstat(name, &st) == -1 && errno == ENOENT;
    return ok;
}

static void without_dev(void) {
    check_case("/dev is empty");
    CHECK_INT(open("/dev/urandom", O_RDONLY), -1);
    CHECK_INT(errno, ENOENT);
    CHECK_INT(open("/dev/null", O_RDONLY), -1);
}

static void with_kernel_random(void) {
    check_case("names from getrandom");
    CHECK(names_work(20));
    check_case("getentropy and arc4random");
    unsigned char a[32], b[32];
    CHECK_INT(getentropy(a, sizeof a), 0);
    arc4random_buf(b, sizeof b);
    CHECK(memcmp(a, b, sizeof a) != 0);
}

#ifndef PR_SET_SECCOMP
#define PR_SET_SECCOMP 22
#endif

/* getrandom fails with ENOSYS from here on; 0 when the filter is in. */
static int refuse_getrandom(void) {
    struct sock_filter code[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 384, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    struct sock_fprog program = {sizeof code / sizeof code[0], code};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return -1;
    return prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program);
}

static void without_getrandom(void) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        if (refuse_getrandom() != 0) _exit(77);
        unsigned char byte;
        int refused = getrandom(&byte, 1, 0) == -1 && errno == ENOSYS;
        unsigned words[4];
        for (int i = 0; i < 4; i++) words[i] = arc4random();
        (void)!write(fds[1], words, sizeof words);
        _exit(refused && names_work(20) ? 0 : 1);
    }
    close(fds[1]);
    unsigned child_words[4] = {0};
    (void)!read(fds[0], child_words, sizeof child_words);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) {
        check_put("not run here: no seccomp filters (qemu-user); the kernel test tier runs it\n");
        return;
    }
    check_case("names without getrandom (ENOSYS)");
    CHECK(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    unsigned mine[4];
    for (int i = 0; i < 4; i++) mine[i] = arc4random();
    CHECK(memcmp(mine, child_words, sizeof mine) != 0);
}

int main(int argc, char **argv) {
    if (argc > 1 && strcmp(argv[1], "no-dev") == 0) without_dev();
    with_kernel_random();
    without_getrandom();
    return check_done();
}
