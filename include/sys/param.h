/* Old BSD system parameters and small helper macros. */
#ifndef KEEL_SYS_PARAM_H
#define KEEL_SYS_PARAM_H

#include <endian.h>
#include <limits.h>
#include <sys/types.h>

#define MAXPATHLEN PATH_MAX
#define MAXSYMLINKS 40
#define MAXHOSTNAMELEN HOST_NAME_MAX
#define NOFILE 256
#define NGROUPS NGROUPS_MAX
#define NCARGS 131072
#define CANBSIZE 255
#define EXEC_PAGESIZE 4096
/* The kernel's clock tick as programs see it (times, /proc). */
#define HZ 100

#define NBBY CHAR_BIT
#define DEV_BSIZE 512

/* Bit i lives in byte i / NBBY, at bit i % NBBY of it: with NBBY 8, setbit(a, 11) sets bit 3 of
   a[1]. */
#define setbit(a, i) (((unsigned char *)(a))[(i) / NBBY] |= (unsigned char)(1u << ((i) % NBBY)))
#define clrbit(a, i) (((unsigned char *)(a))[(i) / NBBY] &= (unsigned char)~(1u << ((i) % NBBY)))
#define isset(a, i) (((const unsigned char *)(a))[(i) / NBBY] & (1u << ((i) % NBBY)))
#define isclr(a, i) ((((const unsigned char *)(a))[(i) / NBBY] & (1u << ((i) % NBBY))) == 0)

/* howmany(10, 4) is (10 + 3) / 4 = 3; roundup(10, 4) is 3 * 4 = 12. */
#define howmany(x, y) (((x) + ((y) - 1)) / (y))
#define roundup(x, y) ((((x) + ((y) - 1)) / (y)) * (y))
/* Also true for 0, since (0 - 1) & 0 is 0. */
#define powerof2(x) ((((x) - 1) & (x)) == 0)

/* The chosen argument is evaluated twice, so an argument with side effects runs them twice. */
#define MIN(a, b) (((a) < (b)) ? (a) : (b))
#define MAX(a, b) (((a) > (b)) ? (a) : (b))

#endif
