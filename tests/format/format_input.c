/* The formatted-input engine: a table of (input, format, result, stored
   values), realistic lines among them, then the va_list entry.

   Every row passes the same six destinations, each a 16-byte slot filled
   with a pattern beforehand; a row describes what each slot must hold
   afterwards, so a store of the wrong width, a terminator where none
   belongs or a store into a slot that should stay untouched all show. */
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>

#include "check.h"

#define SLOTS 6
#define SLOT_SIZE 16
#define FILL 0xA5

/* Slot kinds, one character per slot:
     '1' '2' '4' '8'  an integer of that many bytes, little-endian, and
                      the rest of the slot untouched
     's'              the string want[k] with its terminator, then
                      untouched bytes
     'c'              exactly the bytes of want[k], no terminator: the
                      next byte is untouched
     '-'              the whole slot untouched
   A slot beyond the kinds string must be untouched too. */
struct scan_case {
    const char *input;
    const char *format;
    int result;
    const char *kinds;
    const char *want[SLOTS];
};

static const struct scan_case cases[] = {
    /* the basic behaviours */
    {"12 abc", "%d %s", 2, "4s", {"12", "abc"}},
    {"", "%d", -1, "-", {0}},
    {"   ", "%d", -1, "-", {0}},
    {"", "x", -1, "", {0}},           /* the input fails at a literal too */
    {"", "a%d", -1, "-", {0}},
    {"abc", "%d", 0, "-", {0}},
    {"12", "%d%d", 1, "4-", {"12"}},
    {"12 x", "%d %d", 1, "4-", {"12"}},
    /* a sign without digits is no number */
    {"-x", "%d", 0, "-", {0}},
    {"+", "%d", 0, "-", {0}},
    {"-", "%d", 0, "-", {0}},
    {"+x", "%d", 0, "-", {0}},
    {" - 5", "%d", 0, "-", {0}},
    {"10,-,30", "%d,%d,%d", 1, "4--", {"10"}},
    {" x", "x%n", 0, "-", {0}},       /* a literal skips no white space */
    {"  %5", "%%%d", 1, "4", {"5"}},  /* '%%' does */
    /* the input failing is an EOF result only while nothing is stored */
    {"5", "%*d%d", -1, "--", {0}},
    {"ab", "%s%c", 1, "s-", {"ab"}},
    {"f3", " %*12s", 0, "", {0}},
    {"12345", "%3d%d", 2, "44", {"123", "45"}},
    {"  12345", "%3d", 1, "4", {"123"}}, /* skipped white space is free */
    {"\t\n\v\f\r 42", "%d", 1, "4", {"42"}},
    {"\xa0" "7", "%d", 1, "4", {"7"}},
    {"", "", 0, "", {0}},
    {"abc", "", 0, "", {0}},
    {"x", "y", 0, "", {0}},
    {"a \t b", "a b%n", 0, "4", {"5"}},
    {"ab", "a b%n", 0, "4", {"2"}},   /* format white space matches none */
    {"5%", "%d%%", 1, "4", {"5"}},
    {"5x", "%d%%", 1, "4", {"5"}},
    {"%", "%%", 0, "", {0}},
    {"%5", "%%%d", 1, "4", {"5"}},
    {"1.5", "%k", 0, "-", {0}},       /* an unknown conversion */
    {"7", "%y%d", 0, "--", {0}},
    {"7", "%", 0, "-", {0}},          /* a format ending in '%' just ends */

    /* integer bases */
    {"0x1A", "%i", 1, "4", {"26"}},
    {"017", "%i", 1, "4", {"15"}},
    {"-0x10", "%i", 1, "4", {"-16"}},
    {"08", "%i%d", 2, "44", {"0", "8"}},
    {"0x1A", "%x", 1, "4", {"26"}},
    {"0X1a", "%X", 1, "4", {"26"}},
    {"ff", "%x", 1, "4", {"255"}},
    {"777", "%o", 1, "4", {"511"}},
    {"8", "%o", 0, "-", {0}},
    {"-1", "%u", 1, "4", {"0xffffffff"}},
    {"4294967297", "%d", 1, "4", {"1"}},
    {"1234", "%p", 1, "4", {"1234"}},
    {"0x10", "%p", 1, "4", {"16"}},
    {"0x10", "%llp", 1, "4", {"16"}},  /* a pointer is 32 bits always */
    {"0x10", "%hhP", 1, "4", {"16"}},

    /* size ranks */
    {"300", "%hhu", 1, "1", {"44"}},
    {"-1", "%hhd", 1, "1", {"255"}},
    {"300", "%hhhu", 1, "1", {"44"}},  /* clamped to char */
    {"70000", "%hd", 1, "2", {"4464"}},
    {"-2", "%hx", 1, "2", {"0xfffe"}},
    {"-9000000000", "%lld", 1, "8", {"-9000000000"}},
    {"ffffffffffffffff", "%llx", 1, "8", {"0xffffffffffffffff"}},
    {"123456789012", "%jd", 1, "8", {"123456789012"}},
    {"123456789012", "%qd", 1, "8", {"123456789012"}},
    {"123456789012", "%Lu", 1, "8", {"123456789012"}},
    {"123456789012", "%llllu", 1, "8", {"123456789012"}}, /* clamped */
    {"123456789012", "%lu", 1, "4", {"0xbe991a14"}},
    {"123456789012", "%zu", 1, "4", {"0xbe991a14"}},
    {"123456789012", "%td", 1, "4", {"0xbe991a14"}},
    {"123456789012", "%hlld", 1, "4", {"0xbe991a14"}}, /* -1 + 2 = long */

    /* widths */
    {"0x1F", "%3x%x", 2, "44", {"1", "15"}},  /* the prefix counts */
    {"0x1F", "%2x%x", 0, "--", {0}},          /* "0x" alone is no number */
    {"0x", "%2i", 0, "-", {0}},
    {"0x", "%i", 0, "-", {0}},
    {"0xg", "%x", 0, "-", {0}},
    {"0x", "%1i%n", 1, "44", {"0", "1"}},     /* the '0' alone is */
    {"0", "%i", 1, "4", {"0"}},
    {"-123", "%2d%d", 2, "44", {"-1", "23"}}, /* so does the sign */
    {"5", "%0d", 0, "-", {0}},
    {"abcdefgh", "%5s%s", 2, "ss", {"abcde", "fgh"}},
    {"abc", "%99999999999s", 1, "s", {"abc"}},
    {"123", "%99999999999d", 1, "4", {"123"}},

    /* assignment suppression: no argument, no count */
    {"1 2", "%*d %d", 1, "4", {"2"}},
    {"1 2", "%**d %d", 1, "4", {"2"}},
    {"abcdef", "%*3c%s", 1, "s", {"def"}},
    {"abc", "%*c%c", 1, "c", {"b"}},
    {"abc123", "%*[abc]%d", 1, "4", {"123"}},
    {"abc", "%*d", 0, "-", {0}},
    {"", "%*d", -1, "-", {0}},

    /* %n: bytes consumed, by rank, never counted */
    {"ab cd", "%*s%n", 0, "4", {"2"}},
    {"abc", "%*s%n", 0, "4", {"3"}},  /* the input ended after the field */
    {"abc", "%15s%n", 1, "s4", {"abc", "3"}},
    {"abc", "%[a-c]%n", 1, "s4", {"abc", "3"}},
    {"", "%n", 0, "4", {"0"}},
    {"  ", " %n", 0, "4", {"2"}},
    {"12 34", "%d%n %d%n", 2, "4444", {"12", "2", "34", "5"}},
    {"123", "%d%hhn", 1, "41", {"123", "3"}},
    {"123", "%d%lln", 1, "48", {"123", "3"}},
    {"123", "%d%*n%d", 1, "4-", {"123"}},

    /* %c: exactly n bytes, white space included, no terminator */
    {"abc", "%2c", 1, "c", {"ab"}},
    {"a", "%2c", -1, "c", {"a"}},
    {"ab", "%c%2c", 1, "cc", {"a", "b"}},
    {"a b", "%c%c%c", 3, "ccc", {"a", " ", "b"}},
    {"", "%c", -1, "-", {0}},
    {"a", "%*2c", -1, "-", {0}},

    /* %s: leading white space skipped, the field then up to white space */
    {"abc def", "%s%s", 2, "ss", {"abc", "def"}},
    {"abc def", "%s%s%n", 2, "ss4", {"abc", "def", "7"}},
    {"abc   def", "%s %s", 2, "ss", {"abc", "def"}},
    {"  eth0   up", "%15s %15s", 2, "ss", {"eth0", "up"}},
    {" abc", "%s", 1, "s", {"abc"}},
    {"", "%s", -1, "-", {0}},
    {"  \n", "%s", -1, "-", {0}},
    {"   ", "%c", 1, "c", {" "}},     /* %c skips nothing */
    {"abc", "%s%n", 1, "s4", {"abc", "3"}},
    {"abcdef", "%3s%n", 1, "s4", {"abc", "3"}},

    /* scan sets */
    {"abc,def", "%[abc],%s", 2, "ss", {"abc", "def"}},
    {"x]y", "%[]x]", 1, "s", {"x]"}},
    {"a-b", "%[-ab]", 1, "s", {"a-b"}},
    {"a-b", "%[ab-]", 1, "s", {"a-b"}},
    {"]-]x", "%[]-]", 1, "s", {"]-]"}},
    {"hello world", "%[^ ]", 1, "s", {"hello"}},
    {"hello world", "%3[^ ]", 1, "s", {"hel"}},
    {"abc]", "%[^]]", 1, "s", {"abc"}},
    {"xa-b", "%[^-a]", 1, "s", {"x"}},
    /* only the first '^' inverts; one right after it is a member */
    {"ab^c", "%[^^]", 1, "s", {"ab"}},
    {"a^xb", "%[^^x]", 1, "s", {"a"}},
    {"a^^b", "%[a^]%n", 1, "s4", {"a^^", "3"}},
    {"a^b7", "%[^^]^%[b]%d", 3, "ss4", {"a", "b", "7"}},
    {"b", "%[a]", 0, "-", {0}},
    {"", "%[a]", -1, "-", {0}},
    {"aab", "%[a]%n", 1, "s4", {"aa", "2"}},
    {"aa", "%[a]%n", 1, "s4", {"aa", "2"}},  /* stopped at the end of input */
    {"abc", "%[abc", 0, "-", {0}},      /* a set that never closes */
    {"\xff\xfe" "a", "%[\xfe\xff]", 1, "s", {"\xff\xfe"}},
    {"\xff\xfe" "a", "%[^a]", 1, "s", {"\xff\xfe"}},
    /* ranges: the character before the dash through the one after it */
    {"abcd", "%[a-c]", 1, "s", {"abc"}},
    {"cbad", "%[a-c]", 1, "s", {"cba"}},
    {"-abc", "%[a-c]", 0, "-", {0}},
    {"azbxq", "%[a-cx-z]", 1, "s", {"azbx"}},
    {"xyzbq", "%[^a-c]", 1, "s", {"xyz"}},
    {"DEADbeef01g", "%[0-9a-fA-F]", 1, "s", {"DEADbeef01"}},
    {"aab", "%[a-a]", 1, "s", {"aa"}},
    {"-zab", "%[z-a]", 1, "s", {"-za"}}, /* backwards: three members */
    {"a-c", "%[a-]", 1, "s", {"a-"}},
    {"\x7f\x80\x81\x82", "%[\x7f-\x81]", 1, "s", {"\x7f\x80\x81"}},
    {"0123456789:", "%[0-9]:", 1, "s", {"0123456789"}},

    /* realistic lines */
    {"/dev/sda1 /boot ext4 rw,relatime 0 2",
     "%15s %15s %15s %15s %d %d", 6, "ssss44",
     {"/dev/sda1", "/boot", "ext4", "rw,relatime", "0", "2"}},
    {"tmpfs /dev/shm tmpfs rw,nosuid,nodev 0 0\n",
     "%*s %15s %*s %15[^ ] %d %d%n", 4, "ss444",
     {"/dev/shm", "rw,nosuid,nodev", "0", "0", "40"}},
    {"key=value", "%15[^=]=%15s", 2, "ss", {"key", "value"}},
    {"PATH=/bin:/usr/bin", "%15[A-Z_]=%15[^:]:%s", 3, "sss",
     {"PATH", "/bin", "/usr/bin"}},
    {"  name = some value\n", " %15[^= ] = %15[^\n]", 2, "ss",
     {"name", "some value"}},
    {"2024-03-15", "%4d-%2d-%2d", 3, "444", {"2024", "3", "15"}},
    {"20240315", "%4d%2d%2d", 3, "444", {"2024", "3", "15"}},
    {"2024-03", "%4d-%2d-%2d", 2, "44-", {"2024", "3"}},
    {"2024/03/15", "%4d-%2d-%2d", 1, "4--", {"2024"}},
    {"12:34:56", "%d:%d:%d", 3, "444", {"12", "34", "56"}},
    {"00000010: de ad be ef", "%x: %hhx %hhx %hhx %hhx", 5, "41111",
     {"16", "0xde", "0xad", "0xbe", "0xef"}},
    {"deadbeefcafe", "%8x%4hx", 2, "42", {"0xdeadbeef", "0xcafe"}},
    {"1234 (my prog) S 1 1234", "%d (%15[^)]) %c %d", 4, "4sc4",
     {"1234", "my prog", "S", "1"}},
    {"MemTotal:        2048000 kB", "%15[^:]: %llu kB", 2, "s8",
     {"MemTotal", "2048000"}},
    {"192.168.0.1", "%hhu.%hhu.%hhu.%hhu", 4, "1111",
     {"192", "168", "0", "1"}},
    {"GET /index.html HTTP/1.1", "%7s %15s HTTP/%d.%d", 4, "ss44",
     {"GET", "/index.html", "1", "1"}},
    {"Mar 15 12:00:01 host kernel: x", "%3s %d %d:%d:%d %15s", 6,
     "s4444s", {"Mar", "15", "12", "0", "1", "host"}},
};

