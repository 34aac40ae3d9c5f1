/* Zoneinfo files made here, read through TZ: the table, the time types
   before and after it, the footer rule, leap seconds, tzset's tzname,
   timezone and daylight; and what must fall back to UTC without a crash
   or a hang: every truncation of a file, broken fields, a device, a FIFO,
   a directory, a file past the size bound, a relative name leading out of
   /usr/share/zoneinfo with "..", a name too long. */
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "check.h"

static unsigned char file[4096];
static size_t length;

static void put(const void *bytes, size_t n) {
    memcpy(file + length, bytes, n);
    length += n;
}

static void put32(long long v) {
    unsigned char b[4] = {(unsigned char)(v >> 24), (unsigned char)(v >> 16),
                          (unsigned char)(v >> 8), (unsigned char)v};
    put(b, 4);
}

static void put_time(long long v, int size) {
    if (size == 8) put32(v >> 32);
    put32(v);
}

/* The zone every good file describes: LMT (+00:10) before 0, then AAA
   (+1), BBB (+2, daylight saving) from 1000000, AAA again from 2000000,
   with a leap second from 1500000 when asked for. */
static const long long times[] = {0, 1000000, 2000000};
static const unsigned char indices[] = {1, 2, 1};
static const struct {
    long offset;
    unsigned char daylight, name;
} types[] = {{600, 0, 0}, {3600, 0, 4}, {7200, 1, 8}};
static const char names[] = "LMT\0AAA\0BBB";

static void put_block(int version, int time_size, int leap) {
    unsigned char header[20] = {'T', 'Z', 'i', 'f', 0};
    header[4] = version == 1 ? 0 : (unsigned char)('0' + version);
    put(header, 20);
    put32(3), put32(3), put32(leap), put32(3), put32(3), put32(sizeof names);
    for (int i = 0; i < 3; i++) put_time(times[i], time_size);
    put(indices, 3);
    for (int i = 0; i < 3; i++) {
        put32(types[i].offset);
        put(&types[i].daylight, 1);
        put(&types[i].name, 1);
    }
    put(names, sizeof names);
    if (leap) put_time(1500000, time_size), put32(1);
    put("\0\0\0\0\0\0", 6); /* standard/wall and UT/local flags */
}

/* version 1: the 32-bit block alone; 2 (or 4 with a leap second): both
   blocks and the footer. */
static void make(int version, const char *footer) {
    length = 0;
    put_block(version, 4, version == 4);
    if (version == 1) return;
    put_block(version, 8, version == 4);
    put("\n", 1);
    put(footer, strlen(footer));
    put("\n", 1);
}

static char dir[] = "/tmp/keel-zones-XXXXXX";
static char path[256], tz[300];

static void write_file(const char *name, const unsigned char *bytes, size_t n) {
    snprintf(path, sizeof path, "%s/%s", dir, name);
    int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    CHECK(fd >= 0);
    CHECK_INT(write(fd, bytes, n), (long)n);
    close(fd);
}

static void use(const char *name) {
    snprintf(tz, sizeof tz, ":%s/%s", dir, name);
    setenv("TZ", tz, 1);
}

/* The file make() made, written under name and named by TZ. */
static void write_and_use(const char *name) {
    write_file(name, file, length);
    use(name);
}

/* Local offset, flag and name at t, as "offset flag name". */
static const char *at(time_t t) {
    static char text[64];
    struct tm tm;
    if (localtime_r(&t, &tm) == NULL) return "failed";
    snprintf(text, sizeof text, "%ld %d %s", tm.tm_gmtoff, tm.tm_isdst, tm.tm_zone);
    return text;
}

/* What tzset publishes for the zone TZ names now. */
static void check_published(const char *standard, const char *summer, long west, int has_daylight) {
    tzset();
    CHECK_STR(tzname[0], standard);
    CHECK_STR(tzname[1], summer);
    CHECK_INT(timezone, west);
    CHECK_INT(daylight, has_daylight);
}


