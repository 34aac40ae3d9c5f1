/* Character classes and case mapping, ISO 8859-1 in the upper half.
   The table-driven predicates return the masked class bits (a specific
   non-zero value when true, not necessarily 1). */
#ifndef KEEL_CTYPE_H
#define KEEL_CTYPE_H

#include <keel/defs.h>

#define CC_UPPER 0x01
#define CC_LOWER 0x02
#define CC_DIGIT 0x04
#define CC_XDIGIT 0x08
#define CC_SPACE 0x10
#define CC_PRINT 0x20
#define CC_PUNCT 0x40
#define CC_CNTRL 0x80

KEEL_BEGIN_DECLS
/* Entry 0 is EOF, entry c + 1 is byte value c. */
extern const unsigned char char_class_table[257];
KEEL_END_DECLS

#endif
