/* Addresses of local (AF_UNIX) sockets, as the kernel reads them. */
#ifndef KEEL_SYS_UN_H
#define KEEL_SYS_UN_H

#include <keel/defs.h>
#include <sys/socket.h>

/* sun_path holds a file name, terminated when it is shorter than the
   field; a leading NUL byte names an address in the abstract namespace,
   whose length is the address length given to the call. */
struct sockaddr_un {
    sa_family_t sun_family;
    char sun_path[108];
};
KEEL_STATIC_ASSERT(sizeof(struct sockaddr_un) == 110, "sockaddr_un is 110 bytes");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct sockaddr_un, sun_path) == 2, "sun_path");

#endif
