/* Locales. keel offers "C" (also called "POSIX": bytes, MB_CUR_MAX 1)
   and "C.UTF-8": any name whose codeset is UTF-8 ("en_US.UTF-8",
   "de_DE.utf8@euro") is accepted and works as C.UTF-8, keeping its name.
   Every category keeps the C conventions for numbers, money, time and
   messages; there are no message catalogues. Nothing calls setlocale at
   start-up: a program runs in the C locale until it chooses another. */
#ifndef KEEL_LOCALE_H
#define KEEL_LOCALE_H

#include <keel/defs.h>
#include <keel/locale_t.h>

#define LC_CTYPE 0
#define LC_NUMERIC 1
#define LC_TIME 2
#define LC_COLLATE 3
#define LC_MONETARY 4
#define LC_MESSAGES 5
#define LC_ALL 6

#define LC_CTYPE_MASK (1 << LC_CTYPE)
#define LC_NUMERIC_MASK (1 << LC_NUMERIC)
#define LC_TIME_MASK (1 << LC_TIME)
#define LC_COLLATE_MASK (1 << LC_COLLATE)
#define LC_MONETARY_MASK (1 << LC_MONETARY)
#define LC_MESSAGES_MASK (1 << LC_MESSAGES)
#define LC_ALL_MASK 0x7fffffff

/* The process-wide locale, for uselocale and the _l functions. */
#define LC_GLOBAL_LOCALE ((locale_t)-1)

/* The numeric and monetary conventions; the order of the fields is part
   of the binary interface. */
struct lconv {
    char *decimal_point;
    char *thousands_sep;
    char *grouping;
    char *int_curr_symbol;
    char *currency_symbol;
    char *mon_decimal_point;
    char *mon_thousands_sep;
    char *mon_grouping;
    char *positive_sign;
    char *negative_sign;
    char int_frac_digits;
    char frac_digits;
    char p_cs_precedes;
    char p_sep_by_space;
    char n_cs_precedes;
    char n_sep_by_space;
    char p_sign_posn;
    char n_sign_posn;
    char int_p_cs_precedes;
    char int_p_sep_by_space;
    char int_n_cs_precedes;
    char int_n_sep_by_space;
    char int_p_sign_posn;
    char int_n_sign_posn;
};
KEEL_STATIC_ASSERT(sizeof(struct lconv) == 56, "struct lconv layout");

KEEL_BEGIN_DECLS
/* name "" reads LC_ALL, then LC_<category>, then LANG, then takes "C";
   an unknown name changes nothing and returns a null pointer. A null
   name asks for the current name; for LC_ALL with categories set apart
   it is the six names joined by ';', which setlocale accepts back. */
char *setlocale(int category, const char *name);
struct lconv *localeconv(void);

/* Locale objects. newlocale changes base in place when given one (base
   is left alone on failure); freelocale of the locale in use puts the
   program back on the global locale. */
locale_t newlocale(int category_mask, const char *name, locale_t base);
locale_t duplocale(locale_t locale);
void freelocale(locale_t locale);
locale_t uselocale(locale_t locale);
KEEL_END_DECLS

#endif
