// Host-side checks of keel's portable code under the sanitizers: seeded
// random inputs compared with the host libc where both follow the same
// standard, and with the routines' own invariants where keel's rules are
// its own. Prints "N passed, N failed".

#include <arpa/inet.h>
#include <ctype.h>
#include <errno.h>
#include <fnmatch.h>
#include <inttypes.h>
#include <math.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "byte_reference.h"
#include "check_count.h"
#include "format/float_conversion.h"
#include "format/format_input.h"
#include "format/format_output.h"
#include "format/number_parsing.h"
#include "math/exact_math.h"
#include "runtime/arithmetic.h"
#include "services/network.h"
#include "string/sorting.h"
#include "string/string_routines.h"

extern int host_divide_by_zero_count;

namespace {

// xorshift64*: deterministic across runs.
uint64_t state = 0x9e3779b97f4a7c15ULL;
uint64_t next() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return state * 0x2545f4914f6cdd1dULL;
}
unsigned below(unsigned n) { return static_cast<unsigned>(next() % n); }

int sign(int v) { return (v > 0) - (v < 0); }

void check_strings() {
    for (unsigned round = 0; round < 20000; ++round) {
        // Small alphabets make matches and equal prefixes common.
        char a[64], b[64];
        unsigned alen = below(40), blen = below(8);
        for (unsigned i = 0; i < alen; ++i) a[i] = static_cast<char>("abcA\xe9\x80"[below(6)]);
        for (unsigned i = 0; i < blen; ++i) b[i] = static_cast<char>("abcA\xe9\x80"[below(6)]);
        a[alen] = b[blen] = 0;

        check(sign(keel::memcmp(a, b, blen)) == sign(::memcmp(a, b, blen)), "memcmp sign", round);
        check(sign(keel::strcmp(a, b)) == sign(::strcmp(a, b)), "strcmp sign", round);
        check(keel::strlen(a) == alen, "strlen", round);
        int c = "abc\xe9z"[below(5)];
        check(keel::memchr(a, c, alen) == ::memchr(a, c, alen), "memchr", round);
        check(keel::strchr(a, c) == ::strchr(a, c), "strchr", round);
        check(keel::strrchr(a, c) == ::strrchr(a, c), "strrchr", round);
        if (blen > 0) {
            check(keel::strstr(a, b) == ::strstr(a, b), "strstr", round);
            check(keel::memmem(a, alen, b, blen) == ::memmem(a, alen, b, blen), "memmem", round);
        }
        check(keel::strspn(a, b) == ::strspn(a, b), "strspn", round);
        check(keel::strcspn(a, b) == ::strcspn(a, b), "strcspn", round);
        check(keel::strpbrk(a, b) == ::strpbrk(a, b), "strpbrk", round);

        char mine[80], theirs[80];
        ::memset(mine, 'x', sizeof mine);
        ::memset(theirs, 'x', sizeof theirs);
        unsigned n = below(70);
        keel::strncpy(mine, a, n);
        ::strncpy(theirs, a, n);
        check(::memcmp(mine, theirs, sizeof mine) == 0, "strncpy", round);

        // memmove over one buffer in both directions.
        char m1[80], m2[80];
        for (unsigned i = 0; i < 80; ++i) m1[i] = m2[i] = static_cast<char>(next());
        unsigned from = below(40), to = below(40), len = below(40);
        keel::memmove(m1 + to, m1 + from, len);
        ::memmove(m2 + to, m2 + from, len);
        check(::memcmp(m1, m2, 80) == 0, "memmove", round);
    }
}

// The word-at-a-time routines against the byte-at-a-time ones, on every
// pair of start offsets within a double word and every length up to a
// few hundred bytes, then on random large blocks. Buffers are filled with
// few distinct values so that matches, equal runs and terminators fall
// everywhere.
constexpr size_t span = 8;
constexpr size_t max_short = 300;
constexpr size_t max_medium = 1100;

void fill_random(unsigned char *p, size_t n, unsigned values) {
    for (size_t i = 0; i < n; ++i) p[i] = static_cast<unsigned char>(1 + below(values));
}

void check_blocks_at(size_t da, size_t sa, size_t n, unsigned long long id) {
    static unsigned char src[span + 70000], mine[span + 70000], theirs[span + 70000];
    const size_t total = span + n + 16;
    fill_random(src, total, 255);
    fill_random(mine, total, 255);
    reference::memcpy(theirs, mine, total);

    check(keel::memcpy(mine + da, src + sa, n) == mine + da, "memcpy result", id);
    reference::memcpy(theirs + da, src + sa, n);
    check(reference::memcmp(mine, theirs, total) == 0, "memcpy bytes", id);

    // Overlapping copies within one buffer, both directions.
    keel::memmove(mine + da, mine + sa, n);
    reference::memmove(theirs + da, theirs + sa, n);
    check(reference::memcmp(mine, theirs, total) == 0, "memmove bytes", id);
    keel::memcpy(mine + da, mine + sa, n);
    reference::memcpy(theirs + da, theirs + sa, n);
    check(reference::memcmp(mine, theirs, total) == 0, "memcpy over an overlap", id);

    const int c = static_cast<int>(next() & 0x1ff);
    keel::memset(mine + da, c, n);
    reference::memset(theirs + da, c, n);
    check(reference::memcmp(mine, theirs, total) == 0, "memset bytes", id);

    // Equal blocks with at most one planted difference.
    reference::memcpy(mine + da, src + sa, n);
    if (n > 0 && below(4) != 0) mine[da + below(static_cast<unsigned>(n))] ^= static_cast<unsigned char>(1 + below(255));
    check(keel::memcmp(mine + da, src + sa, n) == reference::memcmp(mine + da, src + sa, n), "memcmp", id);

    // Searches over a small alphabet, so hits are common.
    fill_random(mine, total, 6);
    const int wanted = static_cast<int>(below(7)) | (below(2) ? 0x100 : 0);
    check(keel::memchr(mine + da, wanted, n) == reference::memchr(mine + da, wanted, n), "memchr", id);
    {
        // memccpy of the same bytes to the other offset: up to and
        // including the first wanted byte, nothing after it.
        auto *hit = static_cast<const unsigned char *>(reference::memchr(mine + da, wanted, n));
        size_t copied = hit != nullptr ? static_cast<size_t>(hit - (mine + da)) + 1 : n;
        reference::memcpy(theirs, src, total);
        void *end = keel::memccpy(src + sa, mine + da, wanted, n);
        reference::memcpy(theirs + sa, mine + da, copied);
        check(end == (hit != nullptr ? src + sa + copied : nullptr) &&
                  reference::memcmp(src, theirs, total) == 0,
              "memccpy", id);
    }
    mine[da + n] = 0;
    check(keel::strlen(reinterpret_cast<char *>(mine + da)) == n, "strlen", id);
    const char *text = reinterpret_cast<char *>(mine + da);
    check(keel::strchr(text, wanted) == reference::strchr(text, wanted), "strchr", id);
    check(keel::strchr(text, 0) == text + n, "strchr of the terminator", id);

    // A copy of the string at the other offset, then one change or a cut.
    reference::memcpy(theirs + sa, mine + da, n + 1);
    const char *other = reinterpret_cast<char *>(theirs + sa);
    if (n > 0 && below(3) != 0) theirs[sa + below(static_cast<unsigned>(n))] = static_cast<unsigned char>(below(256));
    check(keel::strcmp(text, other) == reference::strcmp(text, other), "strcmp", id);
    check(keel::strcmp(other, text) == reference::strcmp(other, text), "strcmp reversed", id);
}

