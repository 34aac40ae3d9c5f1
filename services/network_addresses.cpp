// IPv4 and IPv6 addresses between text and binary form, and the byte-order
// swaps. Text is produced by the formatted-output engine and dotted IPv4
// text read by the formatted-input engine; IPv6 text has a small reader of
// its own.
#include <errno.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "format/format_input.h"
#include "format/format_output.h"
#include "internal/export.h"
#include "services/network.h"
#include "string/char_class.h"
#include "string/string_routines.h"

// The public header offers these as macros; here they are the functions.
#undef htons
#undef htonl
#undef ntohs
#undef ntohl

namespace keel {

// This target is little-endian: network order is the swapped order.
uint16_t host_to_net16(uint16_t v) { return __builtin_bswap16(v); }
uint32_t host_to_net32(uint32_t v) { return __builtin_bswap32(v); }

namespace {
// The longest dotted text, 255.255.255.255 and its terminator, fills it.
constinit char ntoa_buffer[16] = {};

constexpr int IPV6_GROUPS = 8;
constexpr int IPV6_MAX_COLONS = IPV6_GROUPS - 1;

// Value of a hexadecimal digit already known to be one.
inline unsigned hex_digit_value(unsigned char c) {
    if (c <= '9') return c - '0';
    return (c | 0x20) - 'a' + 10;
}

// Reads IPv6 text of groups and colons, with at most one "::". Writes the
// 16 bytes only when the text is accepted.
int ipv6_from_text(const char *src, unsigned char *dst) {
    // First pass: check the characters and count the colons.
    int colons = 0;
    int double_colons = 0;
    for (const char *p = src; *p != 0; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c == ':') {
            ++colons;
            if (p[1] == ':') ++double_colons;
        } else if ((char_class(c) & CC_XDIGIT) == 0) {
            return 0;
        }
    }
    if (colons > IPV6_MAX_COLONS || double_colons > 1) return 0;
    if (double_colons == 0 && colons != IPV6_MAX_COLONS) return 0;

    // Second pass: fill the groups. The first colon of "::" jumps over the
    // groups the text leaves out; every other colon moves on by one. The
    // colon count above keeps the group index at 7 or below.
    memset(dst, 0, 16);
    int group = 0;
    int skip = IPV6_GROUPS - colons;
    for (const char *p = src; *p != 0; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c == ':') {
            group += p[1] == ':' ? skip : 1;
            continue;
        }
        // Digits accumulate modulo 65536: only the last four count.
        unsigned value = (dst[2 * group] << 8 | dst[2 * group + 1]) * 16 + hex_digit_value(c);
        dst[2 * group] = static_cast<unsigned char>(value >> 8);
        dst[2 * group + 1] = static_cast<unsigned char>(value);
    }
    return 1;
}
}  // namespace

uint16_t htons(uint16_t v) { return host_to_net16(v); }
uint16_t ntohs(uint16_t v) { return host_to_net16(v); }
uint32_t htonl(uint32_t v) { return host_to_net32(v); }
uint32_t ntohl(uint32_t v) { return host_to_net32(v); }

char *inet_ntoa(struct in_addr addr) {
    const auto *b = reinterpret_cast<const unsigned char *>(&addr.s_addr);
    sprintf(ntoa_buffer, "%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
    return ntoa_buffer;
}

// Four decimal parts, each stored modulo 256; what follows the fourth part
// is not looked at.
int inet_aton(const char *text, struct in_addr *out) {
    unsigned char b[4];
    if (sscanf(text, "%hhu.%hhu.%hhu.%hhu", &b[0], &b[1], &b[2], &b[3]) != 4) return 0;
    memcpy(&out->s_addr, b, 4);
    return 1;
}

uint32_t inet_addr(const char *text) {
    struct in_addr addr;
    if (inet_aton(text, &addr) == 0) return INADDR_NONE;
    return addr.s_addr;
}

const char *inet_ntop(int family, const void *src, char *dst, unsigned size) {
    const auto *b = static_cast<const unsigned char *>(src);
    int length;
    if (family == AF_INET) {
        length = snprintf(dst, size, "%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
    } else if (family == AF_INET6) {
        unsigned g[IPV6_GROUPS];
        for (int i = 0; i < IPV6_GROUPS; ++i) g[i] = b[2 * i] << 8 | b[2 * i + 1];
        length = snprintf(dst, size, "%x:%x:%x:%x:%x:%x:%x:%x", g[0], g[1], g[2], g[3],
                          g[4], g[5], g[6], g[7]);
    } else {
        errno = EAFNOSUPPORT;
        return nullptr;
    }
    // The text and its terminator must both fit.
    if (length < 0 || static_cast<unsigned>(length) >= size) {
        errno = ENOSPC;
        return nullptr;
    }
    return dst;
}

int inet_pton(int family, const char *src, void *dst) {
    if (family == AF_INET) return inet_aton(src, static_cast<struct in_addr *>(dst));
    if (family != AF_INET6) {
        errno = EAFNOSUPPORT;
        return -1;
    }
    return ipv6_from_text(src, static_cast<unsigned char *>(dst));
}

}  // namespace keel

KEEL_EXPORT(htons)
KEEL_EXPORT(ntohs)
KEEL_EXPORT(htonl)
KEEL_EXPORT(ntohl)
KEEL_EXPORT(inet_ntoa)
KEEL_EXPORT(inet_aton)
KEEL_EXPORT(inet_addr)
KEEL_EXPORT(inet_ntop)
KEEL_EXPORT(inet_pton)
