// The process environment: reading and changing the name=value array that
// environ points to.
//
// Start-up points environ at the kernel's array on the initial stack, which
// cannot grow. The first append copies it to the heap with 32 spare slots;
// from then on keel owns that copy and doubles it when it fills, until the
// client points environ elsewhere (assignment or clearenv), after which the
// next append drops the old copy and starts afresh.
//
// Entry strings that setenv and putenv allocated are freed when they
// leave the environment (replaced, removed, or dropped by clearenv), so a
// program that updates a variable in a loop stays flat. Which strings
// those are is kept in a list of its own: an entry may equally have come
// from the initial stack or from the client (an array it pointed environ
// at, or environ_insert), and those are never freed. A value pointer from
// getenv is valid until its entry changes, as POSIX has it.

#include <errno.h>
#include <stddef.h>
#include <unistd.h>

#include "internal/export.h"
#include "memory/heap.h"
#include "process/environment.h"
#include "string/string_routines.h"

namespace keel {
namespace {

// The array keel allocated itself (null until the first append) and its
// number of pointer slots: entries, terminator and free slots.
constinit char **environ_owned_array = nullptr;
constinit size_t environ_capacity = 0;

// What clearenv points environ at. Never written: every change to the
// environment either finds nothing in it or copies it first.
constinit char *const empty_environment[1] = {nullptr};

// Room kept free beyond the entries and the terminator in a fresh copy.
constexpr size_t environ_spare_slots = 32;

// The entry strings keel allocated that may still stand in the
// environment, in no order; owned_capacity slots.
constinit char **owned_strings = nullptr;
constinit size_t owned_count = 0;
constinit size_t owned_capacity = 0;

// Room for one more owned string, taken before the string is stored so
// that a failure leaves the environment unchanged.
bool reserve_owned_slot() {
    if (owned_count < owned_capacity) return true;
    size_t capacity = owned_capacity == 0 ? 8 : 2 * owned_capacity;
    auto *grown = static_cast<char **>(realloc(owned_strings, capacity * sizeof(char *)));
    if (grown == nullptr) return false;
    owned_strings = grown;
    owned_capacity = capacity;
    return true;
}

// An entry string has left the environment: freed when keel made it.
void release_entry(char *entry) {
    for (size_t i = 0; i < owned_count; ++i) {
        if (owned_strings[i] != entry) continue;
        owned_strings[i] = owned_strings[--owned_count];
        free(entry);
        return;
    }
}

// Index of the first entry whose first n bytes are name and whose byte n
// is '=', or -1.
int environ_find(const char *name, size_t n) {
    if (environ == nullptr) return -1;
    for (int i = 0; environ[i] != nullptr; ++i) {
        if (strncmp(environ[i], name, n) == 0 && environ[i][n] == '=') return i;
    }
    return -1;
}

// A name setenv and unsetenv accept: present, not empty, without '='.
bool environ_name_valid(const char *name) {
    return name != nullptr && name[0] != '\0' && strchr(name, '=') == nullptr;
}

}  // namespace

char *getenv(const char *name) {
    const size_t n = strlen(name);
    const int i = environ_find(name, n);
    return i < 0 ? nullptr : environ[i] + n + 1;
}

namespace {

// Outcomes of environ_store besides -1 (the array could not grow).
constexpr int entry_stored = 0;
constexpr int entry_declined = 1;

// environ_insert, telling a stored entry from one declined (and freed)
// because the name was present and overwrite was 0.
int environ_store(char *entry, int compare_length, int overwrite) {
    size_t n = 0;
    if (environ != nullptr) {
        for (; environ[n] != nullptr; ++n) {
            if (strncmp(environ[n], entry, static_cast<size_t>(compare_length)) != 0)
                continue;
            if (!overwrite) {
                free(entry);
                return entry_declined;
            }
            char *replaced = environ[n];
            environ[n] = entry;
            if (replaced != entry) release_entry(replaced);
            return entry_stored;
        }
    }

    char **array;
    size_t capacity;
    if (environ != nullptr && environ == environ_owned_array) {
        if (n + 2 <= environ_capacity) {
            environ[n] = entry;
            environ[n + 1] = nullptr;
            return 0;
        }
        capacity = 2 * environ_capacity;
        array = static_cast<char **>(realloc(environ_owned_array, capacity * sizeof(char *)));
        if (array == nullptr) return -1;
    } else {
        capacity = n + 1 + environ_spare_slots;
        array = static_cast<char **>(malloc(capacity * sizeof(char *)));
        if (array == nullptr) return -1;
        for (size_t i = 0; i < n; ++i) array[i] = environ[i];
        // The client moved environ away from our previous copy: that copy
        // is ours to drop (not its strings, which may still be in use).
        // Only now, so that a failed allocation changes nothing.
        if (environ_owned_array != nullptr) free(environ_owned_array);
    }
    array[n] = entry;
    array[n + 1] = nullptr;
    environ_capacity = capacity;
    environ_owned_array = array;
    environ = array;
    return entry_stored;
}

// Stores an entry string keel allocated, which the environment then owns:
// 0, or -1 with the entry freed.
int environ_store_owned(char *entry, int compare_length, int overwrite) {
    if (!reserve_owned_slot()) {
        free(entry);
        return -1;
    }
    int result = environ_store(entry, compare_length, overwrite);
    if (result == entry_stored) owned_strings[owned_count++] = entry;
    if (result == -1) free(entry);  // never stored, so nobody else can hold it
    return result == -1 ? -1 : 0;
}

}  // namespace

int environ_insert(char *entry, int compare_length, int overwrite) {
    return environ_store(entry, compare_length, overwrite) == -1 ? -1 : 0;
}

int setenv(const char *name, const char *value, int overwrite) {
    // A null value has no text to store; refusing it keeps the
    // environment free of an entry built from a stray pointer.
    if (!environ_name_valid(name) || value == nullptr) {
        errno = EINVAL;
        return -1;
    }
    const size_t name_length = strlen(name);
    const size_t value_length = strlen(value);
    auto *entry = static_cast<char *>(malloc(name_length + value_length + 2));
    if (entry == nullptr) return -1;
    memcpy(entry, name, name_length);
    entry[name_length] = '=';
    memcpy(entry + name_length + 1, value, value_length + 1);
    return environ_store_owned(entry, static_cast<int>(name_length + 1), overwrite);
}

int putenv(const char *string) {
    if (string == nullptr) {
        errno = EINVAL;
        return -1;
    }
    // The name runs up to the last '=': A=B=C names A=B.
    const char *equals = strrchr(string, '=');
    if (equals == nullptr) {
        errno = EINVAL;
        return -1;
    }
    char *copy = strdup(string);
    if (copy == nullptr) return -1;
    return environ_store_owned(copy, static_cast<int>(equals - string + 1), 1);
}

int unsetenv(const char *name) {
    if (!environ_name_valid(name)) {
        errno = EINVAL;
        return -1;
    }
    int i = environ_find(name, strlen(name));
    if (i < 0) return 0;
    char *removed = environ[i];
    // Close the gap in place; the terminator moves with the rest.
    do {
        environ[i] = environ[i + 1];
    } while (environ[i++] != nullptr);
    release_entry(removed);
    return 0;
}

int clearenv() {
    if (environ != nullptr)
        for (char **entry = environ; *entry != nullptr; ++entry) release_entry(*entry);
    environ = const_cast<char **>(empty_environment);
    return 0;
}

}  // namespace keel

KEEL_EXPORT(getenv)
KEEL_EXPORT(setenv)
KEEL_EXPORT(putenv)
KEEL_EXPORT(unsetenv)
KEEL_EXPORT(clearenv)
KEEL_EXPORT(environ_insert)
