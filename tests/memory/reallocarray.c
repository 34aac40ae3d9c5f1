/* reallocarray: grows a block keeping its contents, allocates from null,
   and fails with ENOMEM, the block untouched, when count * size does not
   fit in size_t (where a plain realloc(p, count * size) would get a small
   block and the caller would write past it). */
#include <errno.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "check.h"

int main(void) {
    check_case("from null");
    int *p = reallocarray(NULL, 10, sizeof(int));
    CHECK(p != NULL);
    if (p == NULL) return check_done();
    for (int i = 0; i < 10; i++) p[i] = i * i;

    check_case("grows and keeps");
    int *q = reallocarray(p, 100000, sizeof(int));
    CHECK(q != NULL);
    if (q != NULL) {
        p = q;
        int same = 1;
        for (int i = 0; i < 10; i++) same &= p[i] == i * i;
        CHECK(same);
        p[99999] = 7;
    }

    static const struct {
        size_t count, size;
    } overflowing[] = {
        {SIZE_MAX, 2}, {0x10000, 0x10000}, {0x80000000u, 2}, {3, SIZE_MAX / 2},
    };
    for (unsigned i = 0; i < sizeof overflowing / sizeof overflowing[0]; i++) {
        check_case("overflow");
        errno = 0;
        CHECK_PTR(reallocarray(p, overflowing[i].count, overflowing[i].size), NULL);
        CHECK_INT(errno, ENOMEM);
        CHECK_INT(p[9], 81);
    }
    free(p);
    return check_done();
}
