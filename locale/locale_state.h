// The locale in force, as seen from keel's own code. keel's locales
// differ only in the character type: bytes (C, POSIX) or UTF-8 (C.UTF-8
// and every name with a UTF-8 codeset). A locale record keeps the name of
// each category, so setlocale can give back what it was told.
#pragma once

#include <stddef.h>

namespace keel {
inline constexpr int LOCALE_CATEGORIES = 6;  // LC_CTYPE .. LC_MESSAGES
// Longest accepted name plus its terminator.
inline constexpr size_t LOCALE_NAME_SIZE = 24;

// What a locale_t points to (locale.h leaves the struct incomplete).
struct locale_record {
    char names[LOCALE_CATEGORIES][LOCALE_NAME_SIZE];
    bool utf8;  // LC_CTYPE names a UTF-8 codeset
};

// The process-wide locale that setlocale changes.
extern locale_record global_locale;
// The locale uselocale chose; &global_locale until it chooses another.
extern locale_record *active_locale;

inline bool ctype_is_utf8() { return active_locale->utf8; }

// 4 in a UTF-8 character type, 1 in a byte one.
size_t __ctype_get_mb_cur_max();

}  // namespace keel