/* Expected integer text: decimal with an optional '-', or 0x hex. */
static unsigned long long parse_expected(const char *s) {
    unsigned long long v = 0;
    int negative = 0;
    if (*s == '-') {
        negative = 1;
        s++;
    }
    if (s[0] == '0' && s[1] == 'x') {
        for (s += 2; *s; s++)
            v = v * 16 + (unsigned)(*s <= '9' ? *s - '0' : *s - 'a' + 10);
    } else {
        for (; *s; s++) v = v * 10 + (unsigned)(*s - '0');
    }
    return negative ? 0 - v : v;
}

static unsigned long check_strlen(const char *s) {
    unsigned long n = 0;
    while (s[n]) n++;
    return n;
}

/* Every byte of slot from index from on still holds the fill pattern. */
static int untouched_from(const unsigned char *slot, unsigned from) {
    for (unsigned i = from; i < SLOT_SIZE; i++)
        if (slot[i] != FILL) return 0;
    return 1;
}

static unsigned char slots[SLOTS][SLOT_SIZE];

static void check_slot(const struct scan_case *c, int k) {
    const unsigned char *slot = slots[k];
    char kind = '-';
    if (k < (int)check_strlen(c->kinds)) kind = c->kinds[k];
    if (kind == '-') {
        CHECK(untouched_from(slot, 0));
        return;
    }
    if (kind >= '1' && kind <= '8') {
        unsigned size = (unsigned)(kind - '0');
        unsigned long long want = parse_expected(c->want[k]);
        unsigned long long got = 0;
        for (unsigned i = 0; i < size; i++) got |= (unsigned long long)slot[i] << (8 * i);
        if (size < 8) want &= (1ULL << (8 * size)) - 1;
        CHECK_UINT(got, want);
        CHECK(untouched_from(slot, size));
        return;
    }
    unsigned long n = check_strlen(c->want[k]);
    CHECK_MEM((const char *)slot, c->want[k], n);
    if (kind == 's') {
        CHECK_INT(slot[n], 0);
        CHECK(untouched_from(slot, (unsigned)n + 1));
    } else {
        CHECK(untouched_from(slot, (unsigned)n));
    }
}

