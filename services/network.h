// Network address conversions, byte order and socket helpers, as seen from
// keel's own code.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <sys/types.h>

struct in_addr;
struct sockaddr_in;

namespace keel {
uint16_t host_to_net16(uint16_t v);
uint32_t host_to_net32(uint32_t v);

char *inet_ntoa(struct in_addr addr);
int inet_aton(const char *text, struct in_addr *out);
uint32_t inet_addr(const char *text);
const char *inet_ntop(int family, const void *src, char *dst, unsigned size);
int inet_pton(int family, const char *src, void *dst);

int bindresvport(int fd, struct sockaddr_in *addr);
ssize_t send(int fd, const void *buf, size_t len, int flags);
ssize_t recv(int fd, void *buf, size_t len, int flags);
}  // namespace keel
