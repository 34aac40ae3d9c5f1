/* The auxiliary vector the kernel passes at exec. */
#ifndef KEEL_SYS_AUXV_H
#define KEEL_SYS_AUXV_H

#include <keel/defs.h>

#ifndef AT_NULL
#define AT_NULL 0
#define AT_IGNORE 1
#define AT_EXECFD 2
#define AT_PHDR 3
#define AT_PHENT 4
#define AT_PHNUM 5
#define AT_PAGESZ 6
#define AT_BASE 7
#define AT_FLAGS 8
#define AT_ENTRY 9
#define AT_NOTELF 10
#define AT_UID 11
#define AT_EUID 12
#define AT_GID 13
#define AT_EGID 14
#define AT_PLATFORM 15
#define AT_HWCAP 16
#define AT_CLKTCK 17
#define AT_SECURE 23
#define AT_BASE_PLATFORM 24
#define AT_RANDOM 25
#define AT_HWCAP2 26
#define AT_EXECFN 31
#define AT_SYSINFO_EHDR 33
#define AT_MINSIGSTKSZ 51
#endif

/* ARM's AT_HWCAP bits that programs test most. */
#ifndef HWCAP_ARM_VFP
#define HWCAP_ARM_HALF 2
#define HWCAP_ARM_THUMB 4
#define HWCAP_ARM_FAST_MULT 16
#define HWCAP_ARM_VFP 64
#define HWCAP_ARM_EDSP 128
#define HWCAP_ARM_NEON 4096
#define HWCAP_ARM_VFPv3 8192
#define HWCAP_ARM_TLS 32768
#define HWCAP_ARM_VFPv4 65536
#define HWCAP_ARM_IDIVA 131072
#define HWCAP_ARM_IDIVT 262144
#define HWCAP_ARM_VFPD32 524288
#define HWCAP_ARM_LPAE 1048576
#endif

KEEL_BEGIN_DECLS
/* The value of the entry of that type; 0 with ENOENT when there is none. */
unsigned long getauxval(unsigned long type);
KEEL_END_DECLS

#endif
