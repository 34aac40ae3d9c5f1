/* The locale object type shared by locale.h, ctype.h, string.h, time.h,
   stdlib.h, wchar.h and wctype.h. */
#ifndef KEEL_LOCALE_T_H
#define KEEL_LOCALE_T_H

typedef struct __locale_struct *locale_t;

#endif
