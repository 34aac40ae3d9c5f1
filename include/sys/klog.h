/* The kernel's log-buffer control call (the kernel's own "syslog"). */
#ifndef KEEL_SYS_KLOG_H
#define KEEL_SYS_KLOG_H

#include <keel/defs.h>

KEEL_BEGIN_DECLS
int kernel_log_control(int type, char *buf, int len);
KEEL_END_DECLS

#endif
