// hsearch: a hash table of string keys with open addressing and linear
// probing. The slot count is a power of two, at least 4/3 of the entries:
// when an ENTER would pass three quarters full the table doubles, so a
// search probes a few slots on average and the table never fills.
// hcreate's size is only the first size. Keys and data stay the caller's.

#include <errno.h>
#include <search.h>
#include <stdint.h>

#include "internal/export.h"
#include "memory/heap.h"
#include "string/string_routines.h"

namespace keel {

namespace {
constexpr unsigned smallest_table = 16;
constexpr unsigned largest_table = 1u << 28;

// FNV-1a: cheap, and every byte of the key moves every bit of the hash.
uint32_t key_hash(const char *key) {
    uint32_t h = 2166136261u;
    for (; *key != '\0'; ++key) h = (h ^ static_cast<unsigned char>(*key)) * 16777619u;
    return h;
}

// The slot of key, or the empty slot where it would go.
ENTRY *table_slot(const hsearch_data *table, const char *key) {
    unsigned mask = table->size - 1;
    for (unsigned i = key_hash(key) & mask;; i = (i + 1) & mask) {
        ENTRY *slot = &table->table[i];
        if (slot->key == nullptr || keel::strcmp(slot->key, key) == 0) return slot;
    }
}

bool table_make(hsearch_data *table, unsigned size) {
    auto *slots = static_cast<ENTRY *>(keel::calloc(size, sizeof(ENTRY)));
    if (slots == nullptr) return false;
    table->table = slots;
    table->size = size;
    table->filled = 0;
    return true;
}

bool table_grow(hsearch_data *table) {
    if (table->size >= largest_table) return false;
    hsearch_data bigger;
    if (!table_make(&bigger, table->size * 2)) return false;
    for (unsigned i = 0; i < table->size; ++i) {
        if (table->table[i].key == nullptr) continue;
        *table_slot(&bigger, table->table[i].key) = table->table[i];
        ++bigger.filled;
    }
    keel::free(table->table);
    *table = bigger;
    return true;
}

constinit hsearch_data process_table = {nullptr, 0, 0};
}  // namespace

int hcreate_r(size_t nel, hsearch_data *table) {
    if (table == nullptr || table->table != nullptr) {
        errno = EINVAL;
        return 0;
    }
    unsigned size = smallest_table;
    while (size < largest_table && size / 4 * 3 < nel) size *= 2;
    if (!table_make(table, size)) {
        errno = ENOMEM;
        return 0;
    }
    return 1;
}

void hdestroy_r(hsearch_data *table) {
    if (table == nullptr) return;
    keel::free(table->table);
    table->table = nullptr;
    table->size = 0;
    table->filled = 0;
}

int hsearch_r(ENTRY item, ACTION action, ENTRY **found, hsearch_data *table) {
    if (table == nullptr || table->table == nullptr || item.key == nullptr) {
        *found = nullptr;
        errno = EINVAL;
        return 0;
    }
    ENTRY *slot = table_slot(table, item.key);
    if (slot->key != nullptr) {
        *found = slot;
        return 1;
    }
    if (action == FIND) {
        *found = nullptr;
        errno = ESRCH;
        return 0;
    }
    if ((table->filled + 1) > table->size / 4 * 3) {
        if (!table_grow(table)) {
            *found = nullptr;
            errno = ENOMEM;
            return 0;
        }
        slot = table_slot(table, item.key);
    }
    *slot = item;
    ++table->filled;
    *found = slot;
    return 1;
}

int hcreate(size_t nel) { return keel::hcreate_r(nel, &process_table); }
void hdestroy() { keel::hdestroy_r(&process_table); }

ENTRY *hsearch(ENTRY item, ACTION action) {
    ENTRY *found;
    keel::hsearch_r(item, action, &found, &process_table);
    return found;
}

}  // namespace keel

KEEL_EXPORT(hcreate)
KEEL_EXPORT(hdestroy)
KEEL_EXPORT(hsearch)
KEEL_EXPORT(hcreate_r)
KEEL_EXPORT(hdestroy_r)
KEEL_EXPORT(hsearch_r)
