/* Well-known file names. */
#ifndef KEEL_PATHS_H
#define KEEL_PATHS_H

#define _PATH_BSHELL "/bin/sh"
#define _PATH_CONSOLE "/dev/console"
/* A colon-separated list in the form of PATH; _PATH_STDPATH is the same list with the sbin
   directories added. */
#define _PATH_DEFPATH "/usr/bin:/bin"
#define _PATH_STDPATH "/usr/bin:/bin:/usr/sbin:/sbin"
/* These directory names end in '/', as do _PATH_TMP, _PATH_VARTMP, _PATH_VARRUN and _PATH_VARDB,
   so a file name can be appended directly; _PATH_PRESERVE has no trailing slash. */
#define _PATH_DEV "/dev/"
#define _PATH_DEVNULL "/dev/null"
#define _PATH_KLOG "/proc/kmsg"
#define _PATH_KMEM "/dev/kmem"
#define _PATH_MEM "/dev/mem"
/* The table of what is mounted now, next to _PATH_MNTTAB, the table of what should be; both are
   fstab-style tables that setmntent and getmntent read. */
#define _PATH_MOUNTED "/etc/mtab"
#define _PATH_MNTTAB "/etc/fstab"
#define _PATH_NOLOGIN "/etc/nologin"
#define _PATH_PASSWD "/etc/passwd"
#define _PATH_GROUP "/etc/group"
#define _PATH_SHADOW "/etc/shadow"
#define _PATH_SHELLS "/etc/shells"
#define _PATH_TTY "/dev/tty"
#define _PATH_UTMP "/var/run/utmp"
#define _PATH_WTMP "/var/log/wtmp"
#define _PATH_LASTLOG "/var/log/lastlog"
#define _PATH_MAILDIR "/var/mail"
#define _PATH_TMP "/tmp/"
#define _PATH_VARTMP "/var/tmp/"
#define _PATH_VARRUN "/var/run/"
#define _PATH_VARDB "/var/lib/misc/"
#define _PATH_PRESERVE "/var/lib"

#endif
