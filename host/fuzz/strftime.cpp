// strftime on any struct tm and any mix of conversions, flags, widths and
// modifiers. Properties: the result fits the buffer, is terminated and as
// long as reported, nothing is written past the size given; a smaller
// buffer gives 0 or the same text; and for a struct tm whose fields are in
// range (years 0-9999) and a format of conversions the host's strftime
// knows the same way, the text is the host's (glibc, C locale, UTC).
// glibc departs from POSIX for flags and widths (it pads %-5Y, prints
// %C of 988 as "9" and %F unpadded) and for years before 1000, so the
// comparison takes plain conversions and years 1000-9999; flags and
// widths are held to the first properties and to the target's tests.
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "format/calendar.h"
#include "fuzz_input.h"

namespace {
constexpr char conversions[] = "aAbBcCdDeFgGhHIjklmMnpPrRsStTuUVwWxXyYzZ%";

// One conversion: %, an optional flag and width, maybe E or O, and a
// conversion character (now and then one that is none). `comparable`
// turns false for what the host reads differently: flags and widths, E
// and O (which glibc accepts only before some), unknown conversions.
size_t conversion(fuzz_input &in, char *out, bool &comparable) {
    size_t n = 0;
    out[n++] = '%';
    unsigned flag = in.below(8);
    if (flag < 4) out[n++] = "0+-_"[flag];
    if (flag < 4) comparable = false;
    if (in.below(3) == 0) {
        comparable = false;
        unsigned width = in.below(in.below(8) == 0 ? 1000 : 13);
        if (width >= 100) out[n++] = static_cast<char>('0' + width / 100);
        if (width >= 10) out[n++] = static_cast<char>('0' + width / 10 % 10);
        out[n++] = static_cast<char>('0' + width % 10);
    }
    if (in.below(10) == 0) {
        out[n++] = in.below(2) ? 'E' : 'O';
        comparable = false;
    }
    if (in.below(20) == 0) {
        out[n++] = static_cast<char>(in.byte() | 1);
        comparable = false;
    } else {
        out[n++] = conversions[in.below(sizeof conversions - 1)];
    }
    return n;
}

int hostile(fuzz_input &in) {
    static const int edges[] = {INT_MIN, INT_MIN + 1, -1, 0, 1, 7, 12, 59, 60, 365, 366, 9999, INT_MAX - 1900, INT_MAX};
    return in.below(2) ? in.pick(edges) : static_cast<int>(in.word());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz_input in(data, size);
    static bool zone_set = false;
    if (!zone_set) {
        setenv("TZ", "UTC0", 1);
        tzset();
        zone_set = true;
    }
    bool in_range = in.below(2) == 0;
    struct tm tm;
    memset(&tm, 0, sizeof tm);
    if (in_range) {
        tm.tm_sec = static_cast<int>(in.below(61));
        tm.tm_min = static_cast<int>(in.below(60));
        tm.tm_hour = static_cast<int>(in.below(24));
        tm.tm_mday = static_cast<int>(in.below(31)) + 1;
        tm.tm_mon = static_cast<int>(in.below(12));
        tm.tm_year = static_cast<int>(in.below(9000)) + 1000 - 1900;
        tm.tm_wday = static_cast<int>(in.below(7));
        tm.tm_yday = static_cast<int>(in.below(366));
        tm.tm_isdst = 0;
        tm.tm_gmtoff = static_cast<long>(in.below(2 * 86400)) - 86400;
    } else {
        int *fields[] = {&tm.tm_sec, &tm.tm_min, &tm.tm_hour, &tm.tm_mday, &tm.tm_mon,
                         &tm.tm_year, &tm.tm_wday, &tm.tm_yday, &tm.tm_isdst};
        for (int *field : fields) *field = hostile(in);
        tm.tm_gmtoff = in.below(4) == 0 ? LONG_MIN : static_cast<long>(in.wide());
    }
    // A null tm_zone: keel prints nothing for %Z, glibc the zone of TZ.
    tm.tm_zone = in.below(4) == 0 ? nullptr : "UTC";

    char format[256];
    size_t length = 0;
    bool comparable = true;
    unsigned pieces = in.below(8) + 1;
    for (unsigned i = 0; i < pieces && length + 16 < sizeof format; ++i) {
        if (in.below(4) == 0) format[length++] = static_cast<char>(in.byte() | 1);
        else length += conversion(in, format + length, comparable);
    }
    format[length] = 0;
    // A trailing lone % is read differently by the host.
    if (length > 0 && format[length - 1] == '%') comparable = false;

    // The whole text, then every cut of it, in buffers of exactly the
    // size given (AddressSanitizer sees any write past them).
    constexpr size_t room = 8192;
    char *whole = new char[room];
    size_t n = keel::strftime(whole, room, format, &tm);
    FUZZ_CHECK("strftime", n < room);
    if (n > 0) FUZZ_CHECK("strftime", strlen(whole) == n);
    size_t cut = in.below(static_cast<unsigned>(n) + 2);
    char *small = new char[cut + 1];
    small[cut] = 'x';
    size_t m = keel::strftime(small, cut, format, &tm);
    FUZZ_CHECK("strftime", small[cut] == 'x');
    if (n > 0) {
        FUZZ_CHECK("strftime", m == (cut > n ? n : 0));
        if (m > 0) FUZZ_CHECK("strftime", memcmp(small, whole, n + 1) == 0);
    }

    // %s reads the time through mktime, which normalises the record the
    // same way in both; %Z reads tm_zone, which glibc prints as it is.
    if (in_range && comparable && tm.tm_zone != nullptr && n > 0) {
        char *host = new char[room];
        size_t h = ::strftime(host, room, format, &tm);
        FUZZ_CHECK("strftime", h == n && memcmp(host, whole, n) == 0);
        delete[] host;
    }
    delete[] small;
    delete[] whole;
    return 0;
}
