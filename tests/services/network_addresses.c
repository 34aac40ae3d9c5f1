/* Address conversions: exact texts, accepted and refused texts, round
   trips over many generated addresses, byte order and the record layouts. */
#include <arpa/inet.h>
#include <errno.h>
#include <netinet/in.h>
#include <stdint.h>
#include <sys/socket.h>

#include "check.h"

/* Fill byte put into output buffers before a call, so that a refused text can be shown to have
   left every byte as it was. */
#define UNTOUCHED 0xAA

static void fill(void *p, unsigned n) {
    for (unsigned i = 0; i < n; i++) ((unsigned char *)p)[i] = UNTOUCHED;
}

/* Returns 1 only if each of the n bytes still holds UNTOUCHED; n = 0 gives 1. */
static int all_untouched(const void *p, unsigned n) {
    for (unsigned i = 0; i < n; i++)
        if (((const unsigned char *)p)[i] != UNTOUCHED) return 0;
    return 1;
}

/* Counts bytes up to the first NUL, so the buffer must hold one; used where inet_ntop may have cut
   its text. */
static unsigned text_length(const char *s) {
    unsigned n = 0;
    while (s[n]) n++;
    return n;
}

/* The test's own renderers, to compare the library's texts with. */
static char *put_decimal(char *p, unsigned v) {
    char digits[12];
    int n = 0;
    /* Peels digits by repeated subtraction and stores them lowest first, then copies them back
       reversed; 192 gives q = 19, r = 2, then q = 1, r = 9, then r = 1, so "291" is stored and
       "192" is written. The do-while still writes "0" for 0. */
    do {
        unsigned q = 0, r = v;
        while (r >= 10) { /* no division: the client links none */
            r -= 10;
            q++;
        }
        digits[n++] = (char)('0' + r);
        v = q;
    } while (v != 0);
    while (n > 0) *p++ = digits[--n];
    return p;
}

static char *put_hex(char *p, unsigned v) {
    int shift = 12;
    while (shift > 0 && ((v >> shift) & 15) == 0) shift -= 4;
    for (; shift >= 0; shift -= 4) *p++ = "0123456789abcdef"[(v >> shift) & 15];
    return p;
}

static void render_ipv4(char *out, const unsigned char *b) {
    char *p = out;
    for (int i = 0; i < 4; i++) {
        if (i) *p++ = '.';
        p = put_decimal(p, b[i]);
    }
    *p = 0;
}

/* Writes all eight groups, each taken high byte first, with no "::" shortening. */
static void render_ipv6(char *out, const unsigned char *b) {
    char *p = out;
    for (int i = 0; i < 8; i++) {
        if (i) *p++ = ':';
        p = put_hex(p, (unsigned)b[2 * i] << 8 | b[2 * i + 1]);
    }
    *p = 0;
}

/* A fixed seed, so each run generates the same addresses and a failure repeats. */
static uint32_t random_state = 0x2545F491u;
/* Xorshift step. A zero state would stay zero forever, so the seed must be nonzero. */
static uint32_t next_random(void) {
    random_state ^= random_state << 13;
    random_state ^= random_state >> 17;
    random_state ^= random_state << 5;
    return random_state;
}

/* ---- IPv4 ---- */

/* One text through inet_aton (and inet_addr), which keeps the traditional
   forms, and through inet_pton, which takes only four plain decimal parts. */
struct aton_case {
    const char *text;
    int aton;               /* inet_aton's result */
    int pton;               /* inet_pton's result for AF_INET */
    /* Network order, as the bytes sit in memory, because the checks compare them with memcmp-style
       CHECK_MEM. */
    unsigned char bytes[4]; /* the address when accepted */
};

/* A shortened form's last part fills all the bytes left, high byte first: in "10.1.258", 258 = 1 *
   256 + 2 gives {10, 1, 1, 2}, and in "10.65536", 65536 gives {1, 0, 0} for the last three bytes.
   A leading 0 means octal, so "010" is 8. */
