// TZif zoneinfo files (RFC 9636), versions 1 to 4, as tzdata compiles
// them: a header, the transition instants, the index of the time type
// each begins, the types (offset, daylight flag, name), the names, the
// leap-second records and two flag arrays. Version 2 and later repeat the
// data with 64-bit instants after the 32-bit block and end with a POSIX
// rule between newlines for the times after the last transition; keel
// skips the 32-bit block then and reads only the 64-bit one. Version 3
// widens the rule's change times to +-167 hours, version 4 lets the leap
// table start or end anywhere: neither changes the layout.
//
// The parser only checks and indexes: the zone keeps pointers into the
// caller's bytes. Every count is checked against the bytes left before
// anything is read, so a truncated file is refused, never over-read.
// Refused as malformed: a bad magic or version (or two headers that
// differ in it), no type or no name byte, a flag array of a length other
// than 0 or the type count, a type index, name index or offset out of
// range (offsets within -24:59:59 .. +25:59:59), a name not ended within
// the name bytes, transitions not in increasing order, leap seconds less
// than 28 days apart or whose corrections do not step by one, a version
// 2+ file without its footer, or a footer that is not a valid rule. The
// caller then uses UTC.
//
// A look-up is a binary search over the transitions (at most 32 steps);
// before the first transition the first type holds, after the last one
// the footer rule does (or the last type when the footer is empty).
#include <stdint.h>

#include "time/zone.h"

