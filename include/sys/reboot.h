/* Restarting or halting the machine. */
#ifndef KEEL_SYS_REBOOT_H
#define KEEL_SYS_REBOOT_H

#include <keel/defs.h>

#define LINUX_REBOOT_MAGIC1 0xfee1deadU
#define LINUX_REBOOT_MAGIC2 0x28121969U

/* One of these goes to reboot as its command; RB_ENABLE_CAD and RB_DISABLE_CAD switch Ctrl-Alt-Del
   handling rather than restarting. */
#define RB_AUTOBOOT 0x01234567
#define RB_HALT_SYSTEM 0xcdef0123
#define RB_ENABLE_CAD 0x89abcdef
#define RB_DISABLE_CAD 0
#define RB_POWER_OFF 0x4321fedc
#define RB_SW_SUSPEND 0xd000fce2
#define RB_KEXEC 0x45584543

KEEL_BEGIN_DECLS
int reboot(int command);
KEEL_END_DECLS

#endif
