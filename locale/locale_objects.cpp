// Locale selection: setlocale, the locale objects of POSIX and
// MB_CUR_MAX.
//
// A locale is six category names and one fact drawn from them: whether
// the character type is UTF-8. A name is accepted when it is "C" or
// "POSIX" (stored as "C") or when its codeset, the part after the '.' and
// before any '@', is UTF-8 (spelt "UTF-8" or "UTF8" in any case); it is
// kept as given, up to 23 bytes. Nothing is read from files, so nothing
// else can be offered honestly, and other names fail. All state is the
// global record and the pointer to the record in use; nothing here runs
// before a program calls it.

#include <errno.h>
#include <locale.h>

#include "internal/export.h"
#include "locale/locale_state.h"
#include "memory/heap.h"
#include "process/environment.h"
#include "string/string_routines.h"

namespace keel {

constinit locale_record global_locale = {{"C", "C", "C", "C", "C", "C"}, false};
constinit locale_record *active_locale = &global_locale;

namespace {

inline char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Whether the codeset between start and end spells UTF-8 or UTF8.
bool is_utf8_codeset(const char *start, const char *end) {
    const char *want = "utf8";
    for (const char *p = start; p != end; ++p) {
        if (*p == '-' && p - start == 3) continue;
        if (*want == 0 || lower_ascii(*p) != *want) return false;
        ++want;
    }
    return *want == 0;
}

// Checks a single locale name; utf8 tells its character type.
bool name_accepted(const char *name, bool &utf8) {
    utf8 = false;
    if (strcmp(name, "C") == 0 || strcmp(name, "POSIX") == 0) return true;
    size_t length = strnlen(name, LOCALE_NAME_SIZE);
    if (length == 0 || length == LOCALE_NAME_SIZE || strchr(name, '/') != nullptr) return false;
    const char *dot = strchr(name, '.');
    if (dot == nullptr) return false;
    const char *end = strchrnul(dot, '@');
    if (!is_utf8_codeset(dot + 1, end)) return false;
    utf8 = true;
    return true;
}

constexpr const char *category_variables[LOCALE_CATEGORIES] = {
    "LC_CTYPE", "LC_NUMERIC", "LC_TIME", "LC_COLLATE", "LC_MONETARY", "LC_MESSAGES"};

// The name "" stands for: LC_ALL, then the category's own variable, then
// LANG, the first set and not empty; "C" when none is.
const char *name_from_environment(int category) {
    const char *choices[] = {"LC_ALL", category_variables[category], "LANG"};
    for (const char *variable : choices) {
        const char *value = getenv(variable);
        if (value != nullptr && *value != 0) return value;
    }
    return "C";
}

// The name category takes from a request: the name itself, or the
// environment's choice for "". Null when the name is not accepted.
const char *resolve_name(int category, const char *name, bool &utf8) {
    if (*name == 0) name = name_from_environment(category);
    if (!name_accepted(name, utf8)) return nullptr;
    return strcmp(name, "POSIX") == 0 ? "C" : name;
}

// Sets the categories of mask in record to name (one name, or "" for the
// environment); the record is left as it was when any name fails.
bool assign_names(locale_record &record, int mask, const char *name) {
    const char *chosen[LOCALE_CATEGORIES] = {};
    bool ctype_utf8 = record.utf8;
    for (int category = 0; category < LOCALE_CATEGORIES; ++category) {
        if ((mask & (1 << category)) == 0) continue;
        bool utf8;
        chosen[category] = resolve_name(category, name, utf8);
        if (chosen[category] == nullptr) return false;
        if (category == LC_CTYPE) ctype_utf8 = utf8;
    }
    for (int category = 0; category < LOCALE_CATEGORIES; ++category)
        if (chosen[category] != nullptr) strlcpy(record.names[category], chosen[category], LOCALE_NAME_SIZE);
    record.utf8 = ctype_utf8;
    return true;
}

// setlocale(LC_ALL, NULL) for categories set apart gives the six names
// joined by ';'; setlocale takes such a list back.
constinit char composite_name[LOCALE_CATEGORIES * LOCALE_NAME_SIZE];

bool assign_composite(locale_record &record, const char *list) {
    locale_record changed = record;
    for (int category = 0; category < LOCALE_CATEGORIES; ++category) {
        const char *end = strchrnul(list, ';');
        size_t length = static_cast<size_t>(end - list);
        if (length >= LOCALE_NAME_SIZE || (*end == 0) != (category == LOCALE_CATEGORIES - 1))
            return false;
        char name[LOCALE_NAME_SIZE];
        memcpy(name, list, length);
        name[length] = 0;
        if (length == 0 || !assign_names(changed, 1 << category, name)) return false;
        list = end + 1;
    }
    record = changed;
    return true;
}

char *current_name(int category) {
    if (category != LC_ALL) return global_locale.names[category];
    bool same = true;
    for (int c = 1; c < LOCALE_CATEGORIES; ++c)
        same = same && strcmp(global_locale.names[c], global_locale.names[0]) == 0;
    if (same) return global_locale.names[0];
    char *out = composite_name;
    for (int c = 0; c < LOCALE_CATEGORIES; ++c) {
        out = stpcpy(out, global_locale.names[c]);
        *out++ = ';';
    }
    out[-1] = 0;
    return composite_name;
}

locale_record *record_of(locale_t locale) {
    return locale == LC_GLOBAL_LOCALE ? &global_locale : reinterpret_cast<locale_record *>(locale);
}
locale_t as_locale(locale_record *record) { return reinterpret_cast<locale_t>(record); }

}  // namespace

char *setlocale(int category, const char *name) {
    if (category < 0 || category > LC_ALL) {
        errno = EINVAL;
        return nullptr;
    }
    if (name != nullptr) {
        bool done;
        if (category == LC_ALL && strchr(name, ';') != nullptr)
            done = assign_composite(global_locale, name);
        else
            done = assign_names(global_locale, category == LC_ALL ? LC_ALL_MASK : 1 << category, name);
        if (!done) {
            errno = ENOENT;
            return nullptr;
        }
    }
    return current_name(category);
}

size_t __ctype_get_mb_cur_max() { return ctype_is_utf8() ? 4 : 1; }

locale_t newlocale(int category_mask, const char *name, locale_t base) {
    if (name == nullptr || (category_mask & ~LC_ALL_MASK) != 0) {
        errno = EINVAL;
        return nullptr;
    }
    // The global locale is never changed through newlocale: a base of
    // LC_GLOBAL_LOCALE is copied instead.
    locale_record changed = base == nullptr ? locale_record{{"C", "C", "C", "C", "C", "C"}, false}
                                            : *record_of(base);
    if (!assign_names(changed, category_mask, name)) {
        errno = ENOENT;
        return nullptr;
    }
    locale_record *result = record_of(base);
    if (base == nullptr || base == LC_GLOBAL_LOCALE) {
        result = static_cast<locale_record *>(malloc(sizeof(locale_record)));
        if (result == nullptr) return nullptr;
    }
    *result = changed;
    return as_locale(result);
}

locale_t duplocale(locale_t locale) {
    auto *copy = static_cast<locale_record *>(malloc(sizeof(locale_record)));
    if (copy != nullptr) *copy = *record_of(locale);
    return as_locale(copy);
}

void freelocale(locale_t locale) {
    locale_record *record = record_of(locale);
    if (locale == nullptr || record == &global_locale) return;
    // Freeing the locale still in use would leave every conversion reading
    // freed memory: the program goes back to the global locale instead.
    if (active_locale == record) active_locale = &global_locale;
    free(record);
}

locale_t uselocale(locale_t locale) {
    locale_t previous = active_locale == &global_locale ? LC_GLOBAL_LOCALE : as_locale(active_locale);
    if (locale != nullptr) active_locale = record_of(locale);
    return previous;
}

}  // namespace keel

KEEL_EXPORT(setlocale)
KEEL_EXPORT(__ctype_get_mb_cur_max)
KEEL_EXPORT(newlocale)
KEEL_EXPORT(duplocale)
KEEL_EXPORT(freelocale)
KEEL_EXPORT(uselocale)
