/* The dispatcher's error rule: -4095..-1 become -1 and errno; every other
   value, addresses of 2 GiB and more and negative values below -4095
   included, comes back unchanged, and success never clears errno. */
#include <errno.h>
#include <sys/mman.h>
#include <unistd.h>

#include "check.h"

/* Maps one page exactly at `where` and returns what mmap returned. */
static void *map_at(unsigned long where) {
    return mmap((void *)where, 4096, PROT_READ | PROT_WRITE,
                MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
}

int main(void) {
    check_case("failure sets errno");
    char byte;
    errno = 0;
    CHECK_INT(read(12345, &byte, 1), -1);
    CHECK_INT(errno, EBADF);

    check_case("success leaves errno alone");
    int fds[2];
    CHECK_INT(pipe(fds), 0);
    CHECK_INT(write(fds[1], "k", 1), 1);
    errno = EBADF;
    CHECK_INT(read(fds[0], &byte, 1), 1);
    CHECK_INT(errno, EBADF);

    check_case("an address above 2 GiB is a success");
    errno = 0;
    void *high = map_at(0xB0000000UL);
    CHECK_PTR(high, 0xB0000000UL);
    CHECK_INT(errno, 0);
    if (high != MAP_FAILED) {
        *(volatile char *)high = 1;
        CHECK_INT(munmap(high, 4096), 0);
    }

    /* 0xFFFFE000 is -8192 as an int: below the error range, so a success.
       Only an emulator gives user space that page; a real 32-bit ARM
       kernel refuses it, and then there is nothing to check. */
    errno = 0;
    void *top = map_at(0xFFFFE000UL);
    if (top != MAP_FAILED) {
        check_case("-8192 is returned as it is");
        CHECK_PTR(top, 0xFFFFE000UL);
        CHECK_INT(errno, 0);
        munmap(top, 4096);
    } else {
        check_case("a refused high mapping is a plain failure");
        CHECK(errno == ENOMEM || errno == EINVAL || errno == EPERM);
    }
    return check_done();
}
