/* Converting IPv4 and IPv6 addresses between text and binary form. */
#ifndef KEEL_ARPA_INET_H
#define KEEL_ARPA_INET_H

#include <keel/defs.h>
#include <netinet/in.h>

KEEL_BEGIN_DECLS
/* Dotted text in a static buffer that the next call overwrites. */
char *inet_ntoa(struct in_addr addr);
/* Exactly four decimal parts; 1 when converted, else 0. */
int inet_aton(const char *text, struct in_addr *out);
/* The address, or INADDR_NONE when the text is not accepted. */
in_addr_t inet_addr(const char *text);
/* IPv6 text is eight groups of lower-case hexadecimal, never compressed. */
const char *inet_ntop(int family, const void *src, char *dst, socklen_t size);
/* 1 converted, 0 text not accepted, -1 family not supported. */
int inet_pton(int family, const char *src, void *dst);
KEEL_END_DECLS

#endif
