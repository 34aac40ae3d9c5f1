/* Sockets: the kernel's socket calls of Linux on ARM. */
#ifndef KEEL_SYS_SOCKET_H
#define KEEL_SYS_SOCKET_H

#include <keel/defs.h>
#include <sys/types.h>
#include <sys/uio.h>

typedef unsigned int socklen_t;
typedef unsigned short sa_family_t;

/* The generic address header: callers pass a family-specific address cast to this, together with
   that address's real length. */
struct sockaddr {
    sa_family_t sa_family;
    char sa_data[14];
};

/* 128 bytes, large enough for any family's address; ss_family sits where sa_family does. */
struct sockaddr_storage {
    sa_family_t ss_family;
    char keel_padding[126];
} __attribute__((aligned(4)));

/* msg_iov points to msg_iovlen buffers; msg_control holds msg_controllen bytes of control
   messages, walked with CMSG_FIRSTHDR and CMSG_NXTHDR. */
struct msghdr {
    void *msg_name;
    socklen_t msg_namelen;
    struct iovec *msg_iov;
    size_t msg_iovlen;
    void *msg_control;
    size_t msg_controllen;
    int msg_flags;
};

/* cmsg_len counts the header plus its data without the trailing padding, as CMSG_LEN gives it. */
struct cmsghdr {
    size_t cmsg_len;
    int cmsg_level;
    int cmsg_type;
};

/* Control messages (ancillary data) in msg_control, each a cmsghdr and
   its data, aligned to the size of size_t. */
#define SCM_RIGHTS 1
#define SCM_CREDENTIALS 2
/* Rounds up to a multiple of sizeof(size_t), a power of two: with a 4-byte size_t, (13 + 3) & ~3
   is 16. */
#define CMSG_ALIGN(len) (((len) + sizeof(size_t) - 1) & ~(sizeof(size_t) - 1))
/* The data follows the header directly, since on 32-bit ARM the 12-byte header is already a
   multiple of the alignment. */
#define CMSG_DATA(c) ((unsigned char *)((struct cmsghdr *)(c) + 1))
/* For one 4-byte descriptor sent with SCM_RIGHTS, CMSG_LEN(4) is 12 + 4 = 16 and CMSG_SPACE(4) is
   also 16; for 5 data bytes they are 17 and 20. */
#define CMSG_LEN(len) (CMSG_ALIGN(sizeof(struct cmsghdr)) + (len))
#define CMSG_SPACE(len) (CMSG_ALIGN(sizeof(struct cmsghdr)) + CMSG_ALIGN(len))
/* Null when the control area cannot hold even one header, so a zero msg_controllen yields no
   headers. */
#define CMSG_FIRSTHDR(m)                                         \
    ((size_t)(m)->msg_controllen >= sizeof(struct cmsghdr)      \
         ? (struct cmsghdr *)(m)->msg_control                    \
         : (struct cmsghdr *)0)
#define CMSG_NXTHDR(m, c) keel_cmsg_next((m), (c))

/* The header after c, or null when c is malformed or no further whole
   header (with the length it claims) lies within msg_controllen. */
static __inline__ struct cmsghdr *keel_cmsg_next(const struct msghdr *m,
                                             const struct cmsghdr *c) {
    unsigned char *control = (unsigned char *)m->msg_control;
    /* Where c starts within the control area; c must lie inside it, or the subtractions below
       wrap. */
    size_t offset = (size_t)((const unsigned char *)c - control);
    size_t step = CMSG_ALIGN(c->cmsg_len);
    struct cmsghdr *next;
    /* A length under a header's size would step backwards, and a zero length would hand back c
       itself; comparing against the bytes remaining, rather than adding to offset, keeps the sum
       from wrapping. */
    if (c->cmsg_len < sizeof(struct cmsghdr) || step > m->msg_controllen - offset)
        return (struct cmsghdr *)0;
    offset += step;
    /* Example: with msg_controllen 32 and c at 0 with cmsg_len 16, offset becomes 16 and 16 bytes
       remain, enough for a 12-byte header. */
    if (m->msg_controllen - offset < sizeof(struct cmsghdr)) return (struct cmsghdr *)0;
    next = (struct cmsghdr *)(control + offset);
    /* The next header's claimed length must also fit in what remains, so a caller may read all of
       its data. */
    if (next->cmsg_len > m->msg_controllen - offset) return (struct cmsghdr *)0;
    return next;
}

