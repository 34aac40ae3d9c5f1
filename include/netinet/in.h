/* Internet addresses and socket addresses, in network byte order as they
   lie in memory. */
#ifndef KEEL_NETINET_IN_H
#define KEEL_NETINET_IN_H

#include <keel/defs.h>
#include <stdint.h>
#include <sys/socket.h>

typedef uint16_t in_port_t;
typedef uint32_t in_addr_t;

/* An IPv4 address: one 32-bit word, first byte first in memory. */
struct in_addr {
    in_addr_t s_addr;
};

/* An IPv6 address: 16 bytes, eight big-endian 16-bit groups. */
struct in6_addr {
    union {
        uint8_t keel_addr8[16];
        uint16_t keel_addr16[8];
        uint32_t keel_addr32[4];
    } keel_in6_union;
};
#define s6_addr keel_in6_union.keel_addr8
#define s6_addr16 keel_in6_union.keel_addr16
#define s6_addr32 keel_in6_union.keel_addr32

/* The IPv4 socket address: family, port, address, eight zero bytes. */
struct sockaddr_in {
    sa_family_t sin_family;
    in_port_t sin_port;
    struct in_addr sin_addr;
    unsigned char sin_zero[8];
};

struct sockaddr_in6 {
    sa_family_t sin6_family;
    in_port_t sin6_port;
    uint32_t sin6_flowinfo;
    struct in6_addr sin6_addr;
    uint32_t sin6_scope_id;
};

KEEL_STATIC_ASSERT(sizeof(struct in_addr) == 4, "in_addr is one word");
KEEL_STATIC_ASSERT(sizeof(struct in6_addr) == 16, "in6_addr is 16 bytes");
KEEL_STATIC_ASSERT(sizeof(struct sockaddr_in) == 16, "sockaddr_in is 16 bytes");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct sockaddr_in, sin_port) == 2, "sin_port");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct sockaddr_in, sin_addr) == 4, "sin_addr");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct sockaddr_in, sin_zero) == 8, "sin_zero");
KEEL_STATIC_ASSERT(sizeof(struct sockaddr_in6) == 28, "sockaddr_in6 is 28 bytes");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct sockaddr_in6, sin6_flowinfo) == 4,
                   "sin6_flowinfo");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct sockaddr_in6, sin6_addr) == 8, "sin6_addr");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct sockaddr_in6, sin6_scope_id) == 24,
                   "sin6_scope_id");

/* Host order is little-endian on this target: network order swaps. The
   macros give constant expressions; the functions exist for programs that
   take their address or call them in parentheses. */
KEEL_BEGIN_DECLS
uint16_t htons(uint16_t host);
uint32_t htonl(uint32_t host);
uint16_t ntohs(uint16_t net);
uint32_t ntohl(uint32_t net);
/* Binds the socket to a free port from 768 to 1023 (root only). A null
   address means every local IPv4 address. */
int bindresvport(int fd, struct sockaddr_in *addr);
KEEL_END_DECLS

#define htons(x) ((uint16_t)__builtin_bswap16((uint16_t)(x)))
#define ntohs(x) ((uint16_t)__builtin_bswap16((uint16_t)(x)))
#define htonl(x) ((uint32_t)__builtin_bswap32((uint32_t)(x)))
#define ntohl(x) ((uint32_t)__builtin_bswap32((uint32_t)(x)))

/* Addresses in host order, for htonl. */
#define INADDR_ANY ((in_addr_t)0x00000000)
#define INADDR_BROADCAST ((in_addr_t)0xffffffff)
#define INADDR_NONE ((in_addr_t)0xffffffff)
#define INADDR_LOOPBACK ((in_addr_t)0x7f000001)

#define IN6ADDR_ANY_INIT {{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}}
#define IN6ADDR_LOOPBACK_INIT {{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}}}

/* Text lengths with the terminator. keel prints IPv6 groups without
   compression: at most 39 characters. */
#define INET_ADDRSTRLEN 16
#define INET6_ADDRSTRLEN 46

#define IPPROTO_IP 0
#define IPPROTO_ICMP 1
#define IPPROTO_TCP 6
#define IPPROTO_UDP 17
#define IPPROTO_IPV6 41
#define IPPROTO_ICMPV6 58
#define IPPROTO_RAW 255

#define IPPORT_RESERVED 1024

#endif
