/* The process's execution domain: the kernel's personality call.
   personality(0xffffffff) reads it without a change. */
#ifndef KEEL_SYS_PERSONALITY_H
#define KEEL_SYS_PERSONALITY_H

#include <keel/defs.h>

#define UNAME26 0x0020000
#define ADDR_NO_RANDOMIZE 0x0040000
#define FDPIC_FUNCPTRS 0x0080000
#define MMAP_PAGE_ZERO 0x0100000
#define ADDR_COMPAT_LAYOUT 0x0200000
#define READ_IMPLIES_EXEC 0x0400000
#define ADDR_LIMIT_32BIT 0x0800000
#define SHORT_INODE 0x1000000
#define WHOLE_SECONDS 0x2000000
#define STICKY_TIMEOUTS 0x4000000
#define ADDR_LIMIT_3GB 0x8000000

#define PER_LINUX 0x0000
#define PER_LINUX_32BIT (PER_LINUX | ADDR_LIMIT_32BIT)
#define PER_LINUX_FDPIC (PER_LINUX | FDPIC_FUNCPTRS)
#define PER_SVR4 (0x0001 | STICKY_TIMEOUTS | MMAP_PAGE_ZERO)
#define PER_BSD 0x0006
#define PER_LINUX32 0x0008
#define PER_LINUX32_3GB (PER_LINUX32 | ADDR_LIMIT_3GB)
#define PER_MASK 0x00ff

KEEL_BEGIN_DECLS
/* The previous personality, or -1 and errno. */
int personality(unsigned long persona);
KEEL_END_DECLS

#endif
