/* Process control operations of Linux. */
#ifndef KEEL_SYS_PRCTL_H
#define KEEL_SYS_PRCTL_H

#include <keel/defs.h>

#define PR_SET_PDEATHSIG 1
#define PR_GET_PDEATHSIG 2
#define PR_GET_DUMPABLE 3
#define PR_SET_DUMPABLE 4
#define PR_SET_NAME 15
#define PR_GET_NAME 16
#define PR_SET_NO_NEW_PRIVS 38
#define PR_GET_NO_NEW_PRIVS 39

KEEL_BEGIN_DECLS
/* Takes as many further arguments as the option needs (up to four);
   the kernel ignores the others. */
int prctl(int option, ...);
KEEL_END_DECLS

#endif
