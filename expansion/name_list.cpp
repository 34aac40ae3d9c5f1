// The growing list of heap strings behind glob's and wordexp's results.
#include "expansion/expansion.h"
#include "string/sorting.h"
#include "string/string_routines.h"

namespace keel {

// Takes ownership of name: it ends up either in the list or freed when growing fails, so the
// caller never frees it afterwards.
bool name_list_add(name_list &list, char *name) {
    if (list.count == list.capacity) {
        // Capacity starts at 16 and doubles (16, 32, 64, ...).
        size_t capacity = list.capacity == 0 ? 16 : list.capacity * 2;
        auto **grown = static_cast<char **>(keel::realloc(list.names, capacity * sizeof(char *)));
        if (grown == nullptr) {
            keel::free(name);
            return false;
        }
        list.names = grown;
        list.capacity = capacity;
    }
    list.names[list.count++] = name;
    return true;
}

void name_list_clear(name_list &list) {
    for (size_t i = 0; i < list.count; ++i) keel::free(list.names[i]);
    keel::free(list.names);
    // Zero count and capacity let the list be filled again; the next add allocates anew.
    list = name_list{};
}

namespace {
int compare_names(const void *a, const void *b) {
    return keel::strcmp(*static_cast<char *const *>(a), *static_cast<char *const *>(b));
}
}  // namespace

void name_list_sort(name_list &list) {
    if (list.count > 1) keel::qsort(list.names, list.count, sizeof(char *), compare_names);
}

bool result_append(char ***vector, size_t *count, size_t offsets, name_list &found) {
    // Room for the offset slots, the names already there, the new ones and a closing null: offsets
    // 2, count 3 and 4 found give 10 pointers.
    size_t total = offsets + *count + found.count + 1;
    auto **grown = static_cast<char **>(keel::realloc(*vector, total * sizeof(char *)));
    if (grown == nullptr) return false;
    // Only a new vector needs its offset slots set to null.
    if (*vector == nullptr)
        for (size_t i = 0; i < offsets; ++i) grown[i] = nullptr;
    keel::memcpy(grown + offsets + *count, found.names, found.count * sizeof(char *));
    *count += found.count;
    grown[offsets + *count] = nullptr;
    *vector = grown;
    // The names now belong to the vector; a zero count keeps name_list_clear from freeing them.
    found.count = 0;
    return true;
}

void result_free(char ***vector, size_t *count, size_t offsets) {
    if (*vector != nullptr) {
        // Strings start after the offset slots, which hold none.
        for (size_t i = 0; i < *count; ++i) keel::free((*vector)[offsets + i]);
        keel::free(*vector);
    }
    *vector = nullptr;
    *count = 0;
}

}  // namespace keel
