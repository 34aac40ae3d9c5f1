/* keel's software division routines and count_leading_zeros32, called by
   their own names: tables of quotients and remainders, then zero divisors
   with a SIGFPE handler that returns, with the signal ignored, and with
   the default action (in a child, which must die by SIGFPE). */
#include <keel/extras.h>
#include <signal.h>
#include <stdint.h>
#include <sys/wait.h>
#include <unistd.h>

#include "check.h"
#include "runtime/raw_sigaction.h"

/* Written as minus the maximum minus one because the literal 0x8000000000000000 alone would have
   an unsigned type. */
#define S64_MIN (-0x7fffffffffffffffLL - 1)
#define S64_MAX 0x7fffffffffffffffLL
#define U64_MAX 0xffffffffffffffffULL

/* Volatile because the SIGFPE handler raises it while the interrupted code reads it. */
static volatile int fpe_count;
static void count_fpe(int signal) {
    if (signal == SIGFPE) fpe_count++;
}

static void unsigned_32(void) {
    /* One row traced: 0xFFFFFFFF divided by 0x80000001 gives 1, and 0xFFFFFFFF - 0x80000001 leaves
       the remainder 0x7FFFFFFE, just under the divisor. */
    static const struct { uint32_t n, d, q, r; } rows[] = {
        {7, 2, 3, 1},
        {0, 1, 0, 0},
        {0, 7, 0, 0},
        {1, 1, 1, 0},
        {6, 7, 0, 6},
        {100, 10, 10, 0},
        {0xFFFFFFFFu, 1, 0xFFFFFFFFu, 0},
        {0xFFFFFFFFu, 0x80000001u, 1, 0x7FFFFFFEu},
        {0xFFFFFFFFu, 0xFFFFFFFFu, 1, 0},
        {0xFFFFFFFEu, 0xFFFFFFFFu, 0, 0xFFFFFFFEu},
        {0x80000000u, 0x80000000u, 1, 0},
        {0xFFFFFFFFu, 10, 429496729u, 5},
        {0xFFFFFFFFu, 0x10000u, 0xFFFFu, 0xFFFFu},
        {1000000007u, 97u, 10309278u, 41u},
    };
    check_case("divide_u32");
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        /* Preset to a pattern so that a routine that never writes the remainder slot fails the
           next check. */
        uint32_t r = 0xA5A5A5A5u;
        CHECK_UINT(divide_u32(rows[i].n, rows[i].d, &r), rows[i].q);
        CHECK_UINT(r, rows[i].r);
        /* A null remainder pointer must still give the quotient. */
        CHECK_UINT(divide_u32(rows[i].n, rows[i].d, 0), rows[i].q);
    }
}

static void unsigned_64(void) {
    /* The last row, traced: 3 * 3074457345618258602 = 9223372036854775806, which is 2 short of 1
       << 63, so the remainder is 2. */
    static const struct { uint64_t n, d, q, r; } rows[] = {
        {7, 2, 3, 1},
        {0, 3, 0, 0},
        {U64_MAX, 10, 1844674407370955161ULL, 5},
        {U64_MAX, 1, U64_MAX, 0},
        {U64_MAX, U64_MAX, 1, 0},
        {U64_MAX - 1, U64_MAX, 0, U64_MAX - 1},
        {U64_MAX, 0x8000000000000001ULL, 1, 0x7FFFFFFFFFFFFFFEULL},
        {0x100000000ULL, 0xFFFFFFFFULL, 1, 1},
        {0x123456789ABCDEF0ULL, 0x100000000ULL, 0x12345678ULL, 0x9ABCDEF0ULL},
        {10000000000000000000ULL, 3, 3333333333333333333ULL, 1},
        {1ULL << 63, 3, 3074457345618258602ULL, 2},
    };
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        uint64_t r = 0xA5A5A5A5A5A5A5A5ULL;
        check_case("divmod_u64");
        /* The combined routine and the quotient-only and remainder-only routines are held to the
           same row. */
        CHECK_UINT(divmod_u64(rows[i].n, rows[i].d, &r), rows[i].q);
        CHECK_UINT(r, rows[i].r);
        CHECK_UINT(divmod_u64(rows[i].n, rows[i].d, 0), rows[i].q);
        check_case("divide_u64 / remainder_u64");
        CHECK_UINT(divide_u64(rows[i].n, rows[i].d), rows[i].q);
        CHECK_UINT(remainder_u64(rows[i].n, rows[i].d), rows[i].r);
    }
}

