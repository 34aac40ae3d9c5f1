/* A local stream socket through <sys/un.h>: a server bound to a path in
   the scratch directory, a client connecting by the same address, bytes
   both ways, and the addresses the kernel reports back. */
#include <stddef.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "check.h"

int main(void) {
    struct sockaddr_un address, reported;
    socklen_t length = sizeof reported;
    char path[sizeof address.sun_path];
    char reply[8] = {0};
    int server, client, accepted;

    check_case("a path address");
    check_temp_path(path, sizeof path, "sock");
    unlink(path);
    memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    strcpy(address.sun_path, path);
    server = socket(AF_UNIX, SOCK_STREAM, 0);
    CHECK(server >= 0);
    CHECK_INT(bind(server, (struct sockaddr *)&address, sizeof address), 0);
    CHECK_INT(listen(server, 1), 0);
    CHECK_INT(getsockname(server, (struct sockaddr *)&reported, &length), 0);
    CHECK_INT(reported.sun_family, AF_UNIX);
    CHECK_STR(reported.sun_path, path);

    check_case("connect and talk");
    client = socket(AF_UNIX, SOCK_STREAM, 0);
    CHECK_INT(connect(client, (struct sockaddr *)&address,
                      offsetof(struct sockaddr_un, sun_path) + strlen(path) + 1), 0);
    accepted = accept(server, NULL, NULL);
    CHECK(accepted >= 0);
    CHECK_INT(write(client, "ping", 4), 4);
    CHECK_INT(read(accepted, reply, sizeof reply), 4);
    CHECK_STR(reply, "ping");
    length = sizeof reported;
    memset(&reported, 0, sizeof reported);
    CHECK_INT(getpeername(client, (struct sockaddr *)&reported, &length), 0);
    CHECK_STR(reported.sun_path, path);

    close(accepted);
    close(client);
    close(server);
    unlink(path);
    return check_done();
}
