/* Device numbers: a 64-bit dev_t holds a 32-bit major and a 32-bit minor
   number in the layout Linux uses for its 32-bit device numbers (minor bits
   0-7 and 20-31, major bits 8-19), widened by the high words. */
#ifndef KEEL_SYS_SYSMACROS_H
#define KEEL_SYS_SYSMACROS_H

#include <sys/types.h>

#define major(dev) \
    ((unsigned int)((((dev) >> 8) & 0xfffu) | (((dev) >> 32) & 0xfffff000u)))
#define minor(dev) \
    ((unsigned int)(((dev) & 0xffu) | (((dev) >> 12) & 0xffffff00u)))
#define makedev(major, minor)                                            \
    ((dev_t)(((dev_t)((major) & 0xfffu) << 8) |                           \
             ((dev_t)((major) & 0xfffff000u) << 32) |                     \
             (dev_t)((minor) & 0xffu) |                                  \
             ((dev_t)((minor) & 0xffffff00u) << 12)))

#endif