static const struct aton_case aton_cases[] = {
    {"10.0.0.1", 1, 1, {10, 0, 0, 1}},
    {"192.168.0.1", 1, 1, {192, 168, 0, 1}},
    {"255.255.255.255", 1, 1, {255, 255, 255, 255}},
    {"0.0.0.0", 1, 1, {0, 0, 0, 0}},
    /* shortened forms: the last part fills the bytes left */
    {"127.1", 1, 0, {127, 0, 0, 1}},
    {"10.1.258", 1, 0, {10, 1, 1, 2}},
    {"10.65536", 1, 0, {10, 1, 0, 0}},
    {"3232235521", 1, 0, {192, 168, 0, 1}},
    {"4294967295", 1, 0, {255, 255, 255, 255}},
    /* octal and hexadecimal parts */
    {"010.1.1.1", 1, 0, {8, 1, 1, 1}},
    {"0x0a.0.0.1", 1, 0, {10, 0, 0, 1}},
    {"0XFF.0.0.0377", 1, 0, {255, 0, 0, 255}},
    {"0.0.0.00", 1, 0, {0, 0, 0, 0}},
    {"010.001.0.1", 1, 0, {8, 1, 0, 1}},
    /* each part checked against its room, never wrapped */
    {"256.1.1.1", 0, 0, {0}},
    {"1.2.3.300", 0, 0, {0}},
    {"1069.0236.237.137", 0, 0, {0}},
    {"10.16777216", 0, 0, {0}},
    {"1.2.65536", 0, 0, {0}},
    {"4294967296", 0, 0, {0}},
    {"99999999999999999999", 0, 0, {0}},
    {"08.1.1.1", 0, 0, {0}},
    {"0x.1.1.1", 0, 0, {0}},
    {"0x100.1.1.1", 0, 0, {0}},
    /* no white space, signs or trailing text */
    {"10.0.0.1 and more", 0, 0, {0}},
    {"10.0.0.1x", 0, 0, {0}},
    {"1.2.3.4x", 0, 0, {0}},
    {"10.0.0.1.7", 0, 0, {0}},
    {" 1.2.3.4", 0, 0, {0}},
    {"1.2. 3.4", 0, 0, {0}},
    {"1.2.-1.3", 0, 0, {0}},
    {"+1.2.3.4", 0, 0, {0}},
    {"1.2.3.0x4", 1, 0, {1, 2, 3, 4}},
    {"10.0.1.", 0, 0, {0}},
    {"a.b.c.d", 0, 0, {0}},
    {"1..2.3", 0, 0, {0}},
    {"1 2 3 4", 0, 0, {0}},
    {"", 0, 0, {0}},
    {"...", 0, 0, {0}},
    {".1.2.3", 0, 0, {0}},
    {"::1", 0, 0, {0}},
    {"1.2.3.4.", 0, 0, {0}},
    {"1.2.3.1000", 0, 0, {0}},
};

