/* Virtual-terminal requests (VT_ACTIVATE, VT_GETSTATE, ...):
   the kernel's own definitions, which keel does not restate. */
#ifndef KEEL_SYS_VT_H
#define KEEL_SYS_VT_H

#include <linux/vt.h>

#endif
