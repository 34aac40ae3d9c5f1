/* Character classes and case mapping, ISO 8859-1 in the upper half.
   The table-driven predicates return the masked class bits (a specific
   non-zero value when true, not necessarily 1). */
#ifndef KEEL_CTYPE_H
#define KEEL_CTYPE_H

#include <keel/defs.h>
#include <keel/locale_t.h>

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

/* Arguments outside EOF and 0..255 have no class and map to themselves. */
int isalnum(int c);
int isalpha(int c);
int isgraph(int c);
int iscntrl(int c);
int islower(int c);
int isupper(int c);
int isprint(int c);
int ispunct(int c);
int isspace(int c);
int isxdigit(int c);
/* These three read no table and return 0 or 1 for any int. */
int isdigit(int c);
int isascii(int c);
int isblank(int c);
int tolower(int c);
int toupper(int c);

/* Every keel locale classifies bytes alike: the _l forms are the plain
   ones. */
int isalnum_l(int c, locale_t locale);
int isalpha_l(int c, locale_t locale);
int isgraph_l(int c, locale_t locale);
int iscntrl_l(int c, locale_t locale);
int islower_l(int c, locale_t locale);
int isupper_l(int c, locale_t locale);
int isprint_l(int c, locale_t locale);
int ispunct_l(int c, locale_t locale);
int isspace_l(int c, locale_t locale);
int isxdigit_l(int c, locale_t locale);
int isdigit_l(int c, locale_t locale);
int isblank_l(int c, locale_t locale);
int tolower_l(int c, locale_t locale);
int toupper_l(int c, locale_t locale);
KEEL_END_DECLS

#endif

/* Declarations of the standard functions of this header that keel does
   not offer, generated from abi/not-offered.list. */
#define KEEL_CTYPE_H_COMPLETE
#include <keel/not_offered.h>