static void test_ipv4(void) {
    for (unsigned i = 0; i < sizeof aton_cases / sizeof aton_cases[0]; i++) {
        const struct aton_case *c = &aton_cases[i];
        check_case(c->text);
        struct in_addr a;
        fill(&a, sizeof a);
        /* errno is set once here and checked only after inet_pton, so that single check covers
           both inet_aton and inet_pton leaving errno alone. */
        errno = 1234;
        CHECK_INT(inet_aton(c->text, &a), c->aton);
        /* On success only the four address bytes are compared; on refusal the whole struct must be
           untouched. */
        if (c->aton)
            CHECK_MEM(&a, c->bytes, 4);
        else
            CHECK(all_untouched(&a, sizeof a));

        unsigned char b[4];
        fill(b, sizeof b);
        CHECK_INT(inet_pton(AF_INET, c->text, b), c->pton);
        CHECK_INT(errno, 1234);
        if (c->pton)
            CHECK_MEM(b, c->bytes, 4);
        else
            CHECK(all_untouched(b, sizeof b));

        /* inet_addr has no separate failure result: every refused text must give all ones. */
        in_addr_t v = inet_addr(c->text);
        if (c->aton)
            CHECK_MEM(&v, c->bytes, 4);
        else
            CHECK_UINT(v, 0xffffffffu);
    }

    check_case("inet_addr all ones");
    /* A valid text whose value is also all ones, the same as the failure value. */
    CHECK_UINT(inet_addr("255.255.255.255"), INADDR_NONE);
    /* INADDR_LOOPBACK is in host order; inet_addr returns network order, hence the htonl. */
    CHECK_UINT(inet_addr("127.0.0.1"), htonl(INADDR_LOOPBACK));

    check_case("inet_ntoa");
    struct in_addr a, b;
    unsigned char first[4] = {192, 168, 0, 1}, second[4] = {255, 255, 255, 255};
    /* Copying bytes keeps the address in network order whatever the host order. */
    __builtin_memcpy(&a, first, 4);
    __builtin_memcpy(&b, second, 4);
    char *p = inet_ntoa(a);
    CHECK_STR(p, "192.168.0.1");
    char *q = inet_ntoa(b);
    /* The second inet_ntoa returns the same pointer, so p now reads the second address. */
    CHECK_PTR(q, p); /* one static buffer, overwritten */
    CHECK_STR(p, "255.255.255.255");
    a.s_addr = 0;
    CHECK_STR(inet_ntoa(a), "0.0.0.0");

    check_case("inet_ntop AF_INET sizes");
    unsigned char ten[4] = {10, 0, 0, 1};
    char out[32];
    fill(out, sizeof out);
    CHECK_PTR(inet_ntop(AF_INET, ten, out, 9), out);
    CHECK_STR(out, "10.0.0.1");
    fill(out, sizeof out);
    errno = 0;
    /* One byte short: the call must fail with ENOSPC, still write the first 7 characters and a
       NUL, and touch nothing past them. */
    CHECK_PTR(inet_ntop(AF_INET, ten, out, 8), 0);
    CHECK_INT(errno, ENOSPC);
    CHECK_MEM(out, "10.0.0.\0", 8); /* cut to size - 1 */
    CHECK(all_untouched(out + 8, 24));
    fill(out, sizeof out);
    errno = 0;
    /* With size 0 not even a NUL may be written. */
    CHECK_PTR(inet_ntop(AF_INET, ten, out, 0), 0);
    CHECK_INT(errno, ENOSPC);
    CHECK(all_untouched(out, sizeof out));
    CHECK_PTR(inet_ntop(AF_INET, second, out, INET_ADDRSTRLEN), out);
    CHECK_STR(out, "255.255.255.255");

    /* Round trips: bytes -> text -> bytes, through every entry. */
    check_case("IPv4 round trips");
    for (int i = 0; i < 2000; i++) {
        uint32_t r = next_random();
        /* Bytes are taken from r lowest byte first. */
        unsigned char bytes[4] = {(unsigned char)r, (unsigned char)(r >> 8),
                                  (unsigned char)(r >> 16), (unsigned char)(r >> 24)};
        if (i < 4) bytes[i] = 0; /* some zero parts for sure */
        char want[16], text[INET_ADDRSTRLEN];
        render_ipv4(want, bytes);
        /* The CHECK macros yield whether the check passed; the loop stops at the first failure, so
           a broken conversion reports once rather than on every address. */
        if (!CHECK_PTR(inet_ntop(AF_INET, bytes, text, sizeof text), text)) break;
        if (!CHECK_STR(text, want)) break;
        unsigned char back[4];
        if (!CHECK_INT(inet_pton(AF_INET, text, back), 1)) break;
        if (!CHECK_MEM(back, bytes, 4)) break;
        struct in_addr x;
        __builtin_memcpy(&x, bytes, 4);
        if (!CHECK_STR(inet_ntoa(x), want)) break;
        /* The plain dotted text read by inet_addr must give the same network-order bytes. */
        in_addr_t v = inet_addr(want);
        if (!CHECK_MEM(&v, bytes, 4)) break;
    }
}

