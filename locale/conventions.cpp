// localeconv and nl_langinfo: the conventions of the C locale, which every
// keel locale keeps; only the codeset follows the character type.

#include <langinfo.h>
#include <limits.h>
#include <locale.h>

#include "internal/export.h"
#include "locale/locale_state.h"
#include "locale/time_texts.h"

namespace keel {

// nl_langinfo_l picks an LC_TIME text by the item's low 16 bits. The order is abbreviated days,
// full days from TIME_DAY_FIRST (7), abbreviated months, full months from TIME_MONTH_FIRST (26),
// AM/PM, four formats, then six empty entries: 50 in all, TIME_TEXT_COUNT.
const char *const c_time_texts[TIME_TEXT_COUNT] = {
    "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat",
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday",
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec",
    "January", "February", "March", "April", "May", "June", "July", "August",
    "September", "October", "November", "December",
    "AM", "PM", "%a %b %e %H:%M:%S %Y", "%m/%d/%y", "%H:%M:%S", "%I:%M:%S %p",
    // ERA, the era year, ERA_D_FMT, ALT_DIGITS, ERA_D_T_FMT, ERA_T_FMT: none.
    "", "", "", "", "", ""};

namespace {
// The strings are never written: the struct's char * fields are ISO C's.
char dot[] = ".";
char empty[] = "";

// The initialiser is positional, so its order must match struct lconv's; only the size is checked
// below. The decimal point is ".", the other strings are empty, and each char field is CHAR_MAX.
constinit struct lconv c_conventions = {
    dot,      empty,    empty,    empty,    empty,    empty,    empty,    empty,
    empty,    empty,    CHAR_MAX, CHAR_MAX, CHAR_MAX, CHAR_MAX, CHAR_MAX, CHAR_MAX,
    CHAR_MAX, CHAR_MAX, CHAR_MAX, CHAR_MAX, CHAR_MAX, CHAR_MAX, CHAR_MAX, CHAR_MAX};

// Looked up by an LC_MESSAGES item's low 16 bits: two answer patterns, then two words.
constexpr const char *message_texts[] = {"^[yY]", "^[nN]", "yes", "no"};
}  // namespace

#ifndef KEEL_HOST
static_assert(sizeof(struct lconv) == 56, "struct lconv layout");
#endif

struct lconv *localeconv() { return &c_conventions; }

char *nl_langinfo_l(nl_item item, locale_t locale) {
    // An item carries its category in the high 16 bits and its place in the low 16; 0x20005 gives
    // category 2, place 5.
    const unsigned category = static_cast<unsigned>(item) >> 16;
    const unsigned place = item & 0xFFFF;
    // Unknown categories, items and places give "", never null.
    const char *text = "";
    switch (category) {
    case LC_CTYPE:
        if (item == CODESET) {
            // LC_GLOBAL_LOCALE is not a record pointer, so it is mapped to global_locale here.
            bool utf8 = locale == LC_GLOBAL_LOCALE ? global_locale.utf8
                                                   : reinterpret_cast<locale_record *>(locale)->utf8;
            text = utf8 ? "UTF-8" : "ASCII";
        }
        break;
    case LC_NUMERIC:
        if (item == RADIXCHAR) text = ".";
        break;
    case LC_TIME:
        if (place < TIME_TEXT_COUNT) text = c_time_texts[place];
        break;
    case LC_MESSAGES:
        if (place < 4) text = message_texts[place];
        break;
    }
    // The texts are string literals, so callers must not write through the result.
    return const_cast<char *>(text);
}

char *nl_langinfo(nl_item item) {
    // Follows uselocale's choice, which is &global_locale until another is chosen.
    return keel::nl_langinfo_l(item, reinterpret_cast<locale_t>(active_locale));
}

}  // namespace keel

KEEL_EXPORT(localeconv)
KEEL_EXPORT(nl_langinfo)
KEEL_EXPORT(nl_langinfo_l)
