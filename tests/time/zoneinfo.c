/* Local time from zoneinfo files, printed for zoneinfo.sh to compare with
   the host glibc's. For the zone TZ names, prints one line per instant:
   "T YYYY-MM-DD HH:MM:SS +hhmm NAME", for a grid from 1900 to the end of
   2100 (every 9 days and an hour, wandering through the hours) and for
   every change of offset or name the grid passes, found to the second
   (the instant before and the instant of the change). Checks on the way
   that mktime takes each local time and daylight flag back to an instant
   with the same ones (the same instant unless that local time happens
   twice with the same flag). Exits 1 on a failed check. */
#include <stdio.h>
#include <string.h>
#include <time.h>

static int failures;

static void describe(time_t t, struct tm *tm) {
    if (localtime_r(&t, tm) == NULL) {
        printf("localtime failed at %lld\n", (long long)t);
        failures++;
    }
}

static void show(time_t t) {
    struct tm tm;
    char text[80];
    describe(t, &tm);
    strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %z %Z", &tm);
    printf("%lld %s\n", (long long)t, text);
    struct tm copy = tm;
    time_t back = mktime(&copy);
    if (back != t) {
        /* Fine when it is the other instant with this local time and flag
           (the offset changed back without a change of the flag). */
        struct tm again;
        describe(back, &again);
        char wall[40], other[40];
        strftime(wall, sizeof wall, "%Y-%m-%d %H:%M:%S", &tm);
        strftime(other, sizeof other, "%Y-%m-%d %H:%M:%S", &again);
        if (strcmp(other, wall) != 0 || again.tm_isdst != tm.tm_isdst) {
            fprintf(stderr, "mktime of %s (from %lld) gave %lld\n", text, (long long)t,
                    (long long)back);
            failures++;
        }
    }
}

static int same_type(time_t a, time_t b) {
    struct tm x, y;
    describe(a, &x);
    describe(b, &y);
    return x.tm_gmtoff == y.tm_gmtoff && x.tm_isdst == y.tm_isdst &&
           strcmp(x.tm_zone, y.tm_zone) == 0;
}

int main(void) {
    const time_t step = 9 * 86400 + 3607;
    _Static_assert(sizeof(time_t) == 8, "the range needs 64-bit time_t");
    const time_t first = -2208988800LL; /* 1900-01-01 00:00:00 UTC */
    const time_t last = 4133980799LL;   /* 2100-12-31 23:59:59 UTC */
    time_t previous = first;
    show(first);
    for (time_t t = first;;) {
        time_t next = t > last - step ? last : t + step;
        if (!same_type(previous, next)) {
            /* The change lies in (previous, next]: halve until a second. */
            time_t low = previous, high = next;
            while (high - low > 1) {
                time_t middle = low + (high - low) / 2;
                if (same_type(low, middle)) low = middle;
                else high = middle;
            }
            show(low);
            show(high);
        }
        show(next);
        previous = next;
        if (next == last) break;
        t = next;
    }
    return failures ? 1 : 0;
}
