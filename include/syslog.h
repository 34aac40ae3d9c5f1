/* Kernel-log writer: syslog records go straight to /dev/kmsg. */
#ifndef KEEL_SYSLOG_H
#define KEEL_SYSLOG_H

#include <keel/defs.h>
#include <stdarg.h>

/* Severities (the low three bits of a priority). */
#define LOG_EMERG 0
#define LOG_ALERT 1
#define LOG_CRIT 2
#define LOG_ERR 3
#define LOG_WARNING 4
#define LOG_NOTICE 5
#define LOG_INFO 6
#define LOG_DEBUG 7
#define LOG_PRIMASK 0x07
#define LOG_PRI(p) ((p) & LOG_PRIMASK)
#define LOG_MAKEPRI(facility, severity) ((facility) | (severity))

/* Facilities (accepted, not used by the writer). */
#define LOG_KERN (0 << 3)
#define LOG_USER (1 << 3)
#define LOG_MAIL (2 << 3)
#define LOG_DAEMON (3 << 3)
#define LOG_AUTH (4 << 3)
#define LOG_SYSLOG (5 << 3)
#define LOG_LPR (6 << 3)
#define LOG_NEWS (7 << 3)
#define LOG_UUCP (8 << 3)
#define LOG_CRON (9 << 3)
#define LOG_AUTHPRIV (10 << 3)
#define LOG_FTP (11 << 3)
#define LOG_LOCAL0 (16 << 3)
#define LOG_LOCAL1 (17 << 3)
#define LOG_LOCAL2 (18 << 3)
#define LOG_LOCAL3 (19 << 3)
#define LOG_LOCAL4 (20 << 3)
#define LOG_LOCAL5 (21 << 3)
#define LOG_LOCAL6 (22 << 3)
#define LOG_LOCAL7 (23 << 3)
#define LOG_FACMASK 0x03f8
#define LOG_FAC(p) (((p) & LOG_FACMASK) >> 3)

/* openlog options; the writer acts on LOG_PID and LOG_PERROR only. */
#define LOG_PID 0x01
#define LOG_CONS 0x02
#define LOG_ODELAY 0x04
#define LOG_NDELAY 0x08
#define LOG_NOWAIT 0x10
#define LOG_PERROR 0x20


KEEL_BEGIN_DECLS
void openlog(const char *ident, int option, int facility);
void syslog(int priority, const char *format, ...)
    __attribute__((__format__(__printf__, 2, 3)));
void vsyslog(int priority, const char *format, va_list ap)
    __attribute__((__format__(__printf__, 2, 0)));
void closelog(void);
KEEL_END_DECLS

#endif
