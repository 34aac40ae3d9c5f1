/* Device control requests. */
#ifndef KEEL_SYS_IOCTL_H
#define KEEL_SYS_IOCTL_H

#include <keel/defs.h>

/* How a request number is built: direction, size of the argument, a
   driver letter and a number (the kernel's own layout). */
#ifndef _IOC
#define _IOC_NRBITS 8
#define _IOC_TYPEBITS 8
#define _IOC_SIZEBITS 14
#define _IOC_DIRBITS 2
/* The fields pack from bit 0 up: the number in bits 0-7, the type in 8-15, the size in 16-29 and
   the direction in 30-31. */
#define _IOC_NRSHIFT 0
#define _IOC_TYPESHIFT (_IOC_NRSHIFT + _IOC_NRBITS)
#define _IOC_SIZESHIFT (_IOC_TYPESHIFT + _IOC_TYPEBITS)
#define _IOC_DIRSHIFT (_IOC_SIZESHIFT + _IOC_SIZEBITS)
/* The direction values are unsigned so that shifting 2 into bit 31 does not overflow an int. */
#define _IOC_NONE 0U
#define _IOC_WRITE 1U
#define _IOC_READ 2U
/* For a 4-byte argument, _IOR('T', 0x30, ...) is (2 << 30) | (0x54 << 8) | 0x30 | (4 << 16) =
   0x80045430, the value of TIOCGPTN below. */
#define _IOC(dir, type, nr, size)                                        \
    (((dir) << _IOC_DIRSHIFT) | ((type) << _IOC_TYPESHIFT) |             \
     ((nr) << _IOC_NRSHIFT) | ((size) << _IOC_SIZESHIFT))
#define _IO(type, nr) _IOC(_IOC_NONE, (type), (nr), 0)
#define _IOR(type, nr, arg) _IOC(_IOC_READ, (type), (nr), sizeof(arg))
#define _IOW(type, nr, arg) _IOC(_IOC_WRITE, (type), (nr), sizeof(arg))
#define _IOWR(type, nr, arg) _IOC(_IOC_READ | _IOC_WRITE, (type), (nr), sizeof(arg))
/* Each decoder shifts its field down and masks it: _IOC_SIZE(0x80045430) is 4 and _IOC_DIR of it
   is 2, read. */
#define _IOC_DIR(nr) (((nr) >> _IOC_DIRSHIFT) & ((1 << _IOC_DIRBITS) - 1))
#define _IOC_TYPE(nr) (((nr) >> _IOC_TYPESHIFT) & ((1 << _IOC_TYPEBITS) - 1))
#define _IOC_NR(nr) (((nr) >> _IOC_NRSHIFT) & ((1 << _IOC_NRBITS) - 1))
#define _IOC_SIZE(nr) (((nr) >> _IOC_SIZESHIFT) & ((1 << _IOC_SIZEBITS) - 1))
#endif

/* Terminal requests. */
#define TCGETS 0x5401
#define TCSETS 0x5402
#define TCSETSW 0x5403
#define TCSETSF 0x5404
#define TCSBRK 0x5409
#define TCXONC 0x540A
#define TCFLSH 0x540B
#define TIOCEXCL 0x540C
#define TIOCNXCL 0x540D
#define TIOCSCTTY 0x540E
#define TIOCGPGRP 0x540F
#define TIOCSPGRP 0x5410
#define TIOCGWINSZ 0x5413
#define TIOCSWINSZ 0x5414
#define FIONREAD 0x541B
#define TIOCNOTTY 0x5422
#define TIOCOUTQ 0x5411
#define TIOCSTI 0x5412
#define TIOCMGET 0x5415
#define TIOCMBIS 0x5416
#define TIOCMBIC 0x5417
#define TIOCMSET 0x5418
/* The same request as FIONREAD: the count of bytes waiting to be read. */
#define TIOCINQ FIONREAD
#define TIOCCONS 0x541D
#define TIOCSBRK 0x5427
#define TIOCCBRK 0x5428
#define TIOCGSID 0x5429
#define FIONCLEX 0x5450
#define FIOCLEX 0x5451
#define FIOASYNC 0x5452
#define FIONBIO 0x5421
/* Unlike the plain terminal numbers above, these two carry the _IOC layout, with a direction and a
   4-byte size. */
#define TIOCGPTN 0x80045430
#define TIOCSPTLCK 0x40045431

/* Read back by TIOCGWINSZ and set by TIOCSWINSZ. */
struct winsize {
    unsigned short ws_row;
    unsigned short ws_col;
    unsigned short ws_xpixel;
    unsigned short ws_ypixel;
};

KEEL_BEGIN_DECLS
int ioctl(int fd, unsigned long request, ...);
KEEL_END_DECLS

#endif
