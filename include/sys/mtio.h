/* Magnetic-tape requests (MTIOCTOP, struct mtop, ...):
   the kernel's own definitions, which keel does not restate. */
#ifndef KEEL_SYS_MTIO_H
#define KEEL_SYS_MTIO_H

#include <linux/mtio.h>

#endif
