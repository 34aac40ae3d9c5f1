// keel's zone code (time/zoneinfo.cpp, time/zone_rule.cpp) against the
// host glibc's localtime on the same TZif files: Debian's tzdata as
// scripts/fetch-tzdata.sh unpacks it, the folder given as the argument.
//
// Every zone of the tree (every TZif file) must parse, and keel's local
// wall-clock time, daylight flag and zone name must equal glibc's at every
// transition of the file and a second before it, on a grid from 1900 to
// 2100, and for a list of zones with odd offsets and histories also hour
// by hour through years that only the footer rule covers. The way back
// (local time to instant, as mktime does it) must give an instant whose
// local time and flag are the ones asked for. Prints "N passed, N failed".
#include <dirent.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>

#include <string>
#include <vector>

#include "time/civil_days.h"
#include "time/zone.h"

namespace {

unsigned long passed, failed;

void check(bool ok, const std::string &zone, int64_t t, const char *what) {
    if (ok) {
        ++passed;
        return;
    }
    if (++failed <= 30) printf("FAIL: %s at %lld: %s\n", zone.c_str(), (long long)t, what);
}

std::vector<uint8_t> read_file(const std::string &path) {
    std::vector<uint8_t> bytes;
    FILE *f = fopen(path.c_str(), "rb");
    if (f == nullptr) return bytes;
    uint8_t chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    fclose(f);
    return bytes;
}

bool is_tzif(const std::string &path) {
    std::vector<uint8_t> b = read_file(path);
    return b.size() >= 4 && memcmp(b.data(), "TZif", 4) == 0;
}

void list_files(const std::string &root, const std::string &relative,
                std::vector<std::string> *out) {
    DIR *d = opendir((root + "/" + relative).c_str());
    if (d == nullptr) return;
    while (struct dirent *e = readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        std::string rel = relative.empty() ? name : relative + "/" + name;
        struct stat st;
        if (stat((root + "/" + rel).c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode))
            list_files(root, rel, out);
        else if (S_ISREG(st.st_mode) && is_tzif(root + "/" + rel))
            out->push_back(rel);
    }
    closedir(d);
}

constexpr int64_t year_1900 = -2208988800LL, year_2101 = 4133980800LL;

int64_t instant_of_year(int year) { return keel::civil::days_from_date(year, 1, 1) * 86400; }

// One zone compared with glibc's localtime_r under the same file.
struct checker {
    std::string name;
    keel::tzif_zone zone;

    int64_t wall(int64_t t) const {
        keel::zone_local local = keel::tzif_at(zone, t);
        return t - local.leap_seconds + local.offset_east;
    }

