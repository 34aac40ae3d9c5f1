// IPv4 and IPv6 addresses between text and binary form, and the byte-order
// swaps. Text is produced by the formatted-output engine; the readers are
// small strict parsers of their own, so that no sign, white space or
// out-of-range part slips through as a different address.
#include <errno.h>
#include <netinet/in.h>
#include <sys/socket.h>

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

// Value of a hexadecimal digit already known to be one.
inline unsigned hex_digit_value(unsigned char c) {
    if (c <= '9') return c - '0';
    return (c | 0x20) - 'a' + 10;
}

inline bool is_decimal(unsigned char c) { return c >= '0' && c <= '9'; }
inline bool is_hex(unsigned char c) { return (char_class(c) & CC_XDIGIT) != 0; }

// The strict dotted form: exactly four decimal parts of 0 to 255, no
// leading zero on a part of two or more digits, nothing before or after.
bool ipv4_from_dotted(const char *text, unsigned char *out) {
    const auto *p = reinterpret_cast<const unsigned char *>(text);
    unsigned char bytes[4];
    for (int part = 0; part < 4; ++part) {
        if (part > 0 && *p++ != '.') return false;
        const unsigned char *first = p;
        unsigned value = 0;
        while (is_decimal(*p) && p - first < 3) value = value * 10 + (*p++ - '0');
        if (p == first || is_decimal(*p) || value > 255) return false;
        if (*first == '0' && p - first > 1) return false;
        bytes[part] = static_cast<unsigned char>(value);
    }
    if (*p != 0) return false;
    memcpy(out, bytes, 4);
    return true;
}

// Reads IPv6 text: groups of one to four hexadecimal digits between
// colons, at most one "::" standing for one or more zero groups, and
// optionally a dotted IPv4 address in place of the last two groups.
// Writes the 16 bytes only when the text is accepted.
int ipv6_from_text(const char *src, unsigned char *dst) {
    const auto *p = reinterpret_cast<const unsigned char *>(src);
    unsigned char bytes[16];
    int groups = 0;  // groups read so far, two bytes each
    int gap = -1;    // the group index where "::" stands, if any
    if (p[0] == ':') {
        if (p[1] != ':') return 0;  // a lone colon cannot open the text
        gap = 0;
        p += 2;
    }
    while (*p != 0) {
        const unsigned char *first = p;
        unsigned value = 0;
        while (is_hex(*p) && p - first < 5) value = value * 16 + hex_digit_value(*p++);
        if (p == first) return 0;
        if (*p == '.') {
            // The IPv4 tail ends the text and fills two groups.
            if (groups > IPV6_GROUPS - 2) return 0;
            if (!ipv4_from_dotted(reinterpret_cast<const char *>(first), bytes + 2 * groups)) return 0;
            groups += 2;
            break;
        }
        if (p - first > 4 || groups == IPV6_GROUPS) return 0;
        bytes[2 * groups] = static_cast<unsigned char>(value >> 8);
        bytes[2 * groups + 1] = static_cast<unsigned char>(value);
        ++groups;
        if (*p == 0) break;
        if (*p++ != ':') return 0;
        if (*p == ':') {
            if (gap >= 0) return 0;
            gap = groups;
            ++p;
        } else if (*p == 0) {
            return 0;  // nor close it
        }
    }
    if (gap < 0 ? groups != IPV6_GROUPS : groups > IPV6_GROUPS - 1) return 0;

    // The groups after "::" move to the end; the ones it stands for are 0.
    int tail = gap < 0 ? 0 : groups - gap;
    int head = groups - tail;
    memset(dst, 0, 16);
    memcpy(dst, bytes, 2 * head);
    memcpy(dst + 16 - 2 * tail, bytes + 2 * head, 2 * tail);
    return 1;
}

// One part of the traditional inet_aton form, in C's notation: decimal,
// octal after a leading 0, hexadecimal after 0x. Refuses a part with no
// digits, a digit outside its base and a value beyond 32 bits.
const unsigned char *aton_part(const unsigned char *p, uint32_t *value) {
    unsigned base = 10;
    if (p[0] == '0' && (p[1] | 0x20) == 'x') {
        base = 16;
        p += 2;
        if (!is_hex(*p)) return nullptr;
    } else if (p[0] == '0') {
        base = 8;
    } else if (!is_decimal(*p)) {
        return nullptr;
    }
    uint32_t v = 0;
    for (; is_hex(*p); ++p) {
        unsigned digit = hex_digit_value(*p);
        if (digit >= base) {
            if (base == 16 || is_decimal(*p)) return nullptr;  // 8 or 9 in octal
            break;
        }
        if (v > (0xFFFFFFFFu - digit) / base) return nullptr;
        v = v * base + digit;
    }
    *value = v;
    return p;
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

// One to four parts: a.b.c.d, a.b.c (c fills 16 bits), a.b (b fills 24
// bits) or a alone (32 bits). Every part must fit the room it has and
// nothing may follow the last one.
int inet_aton(const char *text, struct in_addr *out) {
    const auto *p = reinterpret_cast<const unsigned char *>(text);
    uint32_t parts[4];
    int count = 0;
    for (;;) {
        p = aton_part(p, &parts[count]);
        if (p == nullptr) return 0;
        ++count;
        if (*p == 0) break;
        if (*p++ != '.' || count == 4) return 0;
    }
    uint32_t address = 0;
    for (int i = 0; i < count - 1; ++i) {
        if (parts[i] > 255) return 0;
        address |= parts[i] << (24 - 8 * i);
    }
    int last_bits = 32 - 8 * (count - 1);
    uint32_t last = parts[count - 1];
    if (last_bits < 32 && last >> last_bits != 0) return 0;
    address |= last;
    out->s_addr = host_to_net32(address);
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
        bool v4_mapped = (g[0] | g[1] | g[2] | g[3] | g[4]) == 0 && g[5] == 0xffff;
        if (v4_mapped)
            length = snprintf(dst, size, "::ffff:%u.%u.%u.%u", b[12], b[13], b[14], b[15]);
        else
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
    if (family == AF_INET) return ipv4_from_dotted(src, static_cast<unsigned char *>(dst)) ? 1 : 0;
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
