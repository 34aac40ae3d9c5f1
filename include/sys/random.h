/* The kernel's random bytes. */
#ifndef KEEL_SYS_RANDOM_H
#define KEEL_SYS_RANDOM_H

#include <keel/defs.h>
#include <stddef.h>
#include <sys/types.h>

/* getrandom flags: fail with EAGAIN instead of waiting for the pool, draw
   from the blocking pool (no difference since Linux 5.6), or take bytes
   even before the pool is ready (Linux 5.18). */
#define GRND_NONBLOCK 0x01
#define GRND_RANDOM 0x02
#define GRND_INSECURE 0x04

KEEL_BEGIN_DECLS
/* Up to n bytes (the count, or -1); the kernel call itself. */
ssize_t getrandom(void *buffer, size_t n, unsigned int flags);
/* Exactly n bytes, n at most 256 (EIO otherwise); 0 or -1. */
int getentropy(void *buffer, size_t n);
KEEL_END_DECLS

#endif
