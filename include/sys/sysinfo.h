/* Overall system statistics. */
#ifndef KEEL_SYS_SYSINFO_H
#define KEEL_SYS_SYSINFO_H

#include <keel/defs.h>

struct sysinfo {
    long uptime;
    unsigned long loads[3];
    unsigned long totalram;
    unsigned long freeram;
    unsigned long sharedram;
    unsigned long bufferram;
    unsigned long totalswap;
    unsigned long freeswap;
    unsigned short procs;
    /* Fills the two bytes after procs, so totalhigh starts at the word-aligned offset 44. */
    unsigned short pad;
    unsigned long totalhigh;
    unsigned long freehigh;
    unsigned int mem_unit;
    char keel_reserved[8];
};
/* With 32-bit longs the fields add up as 4 + 12 + 24 + 4 + 8 + 4 + 8 = 64 bytes, so changing any
   field's type stops the build here. */
KEEL_STATIC_ASSERT(sizeof(struct sysinfo) == 64, "sysinfo is the kernel's record");

KEEL_BEGIN_DECLS
int sysinfo(struct sysinfo *info);
KEEL_END_DECLS

#endif
