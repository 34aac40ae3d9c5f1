/* "/" and "%" in a client on variables of the four integer kinds. The
   compiler turns them into calls of the run-time ABI's division entry
   points, which the client takes from the keel image (its link map comes
   before libgcc): the addresses of those entry points must lie outside the
   client. compiler_division.sh also checks the client's own symbols and
   calls. */
#include <signal.h>
#include <stdint.h>

#include "check.h"
#include "runtime/raw_sigaction.h"

#define S64_MIN (-0x7fffffffffffffffLL - 1)
#define S32_MIN (-0x7fffffff - 1)

/* volatile: the compiler may not fold the divisions away. */
static volatile uint32_t vu32_n, vu32_d;
static volatile int32_t vs32_n, vs32_d;
static volatile uint64_t vu64_n, vu64_d;
static volatile int64_t vs64_n, vs64_d;

static volatile int fpe_count;
static void count_fpe(int signal) {
    if (signal == SIGFPE) fpe_count++;
}

static void tables(void) {
    static const struct { uint32_t n, d, q, r; } u32[] = {
        {7, 2, 3, 1}, {0xFFFFFFFFu, 10, 429496729u, 5},
        {0xFFFFFFFFu, 0x80000001u, 1, 0x7FFFFFFEu}, {3, 7, 0, 3},
    };
    static const struct { int32_t n, d, q, r; } s32[] = {
        {-7, 2, -3, -1}, {7, -2, -3, 1}, {-7, -2, 3, -1},
        {S32_MIN, -1, S32_MIN, 0}, {S32_MIN, 10, -214748364, -8},
        {0x7fffffff, S32_MIN, 0, 0x7fffffff},
    };
    static const struct { uint64_t n, d, q, r; } u64[] = {
        {0xFFFFFFFFFFFFFFFFULL, 10, 1844674407370955161ULL, 5},
        {0xFFFFFFFFFFFFFFFFULL, 0xFFFFFFFFULL, 0x100000001ULL, 0},
        {0x123456789ABCDEF0ULL, 0x100000000ULL, 0x12345678ULL, 0x9ABCDEF0ULL},
        {5, 0xFFFFFFFFFFFFFFFFULL, 0, 5},
    };
    static const struct { int64_t n, d, q, r; } s64[] = {
        {-7, 2, -3, -1}, {7, -2, -3, 1}, {-7, -2, 3, -1},
        {S64_MIN, -1, S64_MIN, 0}, {S64_MIN, 10, -922337203685477580LL, -8},
        {-1000000000000LL, 7, -142857142857LL, -1},
    };
    unsigned i;
    check_case("u32 / %");
    for (i = 0; i < sizeof u32 / sizeof u32[0]; i++) {
        vu32_n = u32[i].n, vu32_d = u32[i].d;
        CHECK_UINT(vu32_n / vu32_d, u32[i].q);
        CHECK_UINT(vu32_n % vu32_d, u32[i].r);
    }
    check_case("s32 / %");
    for (i = 0; i < sizeof s32 / sizeof s32[0]; i++) {
        vs32_n = s32[i].n, vs32_d = s32[i].d;
        /* S32_MIN / -1 overflows in C; the entry point wraps it. */
        CHECK_INT((int32_t)(vs32_n / vs32_d), s32[i].q);
        CHECK_INT(vs32_n % vs32_d, s32[i].r);
    }
    check_case("u64 / %");
    for (i = 0; i < sizeof u64 / sizeof u64[0]; i++) {
        vu64_n = u64[i].n, vu64_d = u64[i].d;
        CHECK_UINT(vu64_n / vu64_d, u64[i].q);
        CHECK_UINT(vu64_n % vu64_d, u64[i].r);
    }
    check_case("s64 / %");
    for (i = 0; i < sizeof s64 / sizeof s64[0]; i++) {
        vs64_n = s64[i].n, vs64_d = s64[i].d;
        CHECK_INT(vs64_n / vs64_d, s64[i].q);
        CHECK_INT(vs64_n % vs64_d, s64[i].r);
    }
}

/* Many operand pairs from a simple generator: the quotient and remainder
   must rebuild the dividend, with the remainder smaller than the divisor
   and carrying the dividend's sign. Only multiplication is used to check. */
static uint64_t state = 0x9E3779B97F4A7C15ULL;
static uint64_t next(void) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
}

static uint64_t magnitude(int64_t v) { return v < 0 ? 0 - (uint64_t)v : (uint64_t)v; }

