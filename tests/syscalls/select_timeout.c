/* select as a program that includes only <sys/select.h> writes it: the
   header itself declares struct timeval for the timeout. An empty pipe
   times out, a pipe with a byte in it is reported ready. */
#include <sys/select.h>
#include <unistd.h>

#include "check.h"

int main(void) {
    int fds[2];
    fd_set readable;
    struct timeval timeout = {0, 20000};

    CHECK_INT(pipe(fds), 0);

    check_case("empty pipe: the timeout runs out");
    FD_ZERO(&readable);
    FD_SET(fds[0], &readable);
    CHECK_INT(select(fds[0] + 1, &readable, NULL, NULL, &timeout), 0);
    CHECK(!FD_ISSET(fds[0], &readable));

    check_case("a byte waiting: ready at once");
    CHECK_INT(write(fds[1], "x", 1), 1);
    FD_ZERO(&readable);
    FD_SET(fds[0], &readable);
    timeout.tv_sec = 5;
    timeout.tv_usec = 0;
    CHECK_INT(select(fds[0] + 1, &readable, NULL, NULL, &timeout), 1);
    CHECK(FD_ISSET(fds[0], &readable));
    return check_done();
}
