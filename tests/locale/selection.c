/* setlocale, the locale objects and MB_CUR_MAX: which names are accepted,
   the order in which "" reads the environment, LC_ALL's report of
   categories set apart, and that newlocale and uselocale leave the global
   locale alone. */
#include <langinfo.h>
#include <locale.h>
#include <stdlib.h>
#include <string.h>

#include "../check.h"

/* Unsets every locale variable and LANG, so a setlocale("") check sees only the variables it sets
   itself. */
static void clear_locale_variables(void) {
    static const char *names[] = {"LC_ALL",      "LC_CTYPE",   "LC_NUMERIC", "LC_TIME",
                                  "LC_COLLATE",  "LC_MONETARY", "LC_MESSAGES", "LANG"};
    for (unsigned i = 0; i < sizeof names / sizeof names[0]; i++) unsetenv(names[i]);
}

int main(void) {
    check_case("a program starts in the C locale");
    /* With no setlocale call yet, a NULL query reports C, where MB_CUR_MAX is 1 and the codeset is
       ASCII. */
    CHECK_STR(setlocale(LC_ALL, NULL), "C");
    CHECK_INT((int)MB_CUR_MAX, 1);
    CHECK_STR(nl_langinfo(CODESET), "ASCII");

    /* Each row holds the name given, the name setlocale must report (NULL where it is refused) and
       the expected MB_CUR_MAX. POSIX is reported as C; accepted UTF-8 names keep their spelling in
       any case of the suffix; other codesets, a missing codeset, trailing characters, a path, an
       over-long name and a lowercase c are all refused. */
    static const struct {
        const char *name, *reported;
        int mb_cur_max;
    } names[] = {
        {"C", "C", 1},
        {"POSIX", "C", 1},
        {"C.UTF-8", "C.UTF-8", 4},
        {"C.utf8", "C.utf8", 4},
        {"en_US.UTF-8", "en_US.UTF-8", 4},
        {"de_DE.utf-8@euro", "de_DE.utf-8@euro", 4},
        {"ja_JP.Utf8", "ja_JP.Utf8", 4},
        {"en_US", NULL, 0},
        {"en_US.ISO-8859-1", NULL, 0},
        {"en_US.UTF-16", NULL, 0},
        {"en_US.UTF-8x", NULL, 0},
        {"xx.UTF8.", NULL, 0},
        {"../x/.UTF-8", NULL, 0},
        {"a_name_much_too_long.UTF-8", NULL, 0},
        {"c", NULL, 0},
    };
    for (unsigned i = 0; i < sizeof names / sizeof names[0]; i++) {
        check_case(names[i].name);
        /* Each row starts from C.UTF-8, so that a refusal can be seen to leave that locale and its
           MB_CUR_MAX of 4 in place. */
        setlocale(LC_ALL, "C.UTF-8");
        char *got = setlocale(LC_ALL, names[i].name);
        if (names[i].reported == NULL) {
            CHECK(got == NULL);
            /* A refused name changes nothing. */
            CHECK_STR(setlocale(LC_ALL, NULL), "C.UTF-8");
            CHECK_INT((int)MB_CUR_MAX, 4);
        } else {
            CHECK(got != NULL && strcmp(got, names[i].reported) == 0);
            /* Setting LC_ALL also sets LC_CTYPE, and the codeset is UTF-8 exactly when MB_CUR_MAX
               is 4. */
            CHECK_STR(setlocale(LC_CTYPE, NULL), names[i].reported);
            CHECK_INT((int)MB_CUR_MAX, names[i].mb_cur_max);
            CHECK_STR(nl_langinfo(CODESET), names[i].mb_cur_max == 4 ? "UTF-8" : "ASCII");
        }
    }

    check_case("setlocale with a category out of range");
    /* Categories 7 and -1 are both refused, whether setting or querying. */
    CHECK(setlocale(7, "C") == NULL);
    CHECK(setlocale(-1, NULL) == NULL);

    check_case("\"\": LC_ALL before LC_CTYPE before LANG");
    clear_locale_variables();
    /* LANG gives every category and LC_CTYPE overrides only its own, so the composite has six
       ';'-separated fields with C first for LC_CTYPE; MB_CUR_MAX follows LC_CTYPE down to 1. */
    setenv("LANG", "en_GB.UTF-8", 1);
    setenv("LC_CTYPE", "C", 1);
    CHECK_STR(setlocale(LC_ALL, ""), "C;en_GB.UTF-8;en_GB.UTF-8;en_GB.UTF-8;en_GB.UTF-8;en_GB.UTF-8");
    CHECK_INT((int)MB_CUR_MAX, 1);
    CHECK_STR(setlocale(LC_TIME, NULL), "en_GB.UTF-8");
    /* LC_ALL overrides both variables, so all six fields match and the report collapses to one
       name. */
    setenv("LC_ALL", "fr_FR.UTF-8", 1);
    CHECK_STR(setlocale(LC_ALL, ""), "fr_FR.UTF-8");
    CHECK_INT((int)MB_CUR_MAX, 4);
    setenv("LC_ALL", "", 1); /* empty counts as unset */
    /* With LC_ALL empty, LC_CTYPE's C applies again, and LC_NUMERIC, which is unset, falls back to
       LANG. */
    CHECK_STR(setlocale(LC_CTYPE, ""), "C");
    CHECK_STR(setlocale(LC_NUMERIC, ""), "en_GB.UTF-8");

    check_case("\"\" with nothing set is C; a bad variable fails the whole call");
    clear_locale_variables();
    setlocale(LC_ALL, "C.UTF-8");
    CHECK_STR(setlocale(LC_ALL, ""), "C");
    setlocale(LC_ALL, "C.UTF-8");
    /* LC_MESSAGES names a locale that is not accepted, so LC_ALL with "" fails as a whole and
       every category keeps C.UTF-8; a single category with "" reads only its own variables, so
       LC_CTYPE still resolves to C. */
    setenv("LC_MESSAGES", "tlh_KL", 1);
    CHECK(setlocale(LC_ALL, "") == NULL);
    CHECK_STR(setlocale(LC_ALL, NULL), "C.UTF-8");
    CHECK(setlocale(LC_MESSAGES, "") == NULL);
    CHECK_STR(setlocale(LC_CTYPE, ""), "C");
    clear_locale_variables();

    check_case("LC_ALL's composite name goes back in");
    setlocale(LC_ALL, "C");
    setlocale(LC_CTYPE, "C.UTF-8");
    setlocale(LC_MESSAGES, "POSIX");
    char saved[160];
    /* The name is copied because a later setlocale call may overwrite the returned string. */
    strcpy(saved, setlocale(LC_ALL, NULL));
    CHECK_STR(saved, "C.UTF-8;C;C;C;C;C");
    setlocale(LC_ALL, "C");
    CHECK_STR(setlocale(LC_ALL, saved), "C.UTF-8;C;C;C;C;C");
    CHECK_INT((int)MB_CUR_MAX, 4);
    /* A composite needs exactly six fields, none empty, each an accepted name; each refusal leaves
       the saved composite in force. */
    CHECK(setlocale(LC_ALL, "C;C;C") == NULL);
    CHECK(setlocale(LC_ALL, "C;C;C;C;C;C;C") == NULL);
    CHECK(setlocale(LC_ALL, "C;C;;C;C;C") == NULL);
    CHECK(setlocale(LC_ALL, "C;C;C;C;C;en_US") == NULL);
    CHECK_STR(setlocale(LC_ALL, NULL), "C.UTF-8;C;C;C;C;C");

    check_case("newlocale, uselocale, duplocale, freelocale");
    setlocale(LC_ALL, "C");
    /* Only LC_CTYPE comes from C.UTF-8; the other categories come from C. */
    locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", (locale_t)0);
    CHECK(utf8 != (locale_t)0);
    CHECK(newlocale(LC_ALL_MASK, "xx_YY", (locale_t)0) == (locale_t)0);
    CHECK(newlocale(LC_ALL_MASK, NULL, (locale_t)0) == (locale_t)0);
    /* A null argument only queries: it returns the thread's locale without changing it. */
    CHECK(uselocale((locale_t)0) == LC_GLOBAL_LOCALE);
    /* Once utf8 is installed, MB_CUR_MAX and nl_langinfo follow the thread's locale, while
       setlocale still reports the global one. */
    CHECK(uselocale(utf8) == LC_GLOBAL_LOCALE);
    CHECK_INT((int)MB_CUR_MAX, 4);
    CHECK_STR(nl_langinfo(CODESET), "UTF-8");
    CHECK_STR(setlocale(LC_ALL, NULL), "C"); /* the global locale is untouched */
    CHECK(uselocale((locale_t)0) == utf8);
    CHECK_STR(nl_langinfo_l(CODESET, LC_GLOBAL_LOCALE), "ASCII");
    /* The copy must be a distinct object with the same settings. */
    locale_t copy = duplocale(utf8);
    CHECK(copy != (locale_t)0 && copy != utf8);
    CHECK_STR(nl_langinfo_l(CODESET, copy), "UTF-8");
    /* A base is changed in place, and left alone when the name fails. */
    CHECK(newlocale(LC_CTYPE_MASK, "nonsense", copy) == (locale_t)0);
    CHECK_STR(nl_langinfo_l(CODESET, copy), "UTF-8");
    /* A successful newlocale returns the base object itself, now changed. */
    CHECK(newlocale(LC_CTYPE_MASK, "C", copy) == copy);
    CHECK_STR(nl_langinfo_l(CODESET, copy), "ASCII");
    /* uselocale returns the locale it replaces, and MB_CUR_MAX drops back to the global C value. */
    CHECK(uselocale(LC_GLOBAL_LOCALE) == utf8);
    CHECK_INT((int)MB_CUR_MAX, 1);
    freelocale(copy);
    /* Freeing the locale in use returns the program to the global one. */
    uselocale(utf8);
    freelocale(utf8);
    CHECK(uselocale((locale_t)0) == LC_GLOBAL_LOCALE);
    CHECK_INT((int)MB_CUR_MAX, 1);
    /* The copy keeps the global settings as they were, so the setlocale below leaves it ASCII. */
    locale_t global_copy = duplocale(LC_GLOBAL_LOCALE);
    setlocale(LC_ALL, "C.UTF-8");
    CHECK_STR(nl_langinfo_l(CODESET, global_copy), "ASCII");
    /* With LC_GLOBAL_LOCALE as base, newlocale makes a new object that takes the other categories
       from the current global locale, now C.UTF-8. */
    locale_t from_global = newlocale(LC_TIME_MASK, "C", LC_GLOBAL_LOCALE);
    CHECK(from_global != (locale_t)0 && from_global != LC_GLOBAL_LOCALE);
    CHECK_STR(nl_langinfo_l(CODESET, from_global), "UTF-8");
    freelocale(global_copy);
    freelocale(from_global);
    setlocale(LC_ALL, "C");

    return check_done();
}