// memmove to an address distance bytes above (down) or below the source,
// and memcpy too where it is below (an upward copy is then right).
void check_overlap_at(size_t base, size_t distance, size_t n, bool down, unsigned long long id) {
    static unsigned char mine[span + 2 * max_medium], theirs[span + 2 * max_medium];
    const size_t total = base + distance + n + 16;
    const size_t da = base + (down ? distance : 0), sa = base + (down ? 0 : distance);
    fill_random(mine, total, 255);
    reference::memcpy(theirs, mine, total);
    keel::memmove(mine + da, mine + sa, n);
    reference::memmove(theirs + da, theirs + sa, n);
    check(reference::memcmp(mine, theirs, total) == 0, "memmove at a distance", id);
    if (down) return;
    keel::memcpy(mine + da, mine + sa, n);
    reference::memcpy(theirs + da, theirs + sa, n);
    check(reference::memcmp(mine, theirs, total) == 0, "memcpy over an overlap at a distance", id);
}

// Lengths up to max_medium run the copies' and fills' 256- and 64-byte
// loops together with each of their tails.
void check_block_routines() {
    unsigned long long id = 0;
    for (size_t da = 0; da < span; ++da)
        for (size_t sa = 0; sa < span; ++sa) {
            for (size_t n = 0; n <= max_short; ++n) check_blocks_at(da, sa, n, id++);
            for (unsigned i = 0; i < 8; ++i)
                check_blocks_at(da, sa, max_short + 1 + below(max_medium - max_short), id++);
        }
    for (size_t distance = 1; distance <= max_short; ++distance)
        for (int down = 0; down < 2; ++down)
            check_overlap_at(below(span), distance, below(max_medium), down != 0, id++);
    for (unsigned round = 0; round < 300; ++round)
        check_blocks_at(below(span), below(span), 300 + below(65000), id++);
}

void check_parsing() {
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    for (unsigned round = 0; round < 20000; ++round) {
        int base = 2 + static_cast<int>(below(35));
        char text[40];
        unsigned n = 0;
        if (below(4) == 0) text[n++] = ' ';
        if (below(3) == 0) text[n++] = below(2) ? '-' : '+';
        // Few enough digits that the value fits 64 bits in every base.
        unsigned count = 1 + below(base >= 16 ? 12 : 16);
        for (unsigned i = 0; i < count; ++i) text[n++] = digits[below(static_cast<unsigned>(base))];
        text[n++] = '!';
        text[n] = 0;

        char *mine_end, *theirs_end;
        unsigned long long mine = keel::strtoull(text, &mine_end, base);
        unsigned long long theirs = ::strtoull(text, &theirs_end, base);
        check(mine == theirs && mine_end == theirs_end, "strtoull against host", round);

        // A length bound is the same as cutting the text there.
        unsigned bound = below(n + 1);
        char cut[40];
        ::memcpy(cut, text, bound);
        cut[bound] = 0;
        char *bounded_end, *cut_end;
        uint64_t bounded = keel::bounded_strtoumax(text, &bounded_end, base, bound);
        uint64_t from_cut = keel::bounded_strtoumax(cut, &cut_end, base, keel::PARSE_UNBOUNDED);
        check(bounded == from_cut && bounded_end - text == cut_end - cut, "length bound", round);
    }
}

