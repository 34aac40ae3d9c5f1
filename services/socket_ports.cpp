// Binding to a reserved port, and send/recv as the address-less forms of
// sendto/recvfrom.
#include <errno.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "services/network.h"

namespace keel {
namespace {
// Reserved ports handed out: 768 to 1023, below IPPORT_RESERVED.
constexpr int16_t RESERVED_PORT_FIRST = 768;
constexpr int16_t RESERVED_PORT_END = 1024;
constexpr int RESERVED_PORT_COUNT = RESERVED_PORT_END - RESERVED_PORT_FIRST;

// The next port to try, shared by every socket of the process; 0 until the
// first call seeds it from the process id, so that processes started
// together do not all race for the same port.
constinit int16_t next_reserved_port = 0;
}  // namespace

int bindresvport(int fd, struct sockaddr_in *addr) {
    struct sockaddr_in any = {};
    if (addr == nullptr) {
        any.sin_family = AF_INET;
        addr = &any;
    } else if (addr->sin_family != AF_INET) {
        errno = EPFNOSUPPORT;
        return -1;
    }
    if (next_reserved_port == 0)
        next_reserved_port = static_cast<int16_t>(RESERVED_PORT_FIRST + (kernel::getpid() & 255));

    // Each port at most once per call. After a success the counter stays
    // on the port just bound: the next call starts by trying it again.
    int result = -1;
    for (int tries = 0; tries < RESERVED_PORT_COUNT; ++tries) {
        if (next_reserved_port == RESERVED_PORT_END) next_reserved_port = RESERVED_PORT_FIRST;
        addr->sin_port = host_to_net16(static_cast<uint16_t>(next_reserved_port));
        result = kernel::bind(fd, addr, sizeof(struct sockaddr_in));
        if (result != -1) return result;
        ++next_reserved_port;
    }
    return result;
}

ssize_t send(int fd, const void *buf, size_t len, int flags) {
    return kernel::sendto(fd, buf, len, flags, nullptr, 0);
}

ssize_t recv(int fd, void *buf, size_t len, int flags) {
    return kernel::recvfrom(fd, buf, len, flags, nullptr, nullptr);
}

}  // namespace keel

KEEL_EXPORT(bindresvport)
KEEL_EXPORT(send)
KEEL_EXPORT(recv)
