/* bindresvport on real sockets bound to 127.0.0.1 (the caller's address
   is kept; only the port is chosen), and send/recv over socket pairs. */
#include <arpa/inet.h>
#include <errno.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "check.h"

#define FIRST_PORT 768
#define PORT_COUNT 256

static int loopback_socket(void) { return socket(AF_INET, SOCK_STREAM, 0); }

static struct sockaddr_in loopback(void) {
    struct sockaddr_in sin = {0};
    sin.sin_family = AF_INET;
    sin.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return sin;
}

/* The port fd is bound to; -2 when it is bound elsewhere than 127.0.0.1. */
static int bound_port(int fd) {
    struct sockaddr_in sin;
    socklen_t len = sizeof sin;
    if (getsockname(fd, (struct sockaddr *)&sin, &len) != 0) return -1;
    if (sin.sin_port != 0 && sin.sin_addr.s_addr != htonl(INADDR_LOOPBACK)) return -2;
    return ntohs(sin.sin_port);
}

/* Whether nobody holds port on 127.0.0.1: bind a probe and let it go. */
static int port_free(int port) {
    int fd = loopback_socket();
    struct sockaddr_in sin = loopback();
    sin.sin_port = htons((uint16_t)port);
    int ok = bind(fd, (struct sockaddr *)&sin, sizeof sin) == 0;
    close(fd);
    return ok;
}

/* Position of port in the cycle that starts at start. */
static int cycle_distance(int port, int start) {
    return (port - start + PORT_COUNT) & (PORT_COUNT - 1);
}

static int held[PORT_COUNT + 1];
static int held_port[PORT_COUNT + 1];

static void test_reserved_ports(void) {
    check_case("family other than AF_INET");
    int fd = loopback_socket();
    struct sockaddr_in sin = loopback();
    sin.sin_family = AF_INET6;
    errno = 0;
    CHECK_INT(bindresvport(fd, &sin), -1);
    CHECK_INT(errno, EPFNOSUPPORT);
    CHECK_INT(sin.sin_port, 0); /* nothing was tried */
    CHECK_INT(bound_port(fd), 0);
    close(fd);

    /* The first port tried is 768 plus the process id modulo 256. */
    check_case("first port");
    int expected = FIRST_PORT + (getpid() & 255);
    int expected_free = port_free(expected);
    fd = loopback_socket();
    sin = loopback();
    CHECK_INT(bindresvport(fd, &sin), 0);
    int first = bound_port(fd);
    CHECK(first >= FIRST_PORT && first < FIRST_PORT + PORT_COUNT);
    CHECK_INT(ntohs(sin.sin_port), first); /* the caller's record holds it */
    CHECK_UINT(sin.sin_addr.s_addr, htonl(INADDR_LOOPBACK));
    if (expected_free) CHECK_INT(first, expected);
    held[0] = fd;
    held_port[0] = first;

    /* Take ports until none is left: each call moves on from the port the
       previous one bound, never hands out a port twice, and the call that
       finds nothing fails with the last bind's error. */
    check_case("every reserved port");
    int count = 1;
    for (;;) {
        fd = loopback_socket();
        if (!CHECK(fd >= 0)) break;
        sin = loopback();
        errno = 0;
        int r = bindresvport(fd, &sin);
        if (r != 0) {
            CHECK_INT(r, -1);
            CHECK_INT(errno, EADDRINUSE);
            close(fd);
            break;
        }
        int port = bound_port(fd);
        CHECK(port >= FIRST_PORT && port < FIRST_PORT + PORT_COUNT);
        /* strictly onwards in the cycle from the first port */
        CHECK(cycle_distance(port, first) > cycle_distance(held_port[count - 1], first));
        held[count] = fd;
        held_port[count] = port;
        if (!CHECK(++count <= PORT_COUNT)) break;
    }
    CHECK(count > PORT_COUNT / 2); /* the machine leaves most of them free */
    for (int p = FIRST_PORT; p < FIRST_PORT + PORT_COUNT; p++)
        if (!CHECK(!port_free(p))) break;

    /* One port freed anywhere in the range is found again. */
    check_case("a freed port is found");
    int middle = count / 2;
    int freed = held_port[middle];
    close(held[middle]);
    fd = loopback_socket();
    sin = loopback();
    CHECK_INT(bindresvport(fd, &sin), 0);
    CHECK_INT(bound_port(fd), freed);
    held[middle] = fd;

    for (int i = 0; i < count; i++) close(held[i]);

    /* A null address means AF_INET on every local address. Tried on a
       socket that cannot take an IPv4 address, so nothing is bound: all
       256 binds fail and the call reports the last one's error. */
    check_case("null address");
    fd = socket(AF_UNIX, SOCK_STREAM, 0);
    errno = 0;
    CHECK_INT(bindresvport(fd, NULL), -1);
    CHECK_INT(errno, EINVAL);
    close(fd);
}