static void signed_64(void) {
    /* Quotients truncate toward zero and remainders take the dividend's sign. S64_MIN / -1 is
       expected to wrap to S64_MIN with remainder 0. For {S64_MAX, -10}, 10 * 922337203685477580 =
       9223372036854775800, which leaves 7. */
    static const struct { int64_t n, d, q, r; } rows[] = {
        {-7, 2, -3, -1},
        {7, -2, -3, 1},
        {-7, -2, 3, -1},
        {7, 2, 3, 1},
        {-6, 3, -2, 0},
        {0, -5, 0, 0},
        {S64_MIN, -1, S64_MIN, 0},
        {S64_MIN, 1, S64_MIN, 0},
        {S64_MIN, 2, -0x4000000000000000LL, 0},
        {S64_MIN, 10, -922337203685477580LL, -8},
        {S64_MIN, S64_MIN, 1, 0},
        {S64_MAX, S64_MIN, 0, S64_MAX},
        {S64_MIN, S64_MAX, -1, -1},
        {S64_MAX, -10, -922337203685477580LL, 7},
    };
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        check_case("divide_s64 / remainder_s64");
        CHECK_INT(divide_s64(rows[i].n, rows[i].d), rows[i].q);
        CHECK_INT(remainder_s64(rows[i].n, rows[i].d), rows[i].r);
    }
}

static void leading_zeros(void) {
    /* The table expects 31 for an input of 0, the same as for 1. For 0x0000F000 the top set bit is
       15, so 31 - 15 = 16. */
    static const struct { uint32_t x; unsigned n; } rows[] = {
        {0, 31}, {1, 31}, {2, 30}, {3, 30}, {0xFFFF, 16}, {0x10000, 15},
        {0x80000000u, 0}, {0xFFFFFFFFu, 0}, {0x00FF0000u, 8}, {0x0000F000u, 16},
        {0x00000100u, 23}, {0x40000000u, 1}, {0x00800000u, 8}, {0x0000000Cu, 28},
    };
    check_case("count_leading_zeros32");
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++)
        CHECK_INT(count_leading_zeros32(rows[i].x), rows[i].n);
    /* Every single bit, against its position. */
    for (unsigned bit = 0; bit < 32; bit++)
        CHECK_INT(count_leading_zeros32(1u << bit), 31 - bit);
}

/* Every routine with a zero divisor: one SIGFPE each, quotient 0, the
   remainder slot untouched, and 0 from the remainder-only routines. */
static void zero_divisors(const char *how, int expect_signal) {
    /* Both slots hold a pattern that must survive each call with a zero divisor. */
    uint32_t r32 = 0x5A5A5A5Au;
    uint64_t r64 = 0x5A5A5A5A5A5A5A5AULL;
    check_case(how);
    fpe_count = 0;
    CHECK_UINT(divide_u32(5, 0, &r32), 0);
    CHECK_UINT(r32, 0x5A5A5A5Au);
    /* expect_signal is 1 or 0, so the counts scale with it. With the handler the count runs to 1
       here and to 3 after divide_u32(0, 0, 0) and divmod_u64. The five calls after that bring it
       to 8. With the signal ignored it stays 0, and the results must not change. */
    CHECK_INT(fpe_count, expect_signal * 1);
    CHECK_UINT(divide_u32(0, 0, 0), 0);
    CHECK_UINT(divmod_u64(U64_MAX, 0, &r64), 0);
    CHECK_UINT(r64, 0x5A5A5A5A5A5A5A5AULL);
    CHECK_INT(fpe_count, expect_signal * 3);
    CHECK_UINT(divide_u64(12345, 0), 0);
    /* The remainder-only routines give 0 here, not the dividend. */
    CHECK_UINT(remainder_u64(12345, 0), 0);
    CHECK_INT(divide_s64(-12345, 0), 0);
    CHECK_INT(remainder_s64(-12345, 0), 0);
    CHECK_INT(remainder_s64(S64_MIN, 0), 0);
    CHECK_INT(fpe_count, expect_signal * 8);
}

static void default_action_kills(void) {
    int status = 0;
    pid_t child;
    check_case("zero divisor with the default action");
    /* The child inherits SIGFPE ignored from main, so it puts back the default action first. If it
       survives the division, _exit(0) makes WIFSIGNALED fail in the parent. */
    child = fork();
    if (child == 0) {
        raw_signal(SIGFPE, (void (*)(int))0);
        divide_u64(1, 0);
        _exit(0); /* survived: wrong */
    }
    CHECK(child > 0);
    /* Waits for that child only, with no options and no usage record. */
    CHECK_INT(wait4(child, &status, 0, 0), child);
    CHECK(WIFSIGNALED(status));
    CHECK_INT(WTERMSIG(status), SIGFPE);
}

int main(void) {
    unsigned_32();
    unsigned_64();
    signed_64();
    leading_zeros();

    /* Order matters here. Counting comes first, then ignoring, and the default action is set only
       inside the forked child, so this process never divides by zero without a handler or the
       ignore setting in place. */
    CHECK_INT(raw_signal(SIGFPE, count_fpe), 0);
    zero_divisors("zero divisor, handler returns", 1);
    CHECK_INT(raw_signal(SIGFPE, (void (*)(int))1), 0);
    zero_divisors("zero divisor, signal ignored", 0);
    default_action_kills();
    return check_done();
}
