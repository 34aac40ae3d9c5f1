/* Process capabilities: the kernel's capget and capset with their
   header and data records. Version 3 takes two data records (capabilities
   0-31 and 32-63). */
#ifndef KEEL_SYS_CAPABILITY_H
#define KEEL_SYS_CAPABILITY_H

#include <keel/defs.h>
#include <stdint.h>

#define _LINUX_CAPABILITY_VERSION_1 0x19980330
#define _LINUX_CAPABILITY_U32S_1 1
#define _LINUX_CAPABILITY_VERSION_2 0x20071026
#define _LINUX_CAPABILITY_U32S_2 2
#define _LINUX_CAPABILITY_VERSION_3 0x20080522
#define _LINUX_CAPABILITY_U32S_3 2

typedef struct __user_cap_header_struct {
    uint32_t version;
    int pid;
} *cap_user_header_t;

typedef struct __user_cap_data_struct {
    uint32_t effective;
    uint32_t permitted;
    uint32_t inheritable;
} *cap_user_data_t;

KEEL_BEGIN_DECLS
int capget(cap_user_header_t header, cap_user_data_t data);
int capset(cap_user_header_t header, const cap_user_data_t data);
KEEL_END_DECLS

#endif
