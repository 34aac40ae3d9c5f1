/* parse_timespec and parse_timeval: seconds, a truncated fraction scaled
   to the field's precision, and the end position. */
#include <errno.h>
#include <keel/extras.h>
#include <sys/time.h>
#include <time.h>

#include "check.h"

struct time_case {
    const char *text;
    long long seconds;
    long nanoseconds;  /* expected tv_nsec */
    long microseconds; /* expected tv_usec */
    int end;
};

static const struct time_case time_cases[] = {
    {"1.5", 1, 500000000, 500000, 3},
    {"2.1234567891", 2, 123456789, 123456, 12},
    {"3", 3, 0, 0, 1},
    {"3.", 3, 0, 0, 2},
    {"0.25", 0, 250000000, 250000, 4},
    {"-1.5", -1, 500000000, 500000, 4}, /* the fraction is not negated */
    {"1.000000001", 1, 1, 0, 11},
    {"1.0000019", 1, 1900, 1, 9},
    {"1.999999999999", 1, 999999999, 999999, 14},
    {"0.000001", 0, 1000, 1, 8},
    {".5", 0, 500000000, 500000, 2},
    {"  7.5x", 7, 500000000, 500000, 5},
    {"12s", 12, 0, 0, 2},
    {"abc", 0, 0, 0, 0},
    {"", 0, 0, 0, 0},
    {"4294967297.1", 4294967297LL, 100000000, 100000, 12}, /* 64-bit seconds */
    {"18446744073709551617.5", 1, 500000000, 500000, 22},  /* seconds keep the low 64 bits */
    {"0x10.5", 0, 0, 0, 1},                     /* decimal only */
    {"5.5.5", 5, 500000000, 500000, 3},
    /* the fraction is plain digits: no sign, no white space after '.' */
    {"1.-5", 1, 0, 0, 2},
    {"1.+5", 1, 0, 0, 2},
    {"1. 5", 1, 0, 0, 2},
    {"1.\xa0" "5", 1, 0, 0, 2},
};

int main(void) {
    for (unsigned i = 0; i < sizeof time_cases / sizeof time_cases[0]; i++) {
        const struct time_case *c = &time_cases[i];
        struct timespec ts = {77, 77};
        struct timeval tv = {77, 77};
        check_case(c->text);
        errno = 4321;
        CHECK_INT(parse_timespec(c->text, &ts) - c->text, c->end);
        CHECK_INT(ts.tv_sec, c->seconds);
        CHECK_INT(ts.tv_nsec, c->nanoseconds);
        CHECK_INT(parse_timeval(c->text, &tv) - c->text, c->end);
        CHECK_INT(tv.tv_sec, c->seconds);
        CHECK_INT(tv.tv_usec, c->microseconds);
        CHECK_INT(errno, 4321);
    }
    return check_done();
}
