/* The small headers programs expect: device numbers split and built as
   the kernel encodes them, byte-order conversions that really swap,
   sys/param.h's helpers, and alloca from stdlib.h. */
#include <byteswap.h>
#include <endian.h>
#include <stdlib.h>
#include <string.h>
#include <sys/param.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "check.h"

/* Allocates n bytes on the stack, sets each to 1 and sums them, so the result equals n only if the
   whole block was writable and readable. The block lasts only until this helper returns, so
   repeated calls do not pile up in main's frame. */
static int stack_sum(unsigned n) {
    unsigned char *p = alloca(n);
    memset(p, 1, n);
    int sum = 0;
    for (unsigned i = 0; i < n; i++) sum += p[i];
    return sum;
}

int main(void) {
    check_case("/dev/null is device 1, 3");
    struct stat st;
    CHECK_INT(stat("/dev/null", &st), 0);
    CHECK_UINT(major(st.st_rdev), 1);
    CHECK_UINT(minor(st.st_rdev), 3);
    CHECK_UINT(makedev(1, 3), st.st_rdev);

    /* Each row is a major, a minor and their encoded number, checked both ways. Row two traced:
       the minor's low byte 0x45 sits in bits 0 to 7, the major 259 (0x103) in bits 8 to 19, and
       the minor's upper part 0x123 from bit 20, giving 0x12310345. In row four, major 0x1000 has
       no low 12 bits and its upper part moves up by 32 bits, to 1 << 44. */
    static const struct {
        unsigned major, minor;
        unsigned long long dev;
    } rows[] = {
        {8, 1, 0x801},
        {259, 0x12345, 0x12310345},  /* minor bits above 8 move up by 12 */
        {0xfff, 0xff, 0xfffff},
        {0x1000, 0, 0x100000000000ULL}, /* major bits above 12 go high */
        {0xffffffffu, 0xffffffffu, 0xffffffffffffffffULL},
    };
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        check_case("makedev, major, minor table");
        CHECK_UINT(makedev(rows[i].major, rows[i].minor), rows[i].dev);
        CHECK_UINT(major(rows[i].dev), rows[i].major);
        CHECK_UINT(minor(rows[i].dev), rows[i].minor);
    }

    check_case("byte order");
    /* The byte checks below assume a little-endian target, where htobe32 must reverse the bytes so
       memory reads 01 02 03 04 in address order. */
    CHECK_INT(__BYTE_ORDER, __LITTLE_ENDIAN);
    uint32_t big = htobe32(0x01020304);
    CHECK_MEM(&big, "\1\2\3\4", 4);
    uint64_t big64 = htobe64(0x0102030405060708ULL);
    CHECK_MEM(&big64, "\1\2\3\4\5\6\7\10", 8);
    uint16_t big16 = htobe16(0x0102);
    CHECK_MEM(&big16, "\1\2", 2);
    CHECK_UINT(be32toh(big), 0x01020304);
    /* On a little-endian target le32toh leaves the value unchanged. */
    CHECK_UINT(le32toh(0x01020304), 0x01020304);
    CHECK_UINT(bswap_16(0xabcd), 0xcdab);
    CHECK_UINT(bswap_64(0x1122334455667788ULL), 0x8877665544332211ULL);

    check_case("sys/param.h");
    CHECK_INT(MIN(-3, 2), -3);
    CHECK_INT(MAX(-3, 2), 2);
    /* howmany rounds the quotient up: 10 / 4 is 2.5, so 3. roundup multiplies that back, 3 * 4 =
       12, and an exact multiple such as 12 stays 12. */
    CHECK_INT(howmany(10, 4), 3);
    CHECK_INT(roundup(10, 4), 12);
    CHECK_INT(roundup(12, 4), 12);
    CHECK(powerof2(64) && !powerof2(48));
    unsigned char bits[4] = {0};
    /* Bit n is byte n / 8, bit n % 8: bit 13 is byte 1, bit 5, value 0x20 (octal 40), so the bytes
       read 1, 0x20, 0, 0. */
    setbit(bits, 0);
    setbit(bits, 13);
    CHECK_MEM(bits, "\1\40\0\0", 4);
    CHECK(isset(bits, 13) && isclr(bits, 12));
    clrbit(bits, 13);
    CHECK(isclr(bits, 13));
    CHECK_INT(MAXPATHLEN, 4096);

    check_case("alloca");
    /* 70000 bytes is more than 65536, so the second call needs a stack block larger than 64 KiB. */
    CHECK_INT(stack_sum(1000), 1000);
    CHECK_INT(stack_sum(70000), 70000);
    return check_done();
}