    void at(int64_t t) {
        time_t host_t = t;
        struct tm tm;
        if (localtime_r(&host_t, &tm) == nullptr) return;
        keel::zone_local local = keel::tzif_at(zone, t);
        // Counted here: glibc's timegm counts the leap seconds of a right/ zone.
        int64_t host_wall =
            keel::civil::days_from_date(tm.tm_year + 1900, static_cast<unsigned>(tm.tm_mon) + 1,
                                         static_cast<unsigned>(tm.tm_mday)) * 86400 +
            tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
        // A leap second shows as :60, which the count above takes as the
        // next minute's :00.
        check(wall(t) + local.inserted_second == host_wall, name, t,
              "wall-clock time differs from glibc's");
        check(local.daylight == (tm.tm_isdst > 0), name, t, "daylight flag differs from glibc's");
        check(strcmp(local.name, tm.tm_zone) == 0, name, t, "zone name differs from glibc's");
        check(local.offset_east >= -(24 * 3600 + 3599) &&
                  local.offset_east <= keel::zone_offset_limit,
              name, t, "offset out of bounds");
        // Back from the local time with the flag glibc gave: an instant
        // with that local time and flag (the same one unless the local time
        // happens twice with the same flag).
        int32_t offsets[keel::tzif_max_offsets];
        size_t count = keel::tzif_offsets(zone, offsets);
        int64_t back = keel::zone_local_to_instant(
            wall(t), tm.tm_isdst > 0, [this](int64_t u) { return keel::tzif_at(zone, u); },
            offsets, count);
        check(wall(back) == wall(t) && keel::tzif_at(zone, back).daylight == (tm.tm_isdst > 0),
              name, t, "local time to instant does not come back");
    }
};

// Entry i of an array of big-endian instants (transitions or leap records).
int64_t transition_in(const keel::tzif_zone &z, const uint8_t *base, size_t size, uint32_t i) {
    const uint8_t *p = base + size_t(i) * size;
    int64_t v = 0;
    for (unsigned k = 0; k < z.time_size; ++k) v = v << 8 | p[k];
    if (z.time_size == 4) v = int32_t(uint32_t(v));
    return v;
}

bool check_zone(const std::string &root, const std::string &name, bool closely) {
    std::vector<uint8_t> bytes = read_file(root + "/" + name);
    checker c{name, {}};
    bool parsed = keel::tzif_parse(bytes.data(), bytes.size(), &c.zone);
    check(parsed, name, 0, "file does not parse");
    if (!parsed) return false;
    std::string tz = ":" + root + "/" + name;
    setenv("TZ", tz.c_str(), 1);
    tzset();
    for (uint32_t i = 0; i < c.zone.time_count; ++i) {
        int64_t t = transition_in(c.zone, c.zone.times, c.zone.time_size, i);
        if (t < year_1900 || t >= year_2101) continue;
        c.at(t - 1);
        c.at(t);
    }
    for (uint32_t i = 0; i < c.zone.leap_count; ++i) {
        int64_t t = transition_in(c.zone, c.zone.leaps, c.zone.time_size + 4u, i);
        for (int64_t near = t - 1; near <= t + 1; ++near) c.at(near);
    }
    // A grid with a step that wanders through the hours of the day.
    int64_t step = closely ? 86400 * 3 + 3607 : 86400 * 41 + 3607;
    for (int64_t t = year_1900; t < year_2101; t += step) c.at(t);
    if (closely) {
        // Hour by hour where only the footer rule speaks, and on through
        // the end of 32-bit time.
        for (int year : {2037, 2038, 2039, 2067, 2099, 2100}) {
            for (int64_t t = instant_of_year(year); t < instant_of_year(year + 1); t += 3600)
                c.at(t);
        }
    }
    return true;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: zoneinfo_check ZONEINFO_DIR\n");
        return 2;
    }
    // glibc takes a relative TZ file name under its own zoneinfo folder.
    char *absolute = realpath(argv[1], nullptr);
    if (absolute == nullptr) {
        perror(argv[1]);
        return 2;
    }
    std::string root = absolute;
    free(absolute);
    std::vector<std::string> zones;
    list_files(root, "", &zones);
    check(zones.size() > 300, "the tree", 0, "fewer than 300 zoneinfo files");
    // Odd offsets, half-hour daylight saving, negative daylight saving,
    // changes of the standard offset, daylight saving by Ramadan, leap
    // seconds, rules with changes at negative or late hours.
    static const char *const close_zones[] = {
        "Asia/Kathmandu",   "Australia/Lord_Howe", "Pacific/Chatham",   "Europe/Amsterdam",
        "America/St_Johns", "Africa/Casablanca",   "Europe/Dublin",     "America/New_York",
        "Europe/Berlin",    "Europe/London",       "Europe/Moscow",     "Asia/Kolkata",
        "Asia/Tokyo",       "Australia/Sydney",    "Australia/Adelaide", "Pacific/Apia",
        "Pacific/Kiritimati", "America/Sao_Paulo", "America/Santiago",  "America/Nuuk",
        "Asia/Tehran",      "Asia/Gaza",           "Africa/Cairo",      "Antarctica/Troll",
        "America/Caracas",  "Asia/Pyongyang",      "Pacific/Auckland",  "America/Los_Angeles",
        "Europe/Lisbon",    "Africa/Monrovia",     "America/Havana",    "Asia/Jerusalem",
        "America/Adak",     "Pacific/Tongatapu",   "Europe/Kyiv",       "EST5EDT",
        "UTC",              "right/Europe/Paris",
    };
    for (const char *zone : close_zones) check_zone(root, zone, true);
    for (const std::string &zone : zones) check_zone(root, zone, false);
    printf("%lu passed, %lu failed (%zu zones)\n", passed, failed, zones.size());
    return failed == 0 ? 0 : 1;
}
