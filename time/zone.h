// Time zones inside keel: a POSIX TZ rule (time/zone_rule.cpp), a TZif
// zoneinfo file (time/zoneinfo.cpp) and the process's local zone chosen
// from TZ or /etc/localtime (time/local_zone.cpp). Instants are 64-bit
// seconds since 1970 whatever the width of time_t, so the zone code needs
// no change when time_t grows.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace keel {

// The local time type in force at one instant.
struct zone_local {
    int32_t offset_east;  // seconds east of Greenwich
    bool daylight;
    const char *name;  // lives as long as the zone it came from
    int32_t leap_seconds;  // inserted up to the instant, to be taken off it
    bool inserted_second;  // the instant is a leap second: shown as :60
};

// ---- POSIX rules ("CET-1CEST,M3.5.0,M10.5.0/3") --------------------------

// One change of the year: Jn (day 1-365, February 29 never counted), n
// (day 0-365) or Mm.w.d (day d of week w of month m, week 5 the last),
// at a time of day in seconds (-167 to 167 hours, as TZif version 3
// footers allow).
struct zone_change {
    char kind;  // 'J', 'D' or 'M'
    int day, week, month;
    int32_t time;
};

// Names longer than 15 characters are cut to 15.
struct zone_rule {
    int32_t standard_west, daylight_west;  // seconds west of Greenwich
    bool has_daylight;
    zone_change start, end;
    char standard_name[16], daylight_name[16];
};

// Offsets of a rule lie within +-24:59:59, those of a TZif type within
// -24:59:59 .. +25:59:59: the range that can be written as a POSIX rule.
constexpr int32_t zone_offset_limit = 25 * 3600 + 3599;

// The whole of text as a rule; false when it is not one.
bool zone_rule_parse(const char *text, zone_rule *rule);
// The rule's time type at the instant t.
zone_local zone_rule_at(const zone_rule &rule, int64_t t);

// ---- TZif files (RFC 9636, versions 1 to 4) ------------------------------

// A parsed file: views into the caller's bytes, which must outlive it.
struct tzif_zone {
    const uint8_t *times;        // transition instants, big-endian
    const uint8_t *type_indices;  // one byte per transition
    const uint8_t *types;         // 6 bytes each: offset, daylight flag, name index
    const char *names;            // NUL-terminated names
    const uint8_t *leaps;         // leap-second records: instant, correction
    uint32_t time_count, type_count, names_size, leap_count;
    uint8_t time_size;  // 4 (version 1) or 8
    bool has_rule;      // a footer rule governs times past the table
    zone_rule rule;
};

// Checks and indexes a whole file; false when it is malformed or
// truncated (zone then untouched in meaning).
bool tzif_parse(const uint8_t *data, size_t size, tzif_zone *zone);
// The zone's time type at the instant t, with the leap seconds inserted
// up to t (0 for zones without leap records).
zone_local tzif_at(const tzif_zone &zone, int64_t t);
// Type index (below type_count) of the zone.
zone_local tzif_type(const tzif_zone &zone, uint32_t index);

// ---- local time to instant ------------------------------------------------

// Finds the instant whose local time is local (seconds since 1970 as if
// the local clock were UTC) under the zone given by at. daylight >= 0 asks
// for an instant whose type has that daylight flag (as mktime's
// tm_isdst): offsets[0..count) are the zone's offsets east to try for it.
// When no instant with that flag has this local time, the offset of the
// nearest instant within a year that has the flag is used, so that a
// summer time asked for in winter lands an hour off, as in other C
// libraries. A local time skipped by a change maps to an instant on the
// far side of the change.
template <class Lookup>
int64_t zone_local_to_instant(int64_t local, int daylight, Lookup at, const int32_t *offsets,
                              size_t count);
// The offsets of a TZif zone's types and footer rule (at most 258).
size_t tzif_offsets(const tzif_zone &zone, int32_t *offsets);
constexpr size_t tzif_max_offsets = 258;

// ---- the process's zone ---------------------------------------------------
// time/local_zone.cpp in the image; a host build's stand-in
// (host/host_support.cpp) follows a POSIX rule in TZ only.
// The local zone as TZ names it now, loaded when TZ changed since the
// last call; also sets tzname, timezone and daylight.
void local_zone_update();
zone_local local_zone_at(int64_t t);
int64_t local_zone_instant(int64_t local, int daylight);

template <class Lookup>
int64_t zone_local_to_instant(int64_t local, int daylight, Lookup at, const int32_t *offsets,
                              size_t count) {
    auto shift = [&at](int64_t t) {
        zone_local z = at(t);
        return z.offset_east - z.leap_seconds;
    };
    // The offset at an instant near the answer names the answer; two
    // rounds settle on it unless the local time falls in a gap or fold.
    int64_t t = local - shift(local);
    for (int round = 0; round < 3; ++round) {
        int64_t next = local - shift(t);
        if (next == t) break;
        t = next;
    }
    // The answer when it has this local time (and the flag asked for);
    // else, in a fold or after a table the rounds could not settle in,
    // an instant with this local time (and flag) by one of the zone's
    // offsets, the nearest to t if there are several.
    auto fits = [&](int64_t u) {
        zone_local z = at(u);
        return u + z.offset_east - z.leap_seconds == local &&
               (daylight < 0 || z.daylight == (daylight > 0));
    };
    if (fits(t)) return t;
    int32_t leap = at(t).leap_seconds;
    int64_t best = t;
    bool found = false;
    for (size_t i = 0; i < count * 3; ++i) {
        // Leap seconds lie 28 days apart: the answer has at most one more
        // or one less than t.
        int32_t near_leap = leap + static_cast<int32_t>(i % 3) - 1;
        int64_t u = local - (offsets[i / 3] - near_leap);
        if (!fits(u)) continue;
        if (!found || (u > t ? u - t : t - u) < (best > t ? best - t : t - best)) best = u;
        found = true;
    }
    if (found || daylight < 0) return best;
    constexpr int64_t week = 7 * 86400;
    for (int64_t step = week; step <= 53 * week; step += week) {
        const int64_t probes[2] = {t - step, t + step};
        for (int64_t probe : probes) {
            zone_local other = at(probe);
            if (other.daylight == (daylight > 0)) return local - (other.offset_east - leap);
        }
    }
    return t;
}

}  // namespace keel