int main(void) {
    CHECK(mkdtemp(dir) != NULL);
    const time_t summer = 1719792000, winter = 1705276800; /* 2024-07-01, 2024-01-15 */

    check_case("version 2: table, then the footer rule");
    make(2, "AAA-1BBB,M3.5.0,M10.5.0/3");
    write_and_use("v2");
    CHECK_STR(at(-1), "600 0 LMT");
    CHECK_STR(at(0), "3600 0 AAA");
    CHECK_STR(at(999999), "3600 0 AAA");
    CHECK_STR(at(1000000), "7200 1 BBB");
    CHECK_STR(at(2000000), "3600 0 AAA");
    CHECK_STR(at(summer), "7200 1 BBB");
    CHECK_STR(at(winter), "3600 0 AAA");
    check_published("AAA", "BBB", -3600, 1);
    struct tm tm;
    time_t t = summer;
    localtime_r(&t, &tm);
    CHECK_INT(tm.tm_hour, 2);
    tm.tm_isdst = -1;
    CHECK_INT(mktime(&tm), summer);
    /* The zone's name outlives the zone. */
    const char *kept = tm.tm_zone;

    check_case("version 1: the last type after the table");
    make(1, "");
    write_and_use("v1");
    CHECK_STR(at(-1), "600 0 LMT");
    CHECK_STR(at(1500000), "7200 1 BBB");
    CHECK_STR(at(summer), "3600 0 AAA");
    check_published("AAA", "BBB", -3600, 1);
    CHECK_STR(kept, "BBB");

    check_case("a footer without daylight saving");
    make(2, "<+0545>-5:45");
    write_and_use("fixed");
    CHECK_STR(at(summer), "20700 0 +0545");
    check_published("+0545", "+0545", -20700, 0);

    check_case("version 4 with a leap second");
    make(4, "AAA-1");
    write_and_use("leap");
    t = 1500000;
    localtime_r(&t, &tm);
    CHECK_INT(tm.tm_sec, 60); /* the inserted second */
    t = 1499999;
    struct tm before;
    localtime_r(&t, &before);
    CHECK_INT(before.tm_sec, 59);
    CHECK_INT(before.tm_min, tm.tm_min);
    t = 1500001;
    struct tm later;
    localtime_r(&t, &later);
    CHECK_INT(later.tm_sec, 0);
    CHECK_INT(mktime(&later), 1500001);

    check_case("the absolute path without a colon");
    snprintf(tz, sizeof tz, "%s/v2", dir);
    setenv("TZ", tz, 1);
    CHECK_STR(at(0), "3600 0 AAA");

    check_case("every truncation of a good file is UTC");
    make(2, "AAA-1BBB,M3.5.0,M10.5.0/3");
    unsigned char whole[sizeof file];
    size_t whole_length = length;
    memcpy(whole, file, length);
    int truncations_utc = 0;
    for (size_t n = 0; n < whole_length; n++) {
        write_file("cut", whole, n);
        use("cut");
        truncations_utc += strcmp(at(summer), "0 0 UTC") == 0;
    }
    CHECK_INT(truncations_utc, (long)whole_length);

    static const struct {
        const char *what;
        size_t offset;
        unsigned char value;
    } breaks[] = {
        {"bad magic", 0, 'X'},
        {"unknown version", 4, '9'},
        {"type index out of range (64-bit block)", 0, 0},
        {"name index past the names", 1, 0},
        {"offset of about three years", 2, 0},
        {"footer not a rule", 3, 0},
    };
    for (unsigned i = 0; i < sizeof breaks / sizeof breaks[0]; i++) {
        check_case(breaks[i].what);
        memcpy(file, whole, whole_length);
        /* Places in the 64-bit block: header 44 + 3*4+3 + 3*6 + 12 + 6. */
        size_t v1 = 44 + 15 + 18 + sizeof names + 6, block = v1 + 44;
        switch (i) {
        case 2: file[block + 24 + 1] = 7; break;
        case 3: file[block + 27 + 6 + 5] = 40; break;
        case 4: file[block + 27 + 6] = 0x05, file[block + 27 + 7] = 0x7e; break;
        case 5: file[whole_length - 3] = '!'; break;
        default: file[breaks[i].offset] = breaks[i].value;
        }
        write_file("broken", file, whole_length);
        use("broken");
        CHECK_STR(at(summer), "0 0 UTC");
        check_published("UTC", "UTC", 0, 0);
    }

    check_case("past the size bound");
    static unsigned char big[70000];
    memcpy(big, whole, whole_length);
    write_file("big", big, sizeof big);
    use("big");
    CHECK_STR(at(summer), "0 0 UTC");
    write_file("big-enough", big, 60000); /* the same bytes within the bound are read */
    use("big-enough");
    CHECK_STR(at(summer), "7200 1 BBB");

    check_case("a device, a FIFO, a directory, nothing");
    setenv("TZ", ":/dev/zero", 1);
    CHECK_STR(at(summer), "0 0 UTC");
    snprintf(path, sizeof path, "%s/fifo", dir);
    CHECK_INT(mknod(path, S_IFIFO | 0600, 0), 0);
    use("fifo"); /* would block if opened for a read that waits for a writer */
    CHECK_STR(at(summer), "0 0 UTC");
    setenv("TZ", ":/tmp", 1);
    CHECK_STR(at(summer), "0 0 UTC");
    errno = 1234;
    setenv("TZ", ":No_Such/Zone", 1);
    CHECK_STR(at(summer), "0 0 UTC");
    CHECK_INT(errno, 1234);

    check_case("\"..\" never leads out of /usr/share/zoneinfo");
    /* The same file through the zoneinfo folder: refused, though the path
       exists wherever /usr/share/zoneinfo does. */
    snprintf(tz, sizeof tz, "../../..%s/v2", dir);
    setenv("TZ", tz, 1);
    CHECK_STR(at(0), "0 0 UTC");
    snprintf(tz, sizeof tz, ":Europe/../../../..%s/v2", dir);
    setenv("TZ", tz, 1);
    CHECK_STR(at(0), "0 0 UTC");
    char long_name[400];
    memset(long_name, 'a', sizeof long_name - 1);
    long_name[sizeof long_name - 1] = 0;
    setenv("TZ", long_name, 1);
    CHECK_STR(at(0), "0 0 UTC");

    const char *const made[] = {"v2",     "v1",  "fixed",      "leap", "cut",
                                "broken", "big", "big-enough", "fifo"};
    for (unsigned i = 0; i < sizeof made / sizeof made[0]; i++) {
        snprintf(path, sizeof path, "%s/%s", dir, made[i]);
        unlink(path);
    }
    rmdir(dir);
    return check_done();
}