/* ---- IPv6 ---- */

struct pton6_case {
    const char *text;
    int result;
    /* Groups as 16-bit values; group_bytes turns each into two bytes, high byte first. */
    unsigned short groups[8];
    /* Null on refused rows; those rows never reach printing. */
    const char *printed; /* inet_ntop's text of the result */
};

static const struct pton6_case pton6_cases[] = {
    {"::", 1, {0}, "0:0:0:0:0:0:0:0"},
    {"::1", 1, {0, 0, 0, 0, 0, 0, 0, 1}, "0:0:0:0:0:0:0:1"},
    {"1::", 1, {1}, "1:0:0:0:0:0:0:0"},
    {"1:2::3:4", 1, {1, 2, 0, 0, 0, 0, 3, 4}, "1:2:0:0:0:0:3:4"},
    {"1:2:3:4:5:6:7:8", 1, {1, 2, 3, 4, 5, 6, 7, 8}, "1:2:3:4:5:6:7:8"},
    {"1:2:3:4:5:6::7", 1, {1, 2, 3, 4, 5, 6, 0, 7}, "1:2:3:4:5:6:0:7"},
    {"::2:3:4:5:6:7", 1, {0, 0, 2, 3, 4, 5, 6, 7}, "0:0:2:3:4:5:6:7"},
    {"1::8", 1, {1, 0, 0, 0, 0, 0, 0, 8}, "1:0:0:0:0:0:0:8"},
    {"fe80::1", 1, {0xfe80, 0, 0, 0, 0, 0, 0, 1}, "fe80:0:0:0:0:0:0:1"},
    {"2001:db8::ff00:42:8329", 1, {0x2001, 0xdb8, 0, 0, 0, 0xff00, 0x42, 0x8329},
     "2001:db8:0:0:0:ff00:42:8329"},
    {"2001:0DB8:0000:0000:0000:0000:1428:57AB", 1,
     {0x2001, 0xdb8, 0, 0, 0, 0, 0x1428, 0x57ab}, "2001:db8:0:0:0:0:1428:57ab"},
    /* an IPv4-mapped address, written in groups */
    {"::ffff:c000:280", 1, {0, 0, 0, 0, 0, 0xffff, 0xc000, 0x280}, "::ffff:192.0.2.128"},
    {"0:0:0:0:0:ffff:102:304", 1, {0, 0, 0, 0, 0, 0xffff, 0x102, 0x304},
     "::ffff:1.2.3.4"},
    {"ABCD:EF01:2345:6789:abcd:ef01:2345:6789", 1,
     {0xabcd, 0xef01, 0x2345, 0x6789, 0xabcd, 0xef01, 0x2345, 0x6789},
     "abcd:ef01:2345:6789:abcd:ef01:2345:6789"},
    {"ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", 1,
     {0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff},
     "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff"},
    /* "::" standing for one group, at either end or inside */
    {"1:2:3:4:5:6:7::", 1, {1, 2, 3, 4, 5, 6, 7, 0}, "1:2:3:4:5:6:7:0"},
    {"::2:3:4:5:6:7:8", 1, {0, 2, 3, 4, 5, 6, 7, 8}, "0:2:3:4:5:6:7:8"},
    {"1:2:3::5:6:7:8", 1, {1, 2, 3, 0, 5, 6, 7, 8}, "1:2:3:0:5:6:7:8"},
    /* a dotted IPv4 tail in place of the last two groups */
    {"::ffff:192.0.2.1", 1, {0, 0, 0, 0, 0, 0xffff, 0xc000, 0x201}, "::ffff:192.0.2.1"},
    {"64:ff9b::192.0.2.33", 1, {0x64, 0xff9b, 0, 0, 0, 0, 0xc000, 0x221},
     "64:ff9b:0:0:0:0:c000:221"},
    {"::1.2.3.4", 1, {0, 0, 0, 0, 0, 0, 0x102, 0x304}, "0:0:0:0:0:0:102:304"},
    {"1:2:3:4:5:6:1.2.3.4", 1, {1, 2, 3, 4, 5, 6, 0x102, 0x304}, "1:2:3:4:5:6:102:304"},
    /* refused */
    {"", 0, {0}, 0},
    {":", 0, {0}, 0},
    {":::", 0, {0}, 0},
    {"1:2:3", 0, {0}, 0},
    {"1::2::3", 0, {0}, 0},
    {"::1:2:3:4:5:6:7:8", 0, {0}, 0},
    {"1:2:3:4:5:6:7:8::", 0, {0}, 0},
    {":1:2:3:4:5:6:7", 0, {0}, 0},     /* a lone colon at either end */
    {"1:2::3:", 0, {0}, 0},
    {"1:2:3:4:5:6:7:", 0, {0}, 0},
    {":1::", 0, {0}, 0},
    {"1d60d::9ff6", 0, {0}, 0},        /* five digits in a group */
    {"00000000000000001::", 0, {0}, 0},
    {"1::2:3:4:5:6:7:8", 0, {0}, 0},
    {"1:2:3:4:5:6:7:1.2.3.4", 0, {0}, 0},
    {"::1.2.3", 0, {0}, 0},
    {"::1.2.3.256", 0, {0}, 0},
    {"::1.2.3.04", 0, {0}, 0},
    {"::1.2.3.4:5", 0, {0}, 0},
    {"1.2.3.4::", 0, {0}, 0},
    {"1:2:3:4:5:6:7:8:9", 0, {0}, 0},

    {"1.2.3.4", 0, {0}, 0},
    {"g::", 0, {0}, 0},
    {" ::1", 0, {0}, 0},
    {"::1 ", 0, {0}, 0},
    {"::1%eth0", 0, {0}, 0},
    {"[::1]", 0, {0}, 0},
    {"-1::", 0, {0}, 0},
};

