/* The header of the "ar" archive format: the magic string at the start of
   the file, then a 60-byte text header before each member. */
#ifndef KEEL_AR_H
#define KEEL_AR_H

#include <keel/defs.h>

#define ARMAG "!<arch>\n"
#define SARMAG 8
#define ARFMAG "`\n"

struct ar_hdr {
    char ar_name[16];
    char ar_date[12];
    char ar_uid[6];
    char ar_gid[6];
    char ar_mode[8];
    char ar_size[10];
    char ar_fmag[2];
};
KEEL_STATIC_ASSERT(sizeof(struct ar_hdr) == 60, "an ar member header is 60 bytes");

#endif
