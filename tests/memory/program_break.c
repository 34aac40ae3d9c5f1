/* brk and sbrk: sbrk hands out areas on 32-byte boundaries from a break
   it caches; brk reports a refused break as -1 without touching errno. */
#include <errno.h>
#include <stdint.h>
#include <unistd.h>

#include "check.h"

int main(void) {
    check_case("sbrk(0) on the start-up break");
    uintptr_t start = (uintptr_t)sbrk(0);
    CHECK(start != (uintptr_t)-1);
    CHECK_UINT(start & 31, 0);
    CHECK_PTR(sbrk(0), start);

    /* Offsets from an aligned break: where brk leaves it, and what sbrk(0)
       must then return (the next multiple of 32). */
    static const struct { unsigned set, expect; } rows[] = {
        {40, 64}, {64, 64}, {65, 96}, {1, 32}, {4095, 4096}, {4097, 4128},
    };
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        check_case("sbrk(0) rounds an unaligned break up to 32");
        CHECK_INT(brk((void *)(start + rows[i].set)), 0);
        uintptr_t got = (uintptr_t)sbrk(0);
        CHECK_PTR(got, start + rows[i].expect);
        /* The break really moved there: sbrk(0) again changes nothing. */
        CHECK_PTR(sbrk(0), start + rows[i].expect);
        CHECK_INT(brk((void *)start), 0);
    }

    check_case("sbrk hands out writable, aligned areas");
    static const int increments[] = {100, 1, 31, 32, 5000, 0, 7};
    uintptr_t expected = start;
    for (unsigned i = 0; i < sizeof increments / sizeof increments[0]; i++) {
        char *area = sbrk(increments[i]);
        CHECK_PTR(area, expected);
        CHECK_UINT((uintptr_t)area & 31, 0);
        for (int j = 0; j < increments[i]; j++) area[j] = (char)j;
        for (int j = 0; j < increments[i]; j++)
            if (area[j] != (char)j) CHECK_INT(area[j], (char)j);
        expected = ((uintptr_t)area + (unsigned)increments[i] + 31) & ~(uintptr_t)31;
    }

    check_case("sbrk shrinks");
    uintptr_t before = (uintptr_t)sbrk(0);
    CHECK_PTR(sbrk(-4096), before);
    CHECK_PTR(sbrk(0), before - 4096);

    check_case("a refused sbrk reports ENOMEM and keeps the break");
    before = (uintptr_t)sbrk(0);
    errno = 0;
    CHECK_PTR(sbrk(0x7FFFFFF0), (void *)-1);
    CHECK_INT(errno, ENOMEM);
    CHECK_PTR(sbrk(0), before);
    errno = 0;
    CHECK_PTR(sbrk(-(intptr_t)before - 4096), (void *)-1);
    CHECK_INT(errno, ENOMEM);
    CHECK_PTR(sbrk(0), before);

    check_case("a refused brk leaves errno alone");
    static const uintptr_t refused[] = {0x1000, 0xFFFFF000u};
    for (unsigned i = 0; i < sizeof refused / sizeof refused[0]; i++) {
        errno = 777;
        CHECK_INT(brk((void *)refused[i]), -1);
        CHECK_INT(errno, 777);
        CHECK_PTR(sbrk(0), before);
    }
    CHECK_INT(brk((void *)start), 0);
    CHECK_PTR(sbrk(0), start);
    return check_done();
}