/* High byte first, as in the address: 0xfe80 becomes 0xfe, 0x80. */
static void group_bytes(unsigned char *out, const unsigned short *groups) {
    for (int i = 0; i < 8; i++) {
        out[2 * i] = (unsigned char)(groups[i] >> 8);
        out[2 * i + 1] = (unsigned char)groups[i];
    }
}

static void test_ipv6(void) {
    for (unsigned i = 0; i < sizeof pton6_cases / sizeof pton6_cases[0]; i++) {
        const struct pton6_case *c = &pton6_cases[i];
        check_case(c->text);
        unsigned char got[16], want[16];
        fill(got, sizeof got);
        errno = 1234;
        CHECK_INT(inet_pton(AF_INET6, c->text, got), c->result);
        CHECK_INT(errno, 1234);
        /* A refused text must write nothing and leave errno alone; there is no result to print. */
        if (!c->result) {
            CHECK(all_untouched(got, sizeof got));
            continue;
        }
        group_bytes(want, c->groups);
        CHECK_MEM(got, want, 16);
        /* INET6_ADDRSTRLEN is enough for the longest printed form checked here. */
        char text[INET6_ADDRSTRLEN];
        CHECK_PTR(inet_ntop(AF_INET6, got, text, sizeof text), text);
        CHECK_STR(text, c->printed);
        /* and the printed text reads back to the same bytes */
        unsigned char again[16];
        CHECK_INT(inet_pton(AF_INET6, text, again), 1);
        CHECK_MEM(again, want, 16);
    }

    check_case("inet_ntop AF_INET6 group bytes");
    /* 0a bc prints as "abc" with its leading zero dropped, 10 00 as "1000" with its inner zeros
       kept, and each zero group as "0", never joined into "::". */
    unsigned char b[16] = {0x0a, 0xbc, 0, 0, 0, 1, 0x10, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xfe};
    char text[64];
    CHECK_PTR(inet_ntop(AF_INET6, b, text, sizeof text), text);
    CHECK_STR(text, "abc:0:1:1000:0:0:0:fffe");

    check_case("inet_ntop AF_INET6 sizes");
    unsigned char ones[16];
    for (int i = 0; i < 16; i++) ones[i] = 0xff;
    fill(text, sizeof text);
    /* Eight "ffff" groups and seven colons make 39 characters, so 40 bytes fit the text and its
       NUL. */
    CHECK_PTR(inet_ntop(AF_INET6, ones, text, 40), text); /* 39 + NUL */
    CHECK_INT(text_length(text), 39);
    fill(text, sizeof text);
    errno = 0;
    /* One byte short: ENOSPC, the text cut to 38 characters plus a NUL at index 38, and bytes from
       index 39 on untouched. */
    CHECK_PTR(inet_ntop(AF_INET6, ones, text, 39), 0);
    CHECK_INT(errno, ENOSPC);
    CHECK_INT(text_length(text), 38);
    CHECK(all_untouched(text + 39, sizeof text - 39));

    check_case("other families");
    errno = 0;
    /* A family number inet_ntop does not support. */
    CHECK_PTR(inet_ntop(3, b, text, sizeof text), 0);
    CHECK_INT(errno, EAFNOSUPPORT);
    errno = 0;
    CHECK_PTR(inet_ntop(AF_UNIX, b, text, sizeof text), 0);
    CHECK_INT(errno, EAFNOSUPPORT);
    errno = 0;
    fill(b, sizeof b);
    /* For an unknown family inet_pton returns -1 (not the 0 of a bad text), sets EAFNOSUPPORT and
       writes nothing. */
    CHECK_INT(inet_pton(3, "::1", b), -1);
    CHECK_INT(errno, EAFNOSUPPORT);
    CHECK(all_untouched(b, sizeof b));
    errno = 0;
    CHECK_INT(inet_pton(AF_UNSPEC, "1.2.3.4", b), -1);
    CHECK_INT(errno, EAFNOSUPPORT);

    /* Round trips over generated addresses, zero runs included: bytes ->
       text (the test's own rendering) -> bytes; then the same address with
       its longest zero run written as "::" reads back the same. */
    check_case("IPv6 round trips");
    for (int i = 0; i < 2000; i++) {
        unsigned short groups[8];
        /* Bits 0 to 7 of zero_mask pick which groups are zero, so about half the groups are zero
           and runs of them occur. */
        uint32_t zero_mask = next_random();
        for (int g = 0; g < 8; g++) {
            /* The low two bits of r choose a shift of 0, 4, 8 or 12 bits before the value is cut
               to 16 bits; r & 3 == 2 takes bits 8 to 23. */
            uint32_t r = next_random();
            /* small groups, large groups and zeros */
            groups[g] = (zero_mask >> g) & 1 ? 0 : (unsigned short)(r >> ((r & 3) * 4));
        }
        unsigned char bytes[16], back[16];
        group_bytes(bytes, groups);
        char want[48], got[INET6_ADDRSTRLEN];
        /* The full eight-group text the test expects inet_ntop to print for these addresses. */
        render_ipv6(want, bytes);
        if (!CHECK_PTR(inet_ntop(AF_INET6, bytes, got, sizeof got), got)) break;
        if (!CHECK_STR(got, want)) break;
        fill(back, sizeof back);
        if (!CHECK_INT(inet_pton(AF_INET6, got, back), 1)) break;
        if (!CHECK_MEM(back, bytes, 16)) break;

        /* compress the first run of zero groups, if any */
        int start = -1, length = 0;
        /* The while loop advances g and length together over the first zero run only; for {1, 0,
           0, 4, 5, 6, 7, 8} it stops with start = 1 and length = 2. */
        for (int g = 0; g < 8; g++)
            if (groups[g] == 0) {
                start = g;
                while (g < 8 && groups[g] == 0) g++, length++;
                break;
            }
        /* No zero group means there is nothing to shorten. */
        if (start < 0) continue;
        char compressed[48], *p = compressed;
        for (int g = 0; g < start; g++) {
            p = put_hex(p, groups[g]);
            *p++ = ':';
        }
        /* A run at the start needs both colons written here: {0, 0, 3, ...} gives "::3:...", and
           all zeros give "::". */
        if (start == 0) *p++ = ':';
        *p++ = ':';
        for (int g = start + length; g < 8; g++) {
            p = put_hex(p, groups[g]);
            /* No colon after the last group; a run reaching the end leaves the text ending in
               "::", as "1:2::". */
            if (g < 7) *p++ = ':';
        }
        *p = 0;
        fill(back, sizeof back);
        check_case(compressed);
        /* "::" may stand for any run of zero groups, a single one too */
        if (!CHECK_INT(inet_pton(AF_INET6, compressed, back), 1)) break;
        if (!CHECK_MEM(back, bytes, 16)) break;
        check_case("IPv6 round trips");
    }
}