/* A nonzero l_onoff makes close wait up to l_linger seconds for unsent data (SO_LINGER). */
struct linger {
    int l_onoff;
    int l_linger;
};

#define AF_UNSPEC 0
#define AF_UNIX 1
#define AF_LOCAL AF_UNIX
#define AF_INET 2
#define AF_INET6 10
#define AF_NETLINK 16
#define AF_PACKET 17
#define PF_UNSPEC AF_UNSPEC
#define PF_UNIX AF_UNIX
#define PF_LOCAL AF_LOCAL
#define PF_INET AF_INET
#define PF_INET6 AF_INET6
#define PF_NETLINK AF_NETLINK
#define PF_PACKET AF_PACKET

#define SOCK_STREAM 1
#define SOCK_DGRAM 2
#define SOCK_RAW 3
#define SOCK_SEQPACKET 5
/* These two can be ORed into the type argument of socket and socketpair. */
#define SOCK_NONBLOCK 04000
#define SOCK_CLOEXEC 02000000

#define SOL_SOCKET 1
#define SO_DEBUG 1
#define SO_REUSEADDR 2
#define SO_TYPE 3
#define SO_ERROR 4
#define SO_DONTROUTE 5
#define SO_BROADCAST 6
#define SO_SNDBUF 7
#define SO_RCVBUF 8
#define SO_KEEPALIVE 9
#define SO_OOBINLINE 10
#define SO_LINGER 13
#define SO_REUSEPORT 15
#define SO_RCVTIMEO 20
#define SO_SNDTIMEO 21

#define MSG_OOB 1
#define MSG_PEEK 2
#define MSG_DONTROUTE 4
#define MSG_TRUNC 0x20
#define MSG_DONTWAIT 0x40
#define MSG_WAITALL 0x100
/* Keeps a send on a broken connection from raising SIGPIPE; the call still fails with EPIPE. */
#define MSG_NOSIGNAL 0x4000

#define SHUT_RD 0
#define SHUT_WR 1
#define SHUT_RDWR 2

#define SOMAXCONN 4096

KEEL_BEGIN_DECLS
int socket(int domain, int type, int protocol);
int socketpair(int domain, int type, int protocol, int fds[2]);
int bind(int fd, const struct sockaddr *addr, socklen_t len);
int connect(int fd, const struct sockaddr *addr, socklen_t len);
int listen(int fd, int backlog);
/* *len goes in as the size of addr and comes back as the peer address's real length. */
int accept(int fd, struct sockaddr *addr, socklen_t *len);
int getsockname(int fd, struct sockaddr *addr, socklen_t *len);
int getpeername(int fd, struct sockaddr *addr, socklen_t *len);
ssize_t sendto(int fd, const void *buf, size_t len, int flags,
               const struct sockaddr *to, socklen_t tolen);
ssize_t recvfrom(int fd, void *buf, size_t len, int flags,
                 struct sockaddr *from, socklen_t *fromlen);
ssize_t sendmsg(int fd, const struct msghdr *msg, int flags);
ssize_t recvmsg(int fd, struct msghdr *msg, int flags);
int shutdown(int fd, int how);
int setsockopt(int fd, int level, int name, const void *value, socklen_t len);
int getsockopt(int fd, int level, int name, void *value, socklen_t *len);
/* send and recv are sendto and recvfrom without an address. */
ssize_t send(int fd, const void *buf, size_t len, int flags);
ssize_t recv(int fd, void *buf, size_t len, int flags);
KEEL_END_DECLS

#endif