static int scan_through_va_list(const char *input, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int n = vsscanf(input, format, ap);
    va_end(ap);
    return n;
}

int main(void) {
    for (unsigned r = 0; r < sizeof cases / sizeof cases[0]; r++) {
        const struct scan_case *c = &cases[r];
        check_case(c->format);
        for (int via_va_list = 0; via_va_list < 2; via_va_list++) {
            for (int k = 0; k < SLOTS; k++)
                for (int i = 0; i < SLOT_SIZE; i++) slots[k][i] = FILL;
            int n = via_va_list
                        ? scan_through_va_list(c->input, c->format, slots[0], slots[1],
                                               slots[2], slots[3], slots[4], slots[5])
                        : sscanf(c->input, c->format, slots[0], slots[1], slots[2],
                                 slots[3], slots[4], slots[5]);
            CHECK_INT(n, c->result);
            for (int k = 0; k < SLOTS; k++) check_slot(c, k);
        }
    }

    /* The input is only read: a constant string scans like any other, and
       the scan never reads past its terminator (a set of every byte but
       'a' would otherwise run on). */
    check_case("stops at the terminator");
    static const char two[4] = {'x', 'y', 0, 'z'};
    char buf[8] = {0};
    int n = -5;
    CHECK_INT(sscanf(two, "%[^a]%n", buf, &n), 1);
    CHECK_STR(buf, "xy");
    CHECK_INT(n, 2);

    /* Typed destinations, as a program would pass them. */
    check_case("typed destinations");
    unsigned char b[4];
    short h = 0;
    long long q = 0;
    void *p = 0;
    CHECK_INT(sscanf("10.20.30.40 -7 0x123456789 0xbeef", "%hhu.%hhu.%hhu.%hhu %hd %lli %p",
                     &b[0], &b[1], &b[2], &b[3], &h, &q, &p),
              7);
    CHECK_INT(b[0], 10);
    CHECK_INT(b[3], 40);
    CHECK_INT(h, -7);
    CHECK_UINT(q, 0x123456789ULL);
    CHECK_PTR(p, 0xbeef);
    return check_done();
}
