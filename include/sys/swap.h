/* Enabling and disabling swap areas. */
#ifndef KEEL_SYS_SWAP_H
#define KEEL_SYS_SWAP_H

#include <keel/defs.h>

#define SWAP_FLAG_PREFER 0x8000

KEEL_BEGIN_DECLS
int swapon(const char *path, int flags);
int swapoff(const char *path);
KEEL_END_DECLS

#endif