static void test_send_recv(void) {
    int sv[2];
    char buf[16];

    check_case("stream pair");
    CHECK_INT(socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
    CHECK_INT(send(sv[0], "hello", 5, 0), 5);
    CHECK_INT(send(sv[0], " world", 6, 0), 6);
    CHECK_INT(recv(sv[1], buf, 3, MSG_PEEK), 3);
    CHECK_MEM(buf, "hel", 3);
    CHECK_INT(recv(sv[1], buf, 11, MSG_WAITALL), 11);
    CHECK_MEM(buf, "hello world", 11);
    errno = 0;
    CHECK_INT(recv(sv[1], buf, sizeof buf, MSG_DONTWAIT), -1);
    CHECK_INT(errno, EAGAIN);
    CHECK_INT(send(sv[1], "back", 4, 0), 4); /* both directions */
    CHECK_INT(recv(sv[0], buf, sizeof buf, 0), 4);
    CHECK_MEM(buf, "back", 4);
    close(sv[1]);
    CHECK_INT(recv(sv[0], buf, sizeof buf, 0), 0); /* end of stream */
    errno = 0;
    CHECK_INT(send(sv[0], "x", 1, MSG_NOSIGNAL), -1);
    CHECK_INT(errno, EPIPE);
    close(sv[0]);

    check_case("datagram pair");
    CHECK_INT(socketpair(AF_UNIX, SOCK_DGRAM, 0, sv), 0);
    CHECK_INT(send(sv[0], "ab", 2, 0), 2);
    CHECK_INT(send(sv[0], "cde", 3, 0), 3);
    CHECK_INT(send(sv[0], "fghij", 5, 0), 5);
    CHECK_INT(recv(sv[1], buf, sizeof buf, 0), 2); /* message boundaries */
    CHECK_MEM(buf, "ab", 2);
    CHECK_INT(recv(sv[1], buf, sizeof buf, 0), 3);
    CHECK_MEM(buf, "cde", 3);
    CHECK_INT(recv(sv[1], buf, 2, MSG_TRUNC), 5); /* the real length */
    CHECK_MEM(buf, "fg", 2);
    CHECK_INT(send(sv[0], "", 0, 0), 0);
    CHECK_INT(recv(sv[1], buf, sizeof buf, 0), 0);
    close(sv[0]);
    close(sv[1]);

    check_case("bad descriptors");
    errno = 0;
    CHECK_INT(send(-1, "x", 1, 0), -1);
    CHECK_INT(errno, EBADF);
    errno = 0;
    CHECK_INT(recv(-1, buf, 1, 0), -1);
    CHECK_INT(errno, EBADF);
    int pipefd[2];
    CHECK_INT(pipe(pipefd), 0);
    errno = 0;
    CHECK_INT(send(pipefd[1], "x", 1, 0), -1);
    CHECK_INT(errno, ENOTSOCK);
    close(pipefd[0]);
    close(pipefd[1]);
}

int main(void) {
    test_reserved_ports();
    test_send_recv();
    return check_done();
}