// The standard entries against the host on text made to hit their edges:
// signs, white space, prefixes with and without digits, junk after the
// number and values around every limit. Value, end and errno must agree.
void check_standard_parsing() {
    static const char *const starts[] = {"", " ", "\t\n ", "-", "+", " -", "+-", "0x", "-0X",
                                         "0", "00", "0x0"};
    static const char *const numbers[] = {
        "", "1", "9223372036854775807", "9223372036854775808", "9223372036854775809",
        "18446744073709551615", "18446744073709551616", "99999999999999999999999",
        "7fffffffffffffff", "8000000000000000", "ffffffffffffffff", "10000000000000000",
        "4294967295", "4294967296", "2147483648", "777777777777777777777",
        "1777777777777777777777", "2000000000000000000000"};
    static const char digits[] = "0123456789abcdefxyzXG";
    static const int bases[] = {0, 0, 8, 10, 10, 16, 16, 2, 36, 1, 37, -1};
    for (unsigned round = 0; round < 40000; ++round) {
        char text[80];
        int base = bases[below(sizeof bases / sizeof bases[0])];
        int n = snprintf(text, sizeof text, "%s%s", starts[below(12)], numbers[below(18)]);
        for (unsigned extra = below(4); extra > 0; --extra)
            text[n++] = digits[below(sizeof digits - 1)];
        text[n] = 0;
        bool bad_base = base == 1 || base > 36 || base < 0;

        char *mine_end = nullptr, *theirs_end = nullptr;
        int mine_errno, theirs_errno;
        auto same = [&](auto mine, auto theirs, const char *what) {
            // The end pointer after a refused base is left to the library.
            bool ok = mine == theirs && mine_errno == theirs_errno &&
                      (bad_base || mine_end == theirs_end);
            check(ok, what, round);
            if (!ok && failed <= 20) printf("  \"%s\" base %d\n", text, base);
        };
#define COMPARE(name)                                      \
        errno = 0;                                         \
        auto mine_##name = keel::name(text, &mine_end, base); \
        mine_errno = errno;                                \
        errno = 0;                                         \
        auto theirs_##name = ::name(text, &theirs_end, base); \
        theirs_errno = errno;                              \
        same(mine_##name, theirs_##name, #name " against host");
        COMPARE(strtol)
        COMPARE(strtoul)
        COMPARE(strtoll)
        COMPARE(strtoull)
        COMPARE(strtoimax)
        COMPARE(strtoumax)
#undef COMPARE
    }
}

// Operands of every size, with the divisor often just either side of the
// points where the 64-bit division changes method (2^16, 2^32).
uint64_t operand() {
    switch (below(6)) {
    case 0: return next() >> below(64);
    case 1: return (uint64_t{1} << below(64)) + (below(3) - 1u);
    case 2: return next() >> (below(16) + 48);
    case 3: return next() >> (below(8) + 28);
    default: return next();
    }
}

void check_division() {
    for (int hardware = 0; hardware < 2; ++hardware) {
        // The host has no divide flag of its own: both paths, checked
        // against the host's division.
        keel::hardware_divide = hardware != 0;
        for (unsigned round = 0; round < 200000; ++round) {
            uint64_t a = operand(), b = operand();
            if (b == 0) b = 1;
            uint64_t r = 0;
            check(keel::divmod_u64(a, b, &r) == a / b && r == a % b, "divmod_u64", round);
            auto sa = static_cast<int64_t>(a), sb = static_cast<int64_t>(b);
            if (below(2)) sb = static_cast<int64_t>(0 - b);
            if (!(sa == INT64_MIN && sb == -1)) {
                check(keel::divide_s64(sa, sb) == sa / sb, "divide_s64", round);
                check(keel::remainder_s64(sa, sb) == sa % sb, "remainder_s64", round);
            }
            uint32_t a32 = static_cast<uint32_t>(a >> below(33)), b32 = static_cast<uint32_t>(b >> below(33)), r32;
            if (b32 == 0) b32 = 1;
            check(keel::divide_u32(a32, b32, &r32) == a32 / b32 && r32 == a32 % b32, "divide_u32", round);
        }
    }
    keel::hardware_divide = false;
    int before = host_divide_by_zero_count;
    uint64_t untouched = 77;
    check(keel::divmod_u64(5, 0, &untouched) == 0 && untouched == 77, "zero divisor");
    check(host_divide_by_zero_count == before + 1, "zero divisor raises once");
}

// Formats with keel's engine, into a buffer of `size` bytes.
int keel_format(void *buf, size_t size, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int n = keel::vsnprintf(static_cast<char *>(buf), size, format, ap);
    va_end(ap);
    return n;
}

// A sink whose windows are `window` bytes of a small block; each full
// window is appended to `collected`, as a stream would write it out.
struct collecting_sink : keel::format_sink {
    char block[16];
    char *collected;
    size_t length;
};

bool collect_window(keel::format_sink &sink, size_t used) {
    auto &own = static_cast<collecting_sink &>(sink);
    ::memcpy(own.collected + own.length, own.block, used);
    own.length += used;
    return true;
}

// Formats through a sink with windows of `window` bytes into collected
// (which must hold the whole output), terminated there.
int keel_format_windows(void *collected, size_t window, const char *format, ...) {
    collecting_sink sink;
    sink.buf = sink.block;
    sink.size = window;
    sink.drain = collect_window;
    sink.collected = static_cast<char *>(collected);
    sink.length = 0;
    va_list ap;
    va_start(ap, format);
    size_t tail;
    int n = keel::vformat_to_sink(sink, format, ap, &tail);
    va_end(ap);
    collect_window(sink, tail);
    sink.collected[sink.length] = 0;
    return n;
}

void check_formatting() {
    // Random conversion specifications with integer and string arguments;
    // every cut of the output must be a prefix of the whole.
    static const char *flags[] = {"", "-", "+", " ", "#", "0", "-0", "+ ", "#0", "'"};
    static const char *ranks[] = {"hh", "h", "", "l", "ll", "j", "z", "t"};
    static const char conversions[] = "diouxXcs%pn";
    for (unsigned round = 0; round < 20000; ++round) {
        char format[64];
        char conversion = conversions[below(sizeof conversions - 1)];
        const char *rank = (conversion == 'c' || conversion == 's' || conversion == 'p' ||
                            conversion == '%' || conversion == 'n')
                               ? ""
                               : ranks[below(8)];
        char width[8] = "", precision[8] = "";
        if (below(2)) snprintf(width, sizeof width, "%u", below(30));
        if (below(2)) snprintf(precision, sizeof precision, ".%u", below(25));
        if (conversion == 'n') {
            snprintf(format, sizeof format, "ab%%%s%s", rank, "n");
        } else {
            snprintf(format, sizeof format, "<%s%s%s%s%c>", flags[below(10)], width, precision,
                     rank, conversion);
        }

        char whole[512], part[512];
        long long value = static_cast<long long>(next());
        const char *text = "keel formats";
        int counted = 0;
        int n;
        bool wide = rank[0] == 'l' && rank[1] == 'l';
        bool wide_j = rank[0] == 'j';
        using formatter = int (*)(void *, size_t, const char *, ...);
        auto run_with = [&](formatter print, char *buf, size_t size) {
            switch (conversion) {
            case 's': return print(buf, size, format, text);
            case 'p': return print(buf, size, format, reinterpret_cast<void *>(value));
            case 'n': return print(buf, size, format, &counted);
            case '%': return print(buf, size, format);
            default:
                if (wide || wide_j) return print(buf, size, format, value);
                if (rank[0] == 'l' || rank[0] == 'z' || rank[0] == 't')
                    return print(buf, size, format, static_cast<long>(value));
                return print(buf, size, format, static_cast<int>(value));
            }
        };
        auto run = [&](char *buf, size_t size) { return run_with(keel_format, buf, size); };
        n = run(whole, sizeof whole);
        check(n >= 0 && n < static_cast<int>(sizeof whole), "length fits", round);
        if (n < 0 || n >= static_cast<int>(sizeof whole)) continue;
        check(whole[n] == 0 && ::strlen(whole) == static_cast<size_t>(n), "terminated at count", round);
        size_t size = below(static_cast<unsigned>(n) + 2);
        ::memset(part, '#', sizeof part);
        int again = run(size ? part : nullptr, size);
        check(again == n, "same count when cut", round);
        if (size > 0) {
            size_t kept = size - 1 < static_cast<size_t>(n) ? size - 1 : static_cast<size_t>(n);
            check(::memcmp(part, whole, kept) == 0 && part[kept] == 0, "cut is a prefix", round);
            check(part[kept + 1] == '#' || kept + 1 >= size, "nothing written past the size", round);
        }
        if (conversion == 'n') check(counted == 2, "%n counts what came before", round);

        // Through a sink, in windows of 1 to 16 bytes: the same text and
        // count, however the windows cut the fields.
        counted = 0;
        int windowed = run_with(keel_format_windows, part, 1 + below(16));
        check(windowed == n && ::strcmp(part, whole) == 0, "windows give the same text", round);
        if (conversion == 'n') check(counted == 2, "%n counts across windows", round);
    }

    // Integer conversions against the host, where both follow ISO C:
    // every flag but the apostrophe (keel's grouping) and, on unsigned
    // conversions, plus and space (keel's own rule); widths, precisions
    // (0 and absent included), every rank, zero and the extreme values
    // often.
    static const char integer_flags[] = "-+ #0";
    static const char integer_conversions[] = "diouxX";
    static const char *const integer_ranks[] = {"hh", "h", "", "l", "ll", "j", "z", "t"};
    for (unsigned round = 0; round < 60000; ++round) {
        char format[64];
        size_t used = 0;
        format[used++] = '[';
        format[used++] = '%';
        char conversion = integer_conversions[below(6)];
        bool is_signed = conversion == 'd' || conversion == 'i';
        for (unsigned k = below(4); k > 0; --k) {
            char flag = integer_flags[below(5)];
            if (!is_signed && (flag == '+' || flag == ' ')) continue;
            format[used++] = flag;
        }
        if (below(2)) used += static_cast<size_t>(snprintf(format + used, 8, "%u", below(25)));
        if (below(2)) {
            format[used++] = '.';
            if (below(4)) used += static_cast<size_t>(snprintf(format + used, 8, "%u", below(22)));
        }
        const char *rank = integer_ranks[below(8)];
        used += static_cast<size_t>(snprintf(format + used, 8, "%s%c]", rank, conversion));
        format[used] = 0;

        long long v;
        switch (below(8)) {
        case 0: v = 0; break;
        case 1: v = below(2) ? INT64_MIN : INT64_MAX; break;
        case 2: v = static_cast<long long>(below(2) ? 0xFFFFFFFFull : 0x100000000ull); break;
        case 3: v = static_cast<long long>(below(2) ? 999999999999ull : 1000000000000ull); break;
        default: v = static_cast<long long>(next()) >> below(64); break;
        }
        char mine[128], theirs[128];
        int a, b;
        if (rank[0] == 'l' && rank[1] == 'l') {
            a = keel_format(mine, sizeof mine, format, v);
            b = snprintf(theirs, sizeof theirs, format, v);
        } else if (rank[0] == 'j') {
            a = keel_format(mine, sizeof mine, format, static_cast<intmax_t>(v));
            b = snprintf(theirs, sizeof theirs, format, static_cast<intmax_t>(v));
        } else if (rank[0] == 'l' || rank[0] == 'z' || rank[0] == 't') {
            a = keel_format(mine, sizeof mine, format, static_cast<long>(v));
            b = snprintf(theirs, sizeof theirs, format, static_cast<long>(v));
        } else {
            a = keel_format(mine, sizeof mine, format, static_cast<int>(v));
            b = snprintf(theirs, sizeof theirs, format, static_cast<int>(v));
        }
        bool ok = a == b && ::strcmp(mine, theirs) == 0;
        check(ok, "integer conversion against host", round);
        if (!ok && failed <= 20) printf("  %s of %lld: \"%s\", host \"%s\"\n", format, v, mine, theirs);
    }

    // Plain decimal, hex and octal of wide values.
    for (unsigned round = 0; round < 20000; ++round) {
        long long v = static_cast<long long>(next()) >> below(64);
        char mine[64], theirs[64];
        keel_format(mine, sizeof mine, "%lld|%llx|%llo|%-8d|%08x", v, v, v, static_cast<int>(v),
                    static_cast<unsigned>(v));
        snprintf(theirs, sizeof theirs, "%lld|%llx|%llo|%-8d|%08x", v, v, v, static_cast<int>(v),
                 static_cast<unsigned>(v));
        check(::strcmp(mine, theirs) == 0, "decimal, hex and octal against host", round);
    }
}

// Scans with keel's engine.
int keel_scan(const char *input, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int n = keel::vsscanf(input, format, ap);
    va_end(ap);
    return n;
}

void check_scanning() {
    // Random formats of up to six conversions over a small input alphabet.
    // Every destination is a heap block of exactly the size its width
    // allows, so the sanitizer sees any byte written past it. The pieces
    // are those where keel and the host follow the same standard: integer
    // widths below ten digits (no overflow rules come in), %c of one byte
    // only (a field cut short by the end of the input is incomplete for
    // keel; the host stores and counts it), and no 'x' in the input of a
    // format with %x or %i (keel takes "0x" without a hexadecimal digit as
    // no number, as ISO C says; glibc 2.36 reads it as 0).
    static const char *integer_ranks[] = {"hh", "h", "", "ll"};
    static const char integer_conversions[] = "duxoi";
    static const char *sets[] = {"[a-c]", "[^ ,]", "[0-9]", "[]a]", "[^a-c-]", "[ab-]"};
    static const char input_bytes[] = "0123456789abc ,]-+x\n";
    enum kind { INT8, INT16, INT32, INT64, TEXT, BYTES, COUNT };
    for (unsigned round = 0; round < 30000; ++round) {
        char format[128] = "", input[40];
        unsigned ilen = below(30);
        for (unsigned i = 0; i < ilen; ++i) input[i] = input_bytes[below(sizeof input_bytes - 1)];
        input[ilen] = 0;

        kind kinds[6];
        unsigned sizes[6];
        unsigned count = 0;
        size_t used = 0;
        unsigned pieces = 1 + below(6);
        bool takes_prefix = false;
        for (unsigned piece = 0; piece < pieces && count < 6; ++piece) {
            char one[32];
            unsigned width = 1 + below(9);
            bool suppress = below(5) == 0;
            switch (below(7)) {
            case 0:
            case 1: {
                unsigned r = below(4);
                char conversion = integer_conversions[below(5)];
                takes_prefix |= conversion == 'x' || conversion == 'i';
                snprintf(one, sizeof one, "%%%s%u%s%c", suppress ? "*" : "", width,
                         integer_ranks[r], conversion);
                if (!suppress) {
                    kinds[count] = r == 0 ? INT8 : r == 1 ? INT16 : r == 2 ? INT32 : INT64;
                    sizes[count++] = r == 0 ? 1 : r == 1 ? 2 : r == 2 ? 4 : 8;
                }
                break;
            }
            case 2:
                snprintf(one, sizeof one, "%%%s%u%s", suppress ? "*" : "", width, sets[below(6)]);
                if (!suppress) {
                    kinds[count] = TEXT;
                    sizes[count++] = width + 1;
                }
                break;
            case 3:
                snprintf(one, sizeof one, "%%%sc", suppress ? "*" : "");
                if (!suppress) {
                    kinds[count] = BYTES;
                    sizes[count++] = 1;
                }
                break;
            case 4:
                snprintf(one, sizeof one, "%%%s%us", suppress ? "*" : "", width);
                if (!suppress) {
                    kinds[count] = TEXT;
                    sizes[count++] = width + 1;
                }
                break;
            case 5:
                // %n stores but does not count: it takes a slot of its own.
                snprintf(one, sizeof one, "%%n");
                kinds[count] = COUNT;
                sizes[count++] = sizeof(int);
                break;
            default:
                snprintf(one, sizeof one, "%s", (const char *[]){" ", ",", " , ", "a", "%%", "x"}[below(6)]);
                break;
            }
            size_t n = ::strlen(one);
            ::memcpy(format + used, one, n + 1);
            used += n;
        }

        if (takes_prefix)
            for (unsigned i = 0; i < ilen; ++i)
                if (input[i] == 'x') input[i] = 'b';

        unsigned char *mine[6], *theirs[6];
        for (unsigned k = 0; k < 6; ++k) {
            unsigned size = k < count ? sizes[k] : 1;
            mine[k] = static_cast<unsigned char *>(::malloc(size));
            theirs[k] = static_cast<unsigned char *>(::malloc(size));
            ::memset(mine[k], 0x5a, size);
            ::memset(theirs[k], 0x5a, size);
        }
        int a = keel_scan(input, format, mine[0], mine[1], mine[2], mine[3], mine[4], mine[5]);
        int b = ::sscanf(input, format, theirs[0], theirs[1], theirs[2], theirs[3], theirs[4],
                         theirs[5]);
        bool agree = a == b;
        check(agree, "sscanf count against host", round);
        if (!agree && failed <= 20)
            printf("  input \"%s\" format \"%s\": %d, host %d\n", input, format, a, b);
        check(a <= static_cast<int>(count), "no more stored than asked for", round);
        // Every slot the host wrote (it leaves the pattern in the others)
        // must hold the same; slots written by neither stay the pattern.
        for (unsigned k = 0; k < count; ++k) {
            bool same = kinds[k] == TEXT && theirs[k][0] != 0x5a
                            ? ::strcmp(reinterpret_cast<char *>(mine[k]),
                                       reinterpret_cast<char *>(theirs[k])) == 0
                            : ::memcmp(mine[k], theirs[k], sizes[k]) == 0;
            check(same, "sscanf value against host", round);
            if (!same && failed <= 20) printf("  input \"%s\" format \"%s\" slot %d\n", input, format, k);
        }
        for (unsigned k = 0; k < 6; ++k) {
            ::free(mine[k]);
            ::free(theirs[k]);
        }
    }
}

// Rounds of the floating-point comparisons; KEEL_FLOAT_ROUNDS sets another
// count for a longer run by hand.
unsigned long float_rounds() {
    const char *text = getenv("KEEL_FLOAT_ROUNDS");
    return text != nullptr ? strtoul(text, nullptr, 10) : 50000;
}

double double_from(uint64_t bits) {
    double v;
    ::memcpy(&v, &bits, sizeof v);
    return v;
}

// Doubles of every kind: random bit patterns (NaNs and infinities too),
// tiny and subnormal values, short binary fractions (exact ties for the
// decimal rounding), and integers times powers of ten.
double random_double() {
    switch (below(5)) {
    case 0: return double_from(next());
    case 1: return double_from(next() >> below(64));
    case 2: return static_cast<double>(static_cast<int64_t>(next()) >> below(64)) / (1u << below(20));
    case 3: return static_cast<double>(below(100000)) * ::pow(10.0, static_cast<int>(below(80)) - 40);
    default: return double_from((next() & 0x800fffffffffffffULL) | uint64_t{below(2048)} << 52);
    }
}

void check_float_formatting() {
    // The host's glibc prints exact, correctly rounded digits, so keel must
    // agree with it byte for byte on every format.
    static const char conversions[] = "fFeEgGaA";
    static const char flag_set[] = "-+ #0";
    static char mine[4096], theirs[4096];
    unsigned long rounds = float_rounds();
    unsigned long differences = 0;
    for (unsigned long round = 0; round < rounds; ++round) {
        char format[40];
        unsigned n = 0;
        format[n++] = '<';
        format[n++] = '%';
        for (unsigned i = 0; i < 5; ++i)
            if (below(4) == 0) format[n++] = flag_set[i];
        if (below(3) == 0) n += static_cast<unsigned>(snprintf(format + n, 8, "%u", below(40)));
        if (below(4) != 0) {
            unsigned precision = below(50) == 0 ? below(1200) : below(30);
            n += static_cast<unsigned>(snprintf(format + n, 8, ".%u", precision));
        }
        format[n++] = conversions[below(8)];
        format[n++] = '>';
        format[n] = 0;
        double v = random_double();
        int a = keel_format(mine, sizeof mine, format, v);
        int b = snprintf(theirs, sizeof theirs, format, v);
        bool same = a == b && ::strcmp(mine, theirs) == 0;
        if (!same && ++differences <= 10)
            printf("  printf \"%s\" of %a: keel \"%s\", host \"%s\"\n", format, v, mine, theirs);
        check(same, "floating-point printf against host", round);
    }
    printf("printf: %lu random doubles and formats, %lu differences from the host\n", rounds,
           differences);
}

// A random decimal or hexadecimal text of up to `room` bytes that strtod
// reads at least partly.
void random_number_text(char *s, size_t room) {
    size_t n = 0;
    if (below(3) == 0) s[n++] = below(2) ? '-' : '+';
    switch (below(6)) {
    case 0:
    case 1: {
        // Digits with a point somewhere and an optional exponent.
        unsigned digits = 1 + below(below(8) == 0 ? 120 : 25);
        unsigned point = below(digits + 1);
        for (unsigned i = 0; i < digits && n + 16 < room; ++i) {
            if (i == point) s[n++] = '.';
            s[n++] = static_cast<char>('0' + below(10));
        }
        if (below(2)) n += static_cast<size_t>(snprintf(s + n, 16, "e%d", static_cast<int>(below(720)) - 360));
        break;
    }
    case 2: {
        // A double printed with 17 or more digits and its last digit changed.
        double v = fabs(random_double());
        if (!isfinite(v)) v = 1.5;
        n += static_cast<size_t>(snprintf(s + n, room - n, "%.*e", 16 + static_cast<int>(below(4)), v));
        char *e = ::strchr(s, 'e');
        if (e != nullptr && e[-1] >= '0' && e[-1] <= '9') e[-1] = static_cast<char>('0' + below(10));
        break;
    }
    case 3: {
        // The exact halfway point between two neighbouring doubles, or a hair
        // above or below it: long double holds it exactly.
        uint64_t bits = next() >> (below(3) == 0 ? below(64) : 1);
        if (bits >= 0x7fefffffffffffffULL) bits = 0x3ff8000000000000ULL;
        double v = double_from(bits);
        long double half = (static_cast<long double>(double_from(bits + 1)) - v) / 2;
        snprintf(s + n, room - n - 80, "%.780Le", static_cast<long double>(v) + half);
        char *e = ::strchr(s + n, 'e');
        char exponent[16];
        ::strcpy(exponent, e);
        char *end = e;
        while (end[-1] == '0') --end;
        unsigned change = below(3);
        if (change == 1) {
            ::memcpy(end, "0001", 4);
            end += 4;
        } else if (change == 2 && end[-1] > '0' && end[-1] <= '9') {
            --end[-1];
            ::memset(end, '9', 40);
            end += 40;
        }
        ::strcpy(end, exponent);
        return;
    }
    case 4:
        n += static_cast<size_t>(snprintf(s + n, room - n, "%a", random_double()));
        break;
    default: {
        static const char *words[] = {"inf", "INFINITY", "Infinit", "nan", "NaN(abc_1)", "nan(",
                                      "0x", "0x.p1", ".", "1e", "1e+", ".5e-3x", "0x1.8p", "1.e5"};
        n += static_cast<size_t>(snprintf(s + n, room - n, "%s", words[below(14)]));
        break;
    }
    }
    s[n] = 0;
}

bool same_double(double a, double b) {
    return (a != a && b != b) || ::memcmp(&a, &b, sizeof a) == 0;
}

void check_float_parsing() {
    // strtod and strtof against the host: value bits (any NaN matches any
    // NaN), end pointer and errno.
    static char text[1200];
    unsigned long rounds = float_rounds();
    unsigned long differences = 0;
    for (unsigned long round = 0; round < rounds; ++round) {
        random_number_text(text, sizeof text);
        char *mine_end, *theirs_end;
        errno = 0;
        double mine = keel::strtod(text, &mine_end);
        int mine_errno = errno;
        errno = 0;
        double theirs = ::strtod(text, &theirs_end);
        bool same = (::memcmp(&mine, &theirs, sizeof mine) == 0 || (mine != mine && theirs != theirs)) &&
                    mine_end == theirs_end && mine_errno == errno;
        errno = 0;
        float mine_single = keel::strtof(text, &mine_end);
        mine_errno = errno;
        errno = 0;
        float theirs_single = ::strtof(text, &theirs_end);
        same = same &&
               (::memcmp(&mine_single, &theirs_single, sizeof mine_single) == 0 ||
                (mine_single != mine_single && theirs_single != theirs_single)) &&
               mine_end == theirs_end && mine_errno == errno;
        if (!same && ++differences <= 10) printf("  strtod/strtof \"%s\"\n", text);
        check(same, "strtod and strtof against host", round);

        // The same text through sscanf with a width. The field is the
        // longest text that is a number or the beginning of one, and it
        // fails unless it is a number as a whole (ISO C; the host's sscanf
        // reads as strtod does instead). So: where keel reads a value, the
        // host's strtod reads the same from the same bytes; where keel
        // fails, the host's strtod reads nothing or stops before a byte
        // that goes on with a number.
        if (round % 8 == 0) {
            unsigned width = 1 + below(30);
            char format[16];
            snprintf(format, sizeof format, "%%%ulf%%n", width);
            double a = 0;
            int keel_taken = 0;
            int ra = keel_scan(text, format, &a, &keel_taken);
            size_t skipped = ::strspn(text, " \t\n\v\f\r");
            char field[40] = {};
            ::strncpy(field, text + skipped, width);
            char *field_end;
            double value = ::strtod(field, &field_end);
            bool goes_on = field_end != field && *field_end != 0 &&
                           (::strchr("eEpP+-xX(_", *field_end) != nullptr ||
                            ::isalnum(static_cast<unsigned char>(*field_end)));
            bool agree = ra == 1 ? same_double(a, value) &&
                                       keel_taken == static_cast<int>(skipped + (field_end - field))
                                 : field_end == field || goes_on;
            check(agree, "sscanf %lf against host", round);
            if (!agree && failed <= 20)
                printf("  sscanf \"%s\" with %s: keel %d %a, host strtod %a\n", text, format, ra, a, value);
        }
    }
    printf("strtod, strtof: %lu random texts, %lu differences from the host\n", rounds, differences);
}

template <class T> bool same_value(T a, T b) {
    return (a != a && b != b) || ::memcmp(&a, &b, sizeof a) == 0;
}

void check_math() {
    for (unsigned round = 0; round < 100000; ++round) {
        double x = random_double(), y = random_double();
        int n = static_cast<int>(below(4400)) - 2200;
        int e1 = 0, e2 = 0;
        double w1, w2;
        check(same_value(keel::fabs(x), ::fabs(x)) && same_value(keel::copysign(x, y), ::copysign(x, y)),
              "fabs, copysign", round);
        check(same_value(keel::floor(x), ::floor(x)) && same_value(keel::ceil(x), ::ceil(x)) &&
                  same_value(keel::trunc(x), ::trunc(x)) && same_value(keel::round(x), ::round(x)),
              "floor, ceil, trunc, round", round);
        if (::fabs(x) < 2e9) check(keel::lround(x) == ::lround(x), "lround", round);
        check(same_value(keel::fmod(x, y), ::fmod(x, y)), "fmod", round);
        check(same_value(keel::sqrt(x), ::sqrt(x)), "sqrt", round);
        errno = 0;
        double scaled = keel::ldexp(x, n);
        int mine_errno = errno;
        errno = 0;
        check(same_value(scaled, ::ldexp(x, n)) && mine_errno == errno, "ldexp", round);
        check(same_value(keel::frexp(x, &e1), ::frexp(x, &e2)) && e1 == e2, "frexp", round);
        check(same_value(keel::modf(x, &w1), ::modf(x, &w2)) && same_value(w1, w2), "modf", round);
        check(same_value(keel::nextafter(x, y), ::nextafter(x, y)), "nextafter", round);
        check(same_value(keel::fmin(x, y), ::fmin(x, y)) && same_value(keel::fmax(x, y), ::fmax(x, y)),
              "fmin, fmax", round);

        float fx = static_cast<float>(x), fy = static_cast<float>(y);
        if (below(2)) {
            uint32_t bits = static_cast<uint32_t>(next()) >> below(32);
            ::memcpy(&fx, &bits, sizeof fx);
        }
        float g1, g2;
        check(same_value(keel::floorf(fx), ::floorf(fx)) && same_value(keel::ceilf(fx), ::ceilf(fx)) &&
                  same_value(keel::truncf(fx), ::truncf(fx)) && same_value(keel::roundf(fx), ::roundf(fx)),
              "floorf, ceilf, truncf, roundf", round);
        check(same_value(keel::fmodf(fx, fy), ::fmodf(fx, fy)) && same_value(keel::sqrtf(fx), ::sqrtf(fx)),
              "fmodf, sqrtf", round);
        check(same_value(keel::ldexpf(fx, n), ::ldexpf(fx, n)), "ldexpf", round);
        check(same_value(keel::frexpf(fx, &e1), ::frexpf(fx, &e2)) && e1 == e2, "frexpf", round);
        check(same_value(keel::modff(fx, &g1), ::modff(fx, &g2)) && same_value(g1, g2), "modff", round);
        check(same_value(keel::nextafterf(fx, fy), ::nextafterf(fx, fy)), "nextafterf", round);
    }
}

int compare_ints(const void *a, const void *b) {
    int x = *static_cast<const int *>(a), y = *static_cast<const int *>(b);
    return (x > y) - (x < y);
}

void check_sorting() {
    static int mine[3000], theirs[3000];
    for (unsigned round = 0; round < 300; ++round) {
        unsigned n = below(3000);
        unsigned spread = 1 + below(round % 3 == 0 ? 5 : 100000);
        for (unsigned i = 0; i < n; ++i) mine[i] = theirs[i] = static_cast<int>(below(spread));
        keel::qsort(mine, n, sizeof mine[0], compare_ints);
        ::qsort(theirs, n, sizeof theirs[0], compare_ints);
        // Integers equal under the comparison are identical, so the two
        // sorts must agree element for element.
        check(::memcmp(mine, theirs, n * sizeof mine[0]) == 0, "qsort against host", round);
        if (n > 0) {
            int key = mine[below(n)];
            auto *hit = static_cast<int *>(keel::bsearch(&key, mine, n, sizeof mine[0], compare_ints));
            check(hit != nullptr && *hit == key, "bsearch finds a present key", round);
        }
    }
}

void check_matching() {
    // Random patterns and strings over a small alphabet, under every mix of
    // the three flags, against the host. Left out, where keel keeps rules
    // of its own: a '\\' inside a set or ending the pattern (an ordinary
    // byte to keel, an escape to the host); "[." "[=" "[:" that do not
    // close (ordinary bytes to keel, an invalid pattern to the host); and
    // an escaped '/' after a '*' under FNM_PATHNAME, which the host fails
    // to meet with the string's '/'.
    static const char pattern_bytes[] = "ab.*?[]!-/\\";
    static const char text_bytes[] = "ab.-]/[!";
    static const int flag_sets[] = {0, FNM_PATHNAME, FNM_PERIOD, FNM_NOESCAPE,
                                    FNM_PATHNAME | FNM_PERIOD};
    unsigned compared = 0;
    for (unsigned round = 0; round < 200000; ++round) {
        char pattern[12], text[12];
        unsigned plen = below(10), tlen = below(10);
        for (unsigned i = 0; i < plen; ++i) pattern[i] = pattern_bytes[below(sizeof pattern_bytes - 1)];
        for (unsigned i = 0; i < tlen; ++i) text[i] = text_bytes[below(sizeof text_bytes - 1)];
        pattern[plen] = text[tlen] = 0;
        int flags = flag_sets[below(sizeof flag_sets / sizeof flag_sets[0])];
        const char *bracket = ::strchr(pattern, '[');
        const char *backslash = ::strrchr(pattern, '\\');
        if (!(flags & FNM_NOESCAPE) && backslash && (bracket || backslash[1] == 0)) continue;
        if (::strstr(pattern, "[.") || ::strstr(pattern, "[=") || ::strstr(pattern, "[:")) continue;
        if ((flags & FNM_PATHNAME) && !(flags & FNM_NOESCAPE) && ::strstr(pattern, "\\/")) continue;
        bool mine = keel::fnmatch(pattern, text, flags) == 0;
        bool theirs = ::fnmatch(pattern, text, flags) == 0;
        if (mine != theirs) ::fprintf(stderr, "fnmatch(\"%s\", \"%s\", %d): keel %d host %d\n", pattern, text, flags, mine, theirs);
        check(mine == theirs, "fnmatch against host", round);
        ++compared;
    }
    check(compared > 50000, "fnmatch: enough cases compared", compared);
}

// Random address texts built from the pieces addresses are made of, read
// by keel and by the host. inet_pton follows the standard on both sides;
// inet_aton's traditional forms are those of the host, except that keel
// refuses white space and text after the address, which the host ignores.
void check_addresses() {
    static const char *const pieces[] = {"0", "1", "9", "00", "01", "255", "256", "ffff", "FfFf",
                                         "12345", "0x1f", "0X", "::", ":", ".", "1.2.3.4",
                                         "192.0.2.1", "abc", "g", "-", "+", "4294967295"};
    unsigned compared = 0;
    for (unsigned round = 0; round < 200000; ++round) {
        char text[64] = "";
        unsigned count = 1 + below(6);
        for (unsigned i = 0; i < count; ++i) {
            const char *piece = pieces[below(sizeof pieces / sizeof pieces[0])];
            if (::strlen(text) + ::strlen(piece) < sizeof text) ::strcat(text, piece);
        }
        unsigned char mine[16], theirs[16];
        ::memset(mine, 0xAA, sizeof mine);
        ::memset(theirs, 0xAA, sizeof theirs);
        int family = round & 1 ? AF_INET6 : AF_INET;
        int a = keel::inet_pton(family, text, mine);
        int b = ::inet_pton(family, text, theirs);
        if (a != b || ::memcmp(mine, theirs, sizeof mine) != 0)
            ::fprintf(stderr, "inet_pton(%d, \"%s\"): keel %d host %d\n", family, text, a, b);
        check(a == b && ::memcmp(mine, theirs, sizeof mine) == 0, "inet_pton against host", round);

        struct in_addr x = {0x12345678}, y = {0x12345678};
        a = keel::inet_aton(text, &x);
        b = ::inet_aton(text, &y);
        if (a != b || x.s_addr != y.s_addr)
            ::fprintf(stderr, "inet_aton(\"%s\"): keel %d host %d\n", text, a, b);
        check(a == b && x.s_addr == y.s_addr, "inet_aton against host", round);
        ++compared;
    }
}

}  // namespace

int main() {
    static const struct {
        const char *name;
        void (*run)();
    } parts[] = {
        {"strings", check_strings},
        {"word-at-a-time blocks", check_block_routines},
        {"bounded parsing", check_parsing},
        {"strto* against host", check_standard_parsing},
        {"division", check_division},
        {"printf", check_formatting},
        {"sscanf against host", check_scanning},
        {"floating-point printf against host", check_float_formatting},
        {"strtod, strtof, sscanf %lf against host", check_float_parsing},
        {"math against host libm", check_math},
        {"sorting", check_sorting},
        {"fnmatch", check_matching},
        {"addresses", check_addresses},
    };
    for (const auto &part : parts) {
        int before = passed + failed;
        part.run();
        printf("%s: %d checks\n", part.name, passed + failed - before);
    }
    printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
