/* Keyboard and console requests (KDGKBTYPE, KDSETMODE, ...):
   the kernel's own definitions, which keel does not restate. */
#ifndef KEEL_SYS_KD_H
#define KEEL_SYS_KD_H

#include <linux/kd.h>

#endif
