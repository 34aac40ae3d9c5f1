// The process's local zone: what TZ names, read when TZ is first looked
// at and again whenever its value changes (never at start-up).
//
//   TZ unset, or ":"       /etc/localtime (a TZif file or a link to one)
//   TZ empty               UTC
//   TZ a valid POSIX rule  that rule
//   ":/path" or "/path"    that file
//   ":Area/City", "Area/City"  /usr/share/zoneinfo/Area/City
//
// A relative name with a ".." component, or longer than 255 bytes, is
// refused (UTC), so that TZ never leads out of the zoneinfo directory. A
// file is read only when it is a regular file (a FIFO or a device named
// by TZ is never read: it is opened without blocking and checked with
// fstat) of at most max_file_size bytes, read whole into one heap block.
// Any file that cannot be read or is malformed means UTC.
//
// Zone names handed out in tm_zone and tzname are kept for the life of
// the process (one heap copy per distinct name), so a struct tm stays
// valid after TZ changes, as with other C libraries.
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "memory/heap.h"
#include "process/environment.h"
#include "string/string_routines.h"
#include "time/zone.h"

namespace keel {

constinit char *tzname[2] = {const_cast<char *>("UTC"), const_cast<char *>("UTC")};
constinit long timezone = 0;
constinit int daylight = 0;

namespace {
// tzdata's largest files are under 5 KiB.
constexpr size_t max_file_size = 64 * 1024;
constexpr size_t max_name_length = 255;
constexpr char zoneinfo_directory[] = "/usr/share/zoneinfo/";

enum class zone_kind : unsigned char { utc, rule, file };

struct local_zone {
    bool known;        // loaded at least once
    bool tz_was_set;   // the TZ value below was set then
    char *tz;          // heap copy of the TZ value it was loaded for
    zone_kind kind;
    zone_rule rule;
    tzif_zone file;
    uint8_t *bytes;    // the file's contents, which file points into
};
constinit local_zone zone = {};

struct kept_name {
    kept_name *next;
    char text[1];
};
constinit kept_name *kept_names = nullptr;

// A copy of name that lives as long as the process.
const char *keep_name(const char *name) {
    for (kept_name *k = kept_names; k != nullptr; k = k->next)
        if (keel::strcmp(k->text, name) == 0) return k->text;
    size_t length = keel::strlen(name);
    auto *k = static_cast<kept_name *>(keel::malloc(sizeof(kept_name) + length));
    if (k == nullptr) return "UTC";
    keel::memcpy(k->text, name, length + 1);
    k->next = kept_names;
    kept_names = k;
    return k->text;
}

bool has_parent_step(const char *name) {
    for (const char *p = name; *p != 0;) {
        const char *end = p;
        while (*end != 0 && *end != '/') ++end;
        if (end - p == 2 && p[0] == '.' && p[1] == '.') return true;
        p = *end == '/' ? end + 1 : end;
    }
    return false;
}

// The whole regular file at path in a new heap block, or null.
uint8_t *read_zone_file(const char *path, size_t *size) {
    int saved_errno = errno;
    int fd = kernel::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_LARGEFILE, 0);
    uint8_t *bytes = nullptr;
    if (fd >= 0) {
        struct stat st;
        if (kernel::fstat64(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
            st.st_size <= static_cast<off_t>(max_file_size)) {
            size_t want = static_cast<size_t>(st.st_size), got = 0;
            bytes = static_cast<uint8_t *>(keel::malloc(want));
            while (bytes != nullptr && got < want) {
                ssize_t n = kernel::read(fd, bytes + got, want - got);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                got += static_cast<size_t>(n);
            }
            if (got != want) {
                keel::free(bytes);
                bytes = nullptr;
            }
            *size = want;
        }
        kernel::close(fd);
    }
    errno = saved_errno;  // a missing zone is not the caller's failure
    return bytes;
}

// Loads the file a TZ value (without its ':') names; false means UTC.
bool load_file(const char *name) {
    char path[sizeof zoneinfo_directory + max_name_length];
    if (*name == '/') {
        if (keel::strlen(name) >= sizeof path) return false;
        keel::strcpy(path, name);
    } else {
        if (keel::strlen(name) > max_name_length || has_parent_step(name)) return false;
        keel::strcpy(path, zoneinfo_directory);
        keel::strcpy(path + sizeof zoneinfo_directory - 1, name);
    }
    size_t size = 0;
    uint8_t *bytes = read_zone_file(path, &size);
    if (bytes == nullptr) return false;
    if (!tzif_parse(bytes, size, &zone.file)) {
        keel::free(bytes);
        return false;
    }
    zone.bytes = bytes;
    return true;
}

void load(const char *tz) {
    keel::free(zone.bytes);
    zone.bytes = nullptr;
    zone.kind = zone_kind::utc;
    if (tz == nullptr || (tz[0] == ':' && tz[1] == 0)) {
        if (load_file("/etc/localtime")) zone.kind = zone_kind::file;
    } else if (*tz == ':') {
        if (load_file(tz + 1)) zone.kind = zone_kind::file;
    } else if (*tz != 0) {
        if (zone_rule_parse(tz, &zone.rule))
            zone.kind = zone_kind::rule;
        else if (load_file(tz))
            zone.kind = zone_kind::file;
    }
}

// The standard and daylight types that tzname, timezone and daylight
// describe: the rule's, or a file's latest ones.
void publish() {
    zone_local standard = {0, false, "UTC", 0, false}, summer = standard;
    bool has_daylight = false;
    const zone_rule *rule = zone.kind == zone_kind::rule ? &zone.rule
                            : zone.kind == zone_kind::file && zone.file.has_rule ? &zone.file.rule
                                                                                  : nullptr;
    if (rule != nullptr) {
        standard = {-rule->standard_west, false, rule->standard_name, 0, false};
        summer = {-rule->daylight_west, true, rule->daylight_name, 0, false};
        has_daylight = rule->has_daylight;
    } else if (zone.kind == zone_kind::file) {
        const tzif_zone &f = zone.file;
        standard = tzif_at(f, INT64_MIN);  // the first type
        for (uint32_t i = 0; i < f.time_count; ++i) {
            zone_local local = tzif_type(f, f.type_indices[i]);
            (local.daylight ? summer : standard) = local;
            has_daylight |= local.daylight;
        }
    }
    if (!has_daylight) summer = standard;
    tzname[0] = const_cast<char *>(keep_name(standard.name));
    tzname[1] = const_cast<char *>(keep_name(summer.name));
    timezone = -standard.offset_east;
    daylight = has_daylight;
}
}  // namespace

void local_zone_update() {
    const char *tz = keel::getenv("TZ");
    if (zone.known && (tz != nullptr) == zone.tz_was_set &&
        (tz == nullptr || keel::strcmp(tz, zone.tz) == 0))
        return;
    keel::free(zone.tz);
    zone.tz = nullptr;
    if (tz != nullptr) {
        size_t length = keel::strlen(tz);
        zone.tz = static_cast<char *>(keel::malloc(length + 1));
        // Without memory for the copy the zone is loaded again next time.
        if (zone.tz != nullptr) keel::memcpy(zone.tz, tz, length + 1);
    }
    zone.known = tz == nullptr || zone.tz != nullptr;
    zone.tz_was_set = tz != nullptr;
    load(tz);
    publish();
}

zone_local local_zone_at(int64_t t) {
    local_zone_update();
    zone_local local = {0, false, "UTC", 0, false};
    if (zone.kind == zone_kind::rule) local = zone_rule_at(zone.rule, t);
    if (zone.kind == zone_kind::file) local = tzif_at(zone.file, t);
    local.name = keep_name(local.name);
    return local;
}

int64_t local_zone_instant(int64_t local, int daylight_wanted) {
    local_zone_update();
    if (zone.kind == zone_kind::utc) return local;
    int32_t offsets[tzif_max_offsets];
    size_t count = 2;
    if (zone.kind == zone_kind::rule) {
        offsets[0] = -zone.rule.standard_west;
        offsets[1] = -zone.rule.daylight_west;
    } else {
        count = tzif_offsets(zone.file, offsets);
    }
    return zone_local_to_instant(
        local, daylight_wanted,
        [](int64_t t) {
            return zone.kind == zone_kind::rule ? zone_rule_at(zone.rule, t)
                                                : tzif_at(zone.file, t);
        },
        offsets, count);
}

void tzset() { local_zone_update(); }

}  // namespace keel

KEEL_EXPORT(tzset)
KEEL_EXPORT(tzname)
KEEL_EXPORT(timezone)
KEEL_EXPORT(daylight)
