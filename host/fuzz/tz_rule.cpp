// The POSIX TZ rule parser on generated rules and raw bytes. Properties
// of an accepted rule: names of 3 to 15 characters, the standard offset
// within +-24:59:59, the daylight one within -24:59:59 .. +25:59:59 east,
// change fields in their ranges; at any instant the rule
// gives its standard or its daylight type (never daylight without a
// daylight name); and the way back from an instant's local time and flag
// (mktime's search) finds an instant with that local time and flag.
#include <stdint.h>
#include <string.h>

#include "fuzz_input.h"
#include "time/zone.h"

namespace {
const char *const pieces[] = {"CET", "CEST", "EST", "<+0530>", "<-03>", "-1", "+5", "5", "-5:30",
                              "12:45", ":00", ":59", "24", "25", ",", "M3.5.0", "M10.5.0",
                              "M2.5.6", "M12.1.0", "J60", "J365", "J1", "0", "59", "365", "/2",
                              "/3", "/-1", "/25", "/167", "/-167", "/0", "/1:30", "<", ">", ".",
                              "M", "J", "GMT0", "IST-1GMT0,M10.5.0,M3.5.0/1"};

bool change_ok(const keel::zone_change &c) {
    constexpr int32_t limit = 167 * 3600 + 59 * 60 + 59;
    if (c.time < -limit || c.time > limit) return false;
    if (c.kind == 'J') return c.day >= 1 && c.day <= 365;
    if (c.kind == 'D') return c.day >= 0 && c.day <= 365;
    return c.kind == 'M' && c.month >= 1 && c.month <= 12 && c.week >= 1 && c.week <= 5 &&
           c.day >= 0 && c.day <= 6;
}

bool name_ok(const char *name) {
    size_t n = strnlen(name, 16);
    return n >= 3 && n <= 15;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz_input in(data, size);
    char text[96];
    if (in.byte() < 64) {
        size_t n = 0;
        while (n + 1 < sizeof text && !in.empty()) {
            char c = static_cast<char>(in.byte());
            if (c == 0) break;
            text[n++] = c;
        }
        text[n] = 0;
    } else {
        in.text(text, sizeof text, pieces);
    }
    keel::zone_rule rule;
    if (!keel::zone_rule_parse(text, &rule)) return 0;
    constexpr int32_t offset_limit = 24 * 3600 + 59 * 60 + 59;
    FUZZ_CHECK("tz_rule", name_ok(rule.standard_name));
    FUZZ_CHECK("tz_rule",
               rule.standard_west >= -offset_limit && rule.standard_west <= offset_limit);
    if (rule.has_daylight) {
        FUZZ_CHECK("tz_rule", name_ok(rule.daylight_name));
        // One hour ahead of standard time by default: up to 25:59:59 east.
        FUZZ_CHECK("tz_rule", -rule.daylight_west >= -offset_limit &&
                                  -rule.daylight_west <= keel::zone_offset_limit);
        FUZZ_CHECK("tz_rule", change_ok(rule.start) && change_ok(rule.end));
    }
    auto at = [&rule](int64_t t) { return keel::zone_rule_at(rule, t); };
    for (int i = 0; i < 8; ++i) {
        // Instants within about 35,000 years of 1970.
        int64_t t = static_cast<int64_t>(in.wide() % (int64_t(1) << 41)) - (int64_t(1) << 40);
        keel::zone_local local = at(t);
        if (local.daylight) {
            FUZZ_CHECK("tz_rule", rule.has_daylight);
            FUZZ_CHECK("tz_rule", local.offset_east == -rule.daylight_west);
            FUZZ_CHECK("tz_rule", strcmp(local.name, rule.daylight_name) == 0);
        } else {
            FUZZ_CHECK("tz_rule", local.offset_east == -rule.standard_west);
            FUZZ_CHECK("tz_rule", strcmp(local.name, rule.standard_name) == 0);
        }
        int64_t wall = t + local.offset_east;
        const int32_t offsets[2] = {-rule.standard_west, -rule.daylight_west};
        int64_t back = keel::zone_local_to_instant(wall, local.daylight, at, offsets, 2);
        keel::zone_local found = at(back);
        FUZZ_CHECK("tz_rule", back + found.offset_east == wall);
        FUZZ_CHECK("tz_rule", found.daylight == local.daylight);
    }
    return 0;
}