namespace keel {
namespace {
constexpr size_t header_size = 44;

uint32_t be32(const uint8_t *p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

int64_t be64(const uint8_t *p) {
    return static_cast<int64_t>(uint64_t(be32(p)) << 32 | be32(p + 4));
}

struct counts {
    uint32_t is_ut, is_standard, leap, time, type, chars;
};

counts read_counts(const uint8_t *header) {
    return {be32(header + 20), be32(header + 24), be32(header + 28),
            be32(header + 32), be32(header + 36), be32(header + 40)};
}

// Bytes of the data block after a header, or 0 when the counts are
// impossible (each count below 2^32, so the sum of products fits 64 bits).
uint64_t block_size(const counts &c, unsigned time_size) {
    if (c.type == 0 || c.chars == 0 || c.type > 256) return 0;
    if ((c.is_ut != 0 && c.is_ut != c.type) || (c.is_standard != 0 && c.is_standard != c.type))
        return 0;
    return uint64_t(c.time) * (time_size + 1) + uint64_t(c.type) * 6 + c.chars +
           uint64_t(c.leap) * (time_size + 4) + c.is_standard + c.is_ut;
}

bool header_ok(const uint8_t *p) {
    return p[0] == 'T' && p[1] == 'Z' && p[2] == 'i' && p[3] == 'f' &&
           (p[4] == 0 || (p[4] >= '2' && p[4] <= '4'));
}

int64_t time_at(const tzif_zone &zone, const uint8_t *base, uint32_t i) {
    const uint8_t *p = base + size_t(i) * zone.time_size;
    return zone.time_size == 8 ? be64(p) : static_cast<int32_t>(be32(p));
}


// Whether the block's contents keep their promises.
bool contents_ok(const tzif_zone &zone, bool version4) {
    for (uint32_t i = 0; i < zone.time_count; ++i) {
        if (zone.type_indices[i] >= zone.type_count) return false;
        if (i > 0 && time_at(zone, zone.times, i) <= time_at(zone, zone.times, i - 1))
            return false;
    }
    for (uint32_t i = 0; i < zone.type_count; ++i) {
        const uint8_t *t = zone.types + size_t(i) * 6;
        int32_t offset = static_cast<int32_t>(be32(t));
        if (offset < -(24 * 3600 + 3599) || offset > zone_offset_limit || t[4] > 1 ||
            t[5] >= zone.names_size)
            return false;
    }
    if (zone.names[zone.names_size - 1] != 0) return false;  // every name ends inside
    // Leap seconds at least 28 days apart, each correction one more or
    // less than the one before; version 4 lets the first one be any (a
    // table cut at its start) and the last one repeat (its expiry).
    size_t leap_size = zone.time_size + 4u;
    for (uint32_t i = 0; i < zone.leap_count; ++i) {
        const uint8_t *record = zone.leaps + i * leap_size;
        int32_t correction = static_cast<int32_t>(be32(record + zone.time_size));
        if (i == 0) {
            if (!version4 && correction != 1 && correction != -1) return false;
            continue;
        }
        const uint8_t *before = record - leap_size;
        int64_t step = int64_t(correction) - static_cast<int32_t>(be32(before + zone.time_size));
        bool expiry = version4 && i == zone.leap_count - 1 && step == 0;
        int64_t now = time_at(zone, record, 0), then = time_at(zone, before, 0);
        if ((step != 1 && step != -1 && !expiry) || now <= then ||
            uint64_t(now) - uint64_t(then) < 2419199)
            return false;
    }
    return true;
}
}  // namespace

zone_local tzif_type(const tzif_zone &zone, uint32_t index) {
    const uint8_t *t = zone.types + size_t(index) * 6;
    return {static_cast<int32_t>(be32(t)), t[4] != 0, zone.names + t[5], 0, false};
}

bool tzif_parse(const uint8_t *data, size_t size, tzif_zone *zone) {
    if (size < header_size || !header_ok(data)) return false;
    counts c = read_counts(data);
    uint64_t v1_size = block_size(c, 4);
    if (v1_size == 0 || v1_size > size - header_size) return false;
    const uint8_t *block = data + header_size;
    const uint8_t *end = data + size;
    unsigned time_size = 4;
    if (data[4] != 0) {
        // Version 2+: the 64-bit block follows under a second header.
        const uint8_t *second = block + v1_size;
        if (size_t(end - second) < header_size || !header_ok(second) || second[4] != data[4])
            return false;
        c = read_counts(second);
        time_size = 8;
        uint64_t v2_size = block_size(c, 8);
        block = second + header_size;
        if (v2_size == 0 || v2_size > size_t(end - block)) return false;
    }
    tzif_zone z;
    z.time_size = static_cast<uint8_t>(time_size);
    z.time_count = c.time;
    z.type_count = c.type;
    z.names_size = c.chars;
    z.leap_count = c.leap;
    z.times = block;
    z.type_indices = z.times + size_t(c.time) * time_size;
    z.types = z.type_indices + c.time;
    z.names = reinterpret_cast<const char *>(z.types + size_t(c.type) * 6);
    z.leaps = z.types + size_t(c.type) * 6 + c.chars;
    z.has_rule = false;
    if (!contents_ok(z, data[4] == '4')) return false;
    if (time_size == 8) {
        // The footer: a newline, a rule (possibly empty), a newline.
        const uint8_t *footer =
            z.leaps + size_t(c.leap) * (time_size + 4) + c.is_standard + c.is_ut;
        if (footer == end || *footer != '\n') return false;
        const uint8_t *close = footer + 1;
        while (close < end && *close != '\n') ++close;
        if (close == end) return false;
        size_t length = size_t(close - footer - 1);
        if (length > 0) {
            char text[128];
            if (length >= sizeof text) return false;
            for (size_t i = 0; i < length; ++i) {
                text[i] = static_cast<char>(footer[1 + i]);
                if (text[i] == 0) return false;
            }
            text[length] = 0;
            if (!zone_rule_parse(text, &z.rule)) return false;
            z.has_rule = true;
        }
    }
    *zone = z;
    return true;
}

namespace {
zone_local type_in_force(const tzif_zone &zone, int64_t t) {
    uint32_t n = zone.time_count;
    if (n == 0 || t < time_at(zone, zone.times, 0)) {
        // Before the table: the first type (RFC 9636); a file with no
        // transitions at all follows its rule when it has one.
        if (n == 0 && zone.has_rule) return zone_rule_at(zone.rule, t);
        return tzif_type(zone, 0);
    }
    if (t >= time_at(zone, zone.times, n - 1) && zone.has_rule) return zone_rule_at(zone.rule, t);
    // The last transition at or before t.
    uint32_t low = 0, high = n;  // times[low] <= t < times[high]
    while (high - low > 1) {
        uint32_t middle = low + (high - low) / 2;
        if (time_at(zone, zone.times, middle) <= t)
            low = middle;
        else
            high = middle;
    }
    return tzif_type(zone, zone.type_indices[low]);
}
}  // namespace

zone_local tzif_at(const tzif_zone &zone, int64_t t) {
    zone_local local = type_in_force(zone, t);
    // The last leap record at or before t: its correction counts from its
    // own instant on, which is the inserted second itself when the
    // correction grew there.
    size_t leap_size = zone.time_size + 4u;
    for (uint32_t i = zone.leap_count; i-- > 0;) {
        const uint8_t *record = zone.leaps + i * leap_size;
        if (time_at(zone, record, 0) > t) continue;
        local.leap_seconds = static_cast<int32_t>(be32(record + zone.time_size));
        int32_t before =
            i == 0 ? 0 : static_cast<int32_t>(be32(record - leap_size + zone.time_size));
        local.inserted_second = time_at(zone, record, 0) == t && local.leap_seconds > before;
        break;
    }
    return local;
}

size_t tzif_offsets(const tzif_zone &zone, int32_t *offsets) {
    size_t n = 0;
    for (uint32_t i = 0; i < zone.type_count; ++i) offsets[n++] = tzif_type(zone, i).offset_east;
    if (zone.has_rule) {
        offsets[n++] = -zone.rule.standard_west;
        offsets[n++] = -zone.rule.daylight_west;
    }
    return n;
}

}  // namespace keel