static void identities(void) {
    int bad_u32 = 0, bad_s32 = 0, bad_u64 = 0, bad_s64 = 0;
    for (int i = 0; i < 2000; i++) {
        uint64_t a = next(), b = next() >> (next() & 63);
        uint32_t q32, r32;
        int32_t sq32, sr32;
        uint64_t q64, r64;
        int64_t sq64, sr64;
        if (b == 0) b = 3;

        vu32_n = (uint32_t)a, vu32_d = (uint32_t)b ? (uint32_t)b : 1;
        q32 = vu32_n / vu32_d, r32 = vu32_n % vu32_d;
        if (q32 * vu32_d + r32 != vu32_n || r32 >= vu32_d) bad_u32++;

        vs32_n = (int32_t)a, vs32_d = (int32_t)b ? (int32_t)b : -1;
        if (vs32_n == S32_MIN && vs32_d == -1) vs32_d = 2;
        sq32 = vs32_n / vs32_d, sr32 = vs32_n % vs32_d;
        if ((uint32_t)sq32 * (uint32_t)vs32_d + (uint32_t)sr32 != (uint32_t)vs32_n ||
            magnitude(sr32) >= magnitude(vs32_d) || (sr32 != 0 && (sr32 < 0) != (vs32_n < 0)))
            bad_s32++;

        vu64_n = a, vu64_d = b;
        q64 = vu64_n / vu64_d, r64 = vu64_n % vu64_d;
        if (q64 * vu64_d + r64 != vu64_n || r64 >= vu64_d) bad_u64++;

        vs64_n = (int64_t)a, vs64_d = (int64_t)(i & 1 ? 0 - b : b);
        if (vs64_n == S64_MIN && vs64_d == -1) vs64_d = 2;
        sq64 = vs64_n / vs64_d, sr64 = vs64_n % vs64_d;
        if ((uint64_t)sq64 * (uint64_t)vs64_d + (uint64_t)sr64 != (uint64_t)vs64_n ||
            magnitude(sr64) >= magnitude(vs64_d) || (sr64 != 0 && (sr64 < 0) != (vs64_n < 0)))
            bad_s64++;
        /* Truncation toward zero: |q| * |d| <= |n|. */
        if (magnitude(sq64) * magnitude(vs64_d) > magnitude(vs64_n)) bad_s64++;
    }
    check_case("quotient * divisor + remainder == dividend");
    CHECK_INT(bad_u32, 0);
    CHECK_INT(bad_s32, 0);
    CHECK_INT(bad_u64, 0);
    CHECK_INT(bad_s64, 0);
}

/* A zero divisor through "/" and "%": SIGFPE once per operation, and, the
   handler having returned, quotient 0 and so remainder = dividend. */
static void zero_divisor(void) {
    check_case("zero divisor through the entry points");
    CHECK_INT(raw_signal(SIGFPE, count_fpe), 0);
    fpe_count = 0;
    vu32_n = 1234, vu32_d = 0;
    vs32_n = -1234, vs32_d = 0;
    vu64_n = 0x123456789ULL, vu64_d = 0;
    vs64_n = -0x123456789LL, vs64_d = 0;
    CHECK_UINT(vu32_n / vu32_d, 0);
    CHECK_UINT(vu32_n % vu32_d, 1234);
    CHECK_INT(vs32_n / vs32_d, 0);
    CHECK_INT(vs32_n % vs32_d, -1234);
    CHECK_UINT(vu64_n / vu64_d, 0);
    CHECK_UINT(vu64_n % vu64_d, 0x123456789ULL);
    CHECK_INT(vs64_n / vs64_d, 0);
    CHECK_INT(vs64_n % vs64_d, -0x123456789LL);
    CHECK_INT(fpe_count, 8);
}

/* The entry points the compiler called resolve into the image. */
extern char __executable_start[], _end[];
void __aeabi_uidiv(void), __aeabi_uidivmod(void), __aeabi_idiv(void),
    __aeabi_idivmod(void), __aeabi_uldivmod(void), __aeabi_ldivmod(void);

static void entry_points_from_the_image(void) {
    static const struct { const char *name; void (*address)(void); } entries[] = {
        {"__aeabi_uidiv", __aeabi_uidiv},       {"__aeabi_uidivmod", __aeabi_uidivmod},
        {"__aeabi_idiv", __aeabi_idiv},         {"__aeabi_idivmod", __aeabi_idivmod},
        {"__aeabi_uldivmod", __aeabi_uldivmod}, {"__aeabi_ldivmod", __aeabi_ldivmod},
    };
    for (unsigned i = 0; i < sizeof entries / sizeof entries[0]; i++) {
        unsigned long address = (unsigned long)entries[i].address;
        check_case(entries[i].name);
        CHECK(address < (unsigned long)__executable_start ||
              address >= (unsigned long)_end);
    }
}

int main(void) {
    tables();
    identities();
    zero_divisor();
    entry_points_from_the_image();
    return check_done();
}
