/* Exit statuses of BSD's sysexits convention, for programs that report
   why they failed. */
#ifndef KEEL_SYSEXITS_H
#define KEEL_SYSEXITS_H

#define EX_OK 0
#define EX__BASE 64
#define EX_USAGE 64       /* wrong command-line use */
#define EX_DATAERR 65     /* bad input data */
#define EX_NOINPUT 66     /* an input file is missing or unreadable */
#define EX_NOUSER 67      /* no such user */
#define EX_NOHOST 68      /* no such host */
#define EX_UNAVAILABLE 69 /* a service is unavailable */
#define EX_SOFTWARE 70    /* internal software error */
#define EX_OSERR 71       /* system error, such as fork failing */
#define EX_OSFILE 72      /* a system file is missing or bad */
#define EX_CANTCREAT 73   /* an output file cannot be created */
#define EX_IOERR 74       /* input/output error */
#define EX_TEMPFAIL 75    /* temporary failure: try again */
#define EX_PROTOCOL 76    /* remote error in a protocol */
#define EX_NOPERM 77      /* permission denied */
#define EX_CONFIG 78      /* configuration error */
#define EX__MAX 78

#endif
