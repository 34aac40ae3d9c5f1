/* mmap: file offsets in bytes, multiples of 4096 only, passed to the
   kernel as 4096-byte unit numbers. mapping.strace checks that refused
   offsets make no kernel call (they all use the length 12345) and that
   offset 8192 reaches the kernel as unit 2. */
#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <sys/mman.h>
#include <unistd.h>

#include "check.h"

static const char *scratch_dir(char **envp) {
    static const char name[] = "KEEL_TEST_TMP=";
    for (; *envp != NULL; envp++) {
        unsigned i = 0;
        while (name[i] != 0 && (*envp)[i] == name[i]) i++;
        if (name[i] == 0) return *envp + i;
    }
    return "/tmp";
}

int main(int argc, char **argv, char **envp) {
    (void)argc;
    (void)argv;
    char path[512];
    const char *dir = scratch_dir(envp);
    unsigned n = 0;
    while (dir[n] != 0 && n < 400) path[n] = dir[n], n++;
    const char *leaf = "/keel-mapping-test";
    for (unsigned i = 0; leaf[i] != 0; i++) path[n++] = leaf[i];
    path[n] = 0;

    int fd = open(path, O_RDWR | O_CREAT | O_TRUNC, 0600);
    CHECK(fd >= 0);
    if (fd < 0) return check_done();
    static char page[4096];
    for (int p = 0; p < 4; p++) {
        for (unsigned i = 0; i < sizeof page; i++) page[i] = (char)('A' + p);
        CHECK_INT(write(fd, page, sizeof page), 4096);
    }

    static const struct { long long offset; int error; } refused[] = {
        {4095, EINVAL}, {1, EINVAL}, {2048, EINVAL}, {4097, EINVAL},
        {8192 + 512, EINVAL},
        /* A negative offset is no position in a file. */
        {-4096, EINVAL},
        /* The unit number would not fit in 32 bits: cutting it would map
           another part of the file. */
        {1LL << 44, EOVERFLOW}, {(1LL << 44) + 8192, EOVERFLOW},
    };
    for (unsigned i = 0; i < sizeof refused / sizeof refused[0]; i++) {
        check_case("mmap refuses the offset");
        errno = 0;
        void *m = mmap(NULL, 12345, PROT_READ, MAP_PRIVATE, fd, refused[i].offset);
        CHECK_PTR(m, MAP_FAILED);
        CHECK_INT(errno, refused[i].error);
    }

    static const struct { long long offset; char fill; } pages[] = {
        {0, 'A'}, {8192, 'C'}, {4096, 'B'}, {12288, 'D'},
    };
    for (unsigned i = 0; i < sizeof pages / sizeof pages[0]; i++) {
        check_case("mmap maps the page at the offset");
        const char *m = mmap(NULL, 4096, PROT_READ, MAP_PRIVATE, fd, pages[i].offset);
        CHECK(m != MAP_FAILED);
        if (m == MAP_FAILED) continue;
        unsigned j = 0;
        while (j < 4096 && m[j] == pages[i].fill) j++;
        CHECK_UINT(j, 4096);
        CHECK_INT(munmap((void *)m, 4096), 0);
    }

    check_case("anonymous mapping");
    char *a = mmap(NULL, 8192, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    CHECK(a != MAP_FAILED);
    if (a != MAP_FAILED) {
        CHECK_UINT((uintptr_t)a & 4095, 0);
        CHECK_INT(a[0] | a[8191], 0);
        a[8191] = 1;
        CHECK_INT(munmap(a, 8192), 0);
    }

    check_case("kernel errors come back as -1 and errno");
    errno = 0;
    CHECK_PTR(mmap(NULL, 4096, PROT_READ, MAP_PRIVATE, -1, 0), MAP_FAILED);
    CHECK_INT(errno, EBADF);

    close(fd);
    unlink(path);
    return check_done();
}
