/* strerror_r under _GNU_SOURCE: GNU's form, which returns the constant
   text and writes only the text of a number that has none. */
#define _GNU_SOURCE 1
#include <errno.h>
#include <string.h>

#include "check.h"

int main(void) {
    char buf[32];
    check_case("a known number: the constant text");
    memset(buf, 'x', sizeof buf);
    char *r = strerror_r(EAGAIN, buf, sizeof buf);
    CHECK_PTR(r, strerror(EAGAIN));
    CHECK_UINT((unsigned char)buf[0], 'x');

    check_case("a number without a text: in buf");
    r = strerror_r(300, buf, sizeof buf);
    CHECK_PTR(r, buf);
    CHECK_STR(buf, "error 300");

    check_case("a number without a text: cut to fit");
    r = strerror_r(300, buf, 4);
    CHECK_PTR(r, buf);
    CHECK_STR(buf, "err");
    return check_done();
}
