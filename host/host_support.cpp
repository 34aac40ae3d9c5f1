// What the portable code needs from the rest of the image, for a host
// build: the heap, the environment, the local zone and raise.
#include <stdlib.h>
#include <sys/types.h>

#include "time/zone.h"

namespace keel {
void *malloc(size_t n) { return ::malloc(n); }
void free(void *p) { ::free(p); }
char *getenv(const char *name) { return ::getenv(name); }
}  // namespace keel

// A zero divisor raises SIGFPE; the host check counts the raises instead
// of signalling.
int host_divide_by_zero_count;
namespace keel {
int raise(int) {
    ++host_divide_by_zero_count;
    return 0;
}
}  // namespace keel

// The local zone of the calendar functions: a POSIX rule in TZ, else UTC
// (the host build reads no zoneinfo files).
namespace keel {
namespace {
zone_rule host_rule;
bool host_rule_valid;
}  // namespace

void local_zone_update() {
    const char *tz = ::getenv("TZ");
    host_rule_valid = tz != nullptr && zone_rule_parse(tz, &host_rule);
}

zone_local local_zone_at(int64_t t) {
    local_zone_update();
    if (!host_rule_valid) return {0, false, "UTC", 0, false};
    return zone_rule_at(host_rule, t);
}

int64_t local_zone_instant(int64_t local, int daylight) {
    local_zone_update();
    if (!host_rule_valid) return local;
    const int32_t offsets[2] = {-host_rule.standard_west, -host_rule.daylight_west};
    return zone_local_to_instant(
        local, daylight, [](int64_t t) { return zone_rule_at(host_rule, t); }, offsets, 2);
}
}  // namespace keel

// The rounding functions read and keep the flags through keel's <fenv.h>;
// on the host, the host's.
#include <fenv.h>
namespace keel {
int fetestexcept(int excepts) { return ::fetestexcept(excepts); }
int feclearexcept(int excepts) { return ::feclearexcept(excepts); }
}  // namespace keel