/* ---- byte order and layouts ---- */

static const uint16_t http_port = htons(80); /* a constant expression */

/* Case labels must be constant expressions, so this compiles only if htons expands to one. */
static int port_name(uint16_t net_port) {
    switch (net_port) {
    case htons(22): return 22;
    case htons(443): return 443;
    default: return 0;
    }
}

static void test_byte_order(void) {
    check_case("byte order");
    CHECK_UINT(htons(0x1234), 0x3412);
    CHECK_UINT(ntohs(0x3412), 0x1234);
    CHECK_UINT(htonl(0x01020304), 0x04030201);
    CHECK_UINT(ntohl(0x04030201), 0x01020304);
    /* The parentheses keep a function-like macro from expanding, so the real functions are called. */
    CHECK_UINT((htons)(0xabcd), 0xcdab); /* the functions themselves */
    CHECK_UINT((ntohs)(0xabcd), 0xcdab);
    CHECK_UINT((htonl)(0x11223344), 0x44332211);
    CHECK_UINT((ntohl)(0x11223344), 0x44332211);
    /* Taking the address also needs a real function behind the name. */
    uint16_t (*f16)(uint16_t) = htons;
    CHECK_UINT(f16(1), 0x100);
    /* 80 is 0x0050, swapped to 0x5000 on the little-endian host these checks assume, as the
       htons(0x1234) check shows. */
    CHECK_UINT(http_port, 0x5000);
    CHECK_INT(port_name(htons(443)), 443);
    unsigned char bytes[4];
    /* After htonl the bytes in memory read c0 a8 00 01 regardless of host order. */
    uint32_t v = htonl(0xC0A80001); /* 192.168.0.1 */
    __builtin_memcpy(bytes, &v, 4);
    CHECK_MEM(bytes, "\xc0\xa8\x00\x01", 4);

    check_case("layouts");
    struct sockaddr_in sin;
    /* Fixed sizes and offsets: port at byte 2 and address at byte 4 of a 16-byte sockaddr_in. */
    CHECK_INT(sizeof sin, 16);
    CHECK_INT((char *)&sin.sin_port - (char *)&sin, 2);
    CHECK_INT((char *)&sin.sin_addr - (char *)&sin, 4);
    CHECK_INT(sizeof(struct in6_addr), 16);
    CHECK_INT(sizeof(struct sockaddr_in6), 28);
    struct in6_addr loop = IN6ADDR_LOOPBACK_INIT;
    CHECK_INT(loop.s6_addr[15], 1);
    CHECK_INT(loop.s6_addr[0], 0);
    /* The 32-bit and 16-bit views of the loopback must agree with its last byte being 1. */
    CHECK_UINT(loop.s6_addr32[3], htonl(1));
    CHECK_UINT(loop.s6_addr16[7], htons(1));
}

/* Runs the groups in order; check_done's result becomes the exit status. */
int main(void) {
    test_ipv4();
    test_ipv6();
    test_byte_order();
    return check_done();
}
