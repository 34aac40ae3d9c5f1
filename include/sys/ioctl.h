/* Device control requests. */
#ifndef KEEL_SYS_IOCTL_H
#define KEEL_SYS_IOCTL_H

#include <keel/defs.h>

#define TCGETS 0x5401
#define TCSETS 0x5402
#define TIOCSCTTY 0x540E
#define TIOCGPGRP 0x540F
#define TIOCSPGRP 0x5410
#define TIOCGWINSZ 0x5413
#define TIOCSWINSZ 0x5414
#define FIONREAD 0x541B
#define TIOCNOTTY 0x5422
#define FIONBIO 0x5421
#define TIOCGPTN 0x80045430
#define TIOCSPTLCK 0x40045431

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
