// The TZif parser on any bytes, in a buffer of exactly the input's size
// (so AddressSanitizer stops any read past it). Properties of an accepted
// file: every view lies inside the input; at each transition, a second
// before it and a spread of instants, the type in force has an offset
// within -24:59:59 .. +25:59:59 and a name ending inside the file's name
// bytes (or the footer rule's); and the way back from its local time and
// flag (mktime's search) finds an instant with the same ones.
#include <stdint.h>
#include <string.h>

#include "fuzz_input.h"
#include "time/zone.h"

namespace {
const uint8_t *input_begin, *input_end;

bool inside(const void *p, size_t n) {
    auto *b = static_cast<const uint8_t *>(p);
    return b >= input_begin && b <= input_end && n <= size_t(input_end - b);
}

int64_t transition(const keel::tzif_zone &z, uint32_t i) {
    const uint8_t *p = z.times + size_t(i) * z.time_size;
    uint64_t v = 0;
    for (unsigned k = 0; k < z.time_size; ++k) v = v << 8 | p[k];
    return z.time_size == 4 ? int32_t(uint32_t(v)) : static_cast<int64_t>(v);
}

bool name_ok(const keel::tzif_zone &z, const char *name) {
    const char *rule_names[] = {z.rule.standard_name, z.rule.daylight_name};
    for (const char *r : rule_names)
        if (z.has_rule && name == r) return strnlen(r, 16) < 16;
    return name >= z.names && name < z.names + z.names_size &&
           memchr(name, 0, size_t(z.names + z.names_size - name)) != nullptr;
}

bool cut_leap_table(const keel::tzif_zone &z) {
    if (z.leap_count == 0) return false;
    const uint8_t *c = z.leaps + z.time_size;
    int32_t first = static_cast<int32_t>(uint32_t(c[0]) << 24 | c[1] << 16 | c[2] << 8 | c[3]);
    return first != 1 && first != -1;
}

void check_at(const keel::tzif_zone &z, int64_t t) {
    auto at = [&z](int64_t u) { return keel::tzif_at(z, u); };
    keel::zone_local local = at(t);
    FUZZ_CHECK("tzif", local.offset_east >= -(24 * 3600 + 3599) &&
                           local.offset_east <= keel::zone_offset_limit);
    FUZZ_CHECK("tzif", name_ok(z, local.name));
    // A leap table cut at its start (version 4) jumps by its first
    // correction there: local times repeat or vanish as in a change of
    // offset that has no time type to ask for.
    if (t < -(int64_t(1) << 50) || t > (int64_t(1) << 50) || cut_leap_table(z)) return;
    int64_t wall = t - local.leap_seconds + local.offset_east;
    int32_t offsets[keel::tzif_max_offsets];
    size_t count = keel::tzif_offsets(z, offsets);
    int64_t back = keel::zone_local_to_instant(wall, local.daylight, at, offsets, count);
    keel::zone_local found = at(back);
    FUZZ_CHECK("tzif", back - found.leap_seconds + found.offset_east == wall);
    FUZZ_CHECK("tzif", found.daylight == local.daylight);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    uint8_t *copy = new uint8_t[size];
    memcpy(copy, data, size);
    input_begin = copy;
    input_end = copy + size;
    keel::tzif_zone z;
    if (keel::tzif_parse(copy, size, &z)) {
        FUZZ_CHECK("tzif", z.type_count >= 1 && z.names_size >= 1);
        FUZZ_CHECK("tzif", z.time_size == 4 || z.time_size == 8);
        FUZZ_CHECK("tzif", inside(z.times, size_t(z.time_count) * z.time_size));
        FUZZ_CHECK("tzif", inside(z.type_indices, z.time_count));
        FUZZ_CHECK("tzif", inside(z.types, size_t(z.type_count) * 6));
        FUZZ_CHECK("tzif", inside(z.names, z.names_size));
        FUZZ_CHECK("tzif", inside(z.leaps, size_t(z.leap_count) * (z.time_size + 4u)));
        for (uint32_t i = 0; i < z.time_count && i < 64; ++i) {
            int64_t t = transition(z, i);
            if (t != INT64_MIN) check_at(z, t - 1);
            check_at(z, t);
        }
        const int64_t spread[] = {INT64_MIN, -(int64_t(1) << 40), INT32_MIN, -1, 0,
                                  INT32_MAX, int64_t(1) << 40,    INT64_MAX};
        for (int64_t t : spread) check_at(z, t);
    }
    delete[] copy;
    return 0;
}
