/* Byte-block routines: copy direction, overlap, fill, compare, search and
   the sort's byte swap. */
#include <check.h>
#include <keel/extras.h>
#include <string.h>
#include <strings.h>

/* Called through volatile pointers so the compiler cannot expand or fold
   the calls itself: every result below comes from the image. */
static __typeof__(memcpy) *volatile k_memcpy = memcpy;
static __typeof__(memmove) *volatile k_memmove = memmove;
static __typeof__(memset) *volatile k_memset = memset;
static __typeof__(bzero) *volatile k_bzero = bzero;
static __typeof__(memcmp) *volatile k_memcmp = memcmp;
static __typeof__(memccpy) *volatile k_memccpy = memccpy;
static __typeof__(memchr) *volatile k_memchr = memchr;
static __typeof__(memrchr) *volatile k_memrchr = memrchr;
static __typeof__(exchange_bytes) *volatile k_exchange_bytes = exchange_bytes;

static void fill(char *buf, const char *text, unsigned n) {
    for (unsigned i = 0; i < n; i++) buf[i] = text[i];
}

static void test_copies(void) {
    char buf[16];

    check_case("memcpy plain copy");
    fill(buf, "............", 12);
    CHECK_PTR(k_memcpy(buf + 2, "hello", 5), buf + 2);
    CHECK_MEM(buf, "..hello.....", 12);
    CHECK_PTR(k_memcpy(buf, "zz", 0), buf);
    CHECK_MEM(buf, "..hello.....", 12);

    /* An upward copy into an overlapping area above the source repeats the
       first byte; a downward one would have preserved the bytes. */
    check_case("memcpy copies upward");
    fill(buf, "abcdefgh", 8);
    k_memcpy(buf + 1, buf, 6);
    CHECK_MEM(buf, "aaaaaaah", 8);
    fill(buf, "abcdefgh", 8);
    k_memcpy(buf + 2, buf, 5);
    CHECK_MEM(buf, "abababah", 8);
    fill(buf, "abcdefgh", 8);
    k_memcpy(buf, buf + 1, 6);
    CHECK_MEM(buf, "bcdefggh", 8);

    /* memmove leaves at the destination what the source held before. */
    static const struct {
        int dst, src, n;
        const char *after;
    } moves[] = {
        {1, 0, 6, "aabcdefh"},  /* destination above, overlapping */
        {0, 1, 6, "bcdefggh"},  /* destination below, overlapping */
        {3, 0, 5, "abcabcde"},
        {0, 3, 5, "defghfgh"},
        {2, 2, 4, "abcdefgh"},  /* same address */
        {5, 0, 3, "abcdeabc"},  /* disjoint */
        {0, 4, 0, "abcdefgh"},
    };
    for (unsigned i = 0; i < sizeof moves / sizeof moves[0]; i++) {
        check_case("memmove overlap table");
        fill(buf, "abcdefgh", 8);
        CHECK_PTR(k_memmove(buf + moves[i].dst, buf + moves[i].src, moves[i].n),
                  buf + moves[i].dst);
        CHECK_MEM(buf, moves[i].after, 8);
    }
}

static void test_fill(void) {
    char buf[10];
    check_case("memset stores the low byte");
    fill(buf, "0123456789", 10);
    CHECK_PTR(k_memset(buf + 1, 0x141, 4), buf + 1);
    CHECK_MEM(buf, "0AAAA56789", 10);
    k_memset(buf, -1, 2);
    CHECK_MEM(buf, "\377\377AAA56789", 10);
    k_memset(buf + 9, 'z', 0);
    CHECK_MEM(buf, "\377\377AAA56789", 10);

    check_case("bzero");
    fill(buf, "0123456789", 10);
    k_bzero(buf + 3, 4);
    CHECK_MEM(buf, "012\0\0\0\0" "789", 10);
    k_bzero(buf, 0);
    CHECK_MEM(buf, "012\0\0\0\0" "789", 10);
}

static void test_compare(void) {
    static const struct {
        const char *a, *b;
        unsigned n;
        int expected;
    } rows[] = {
        {"\x80", "\x01", 1, 0x80 - 0x01}, /* unsigned bytes */
        {"\x01", "\x80", 1, 0x01 - 0x80},
        {"\xff", "\x00", 1, 255},
        {"\x00", "\xff", 1, -255},
        {"abcX", "abcY", 4, 'X' - 'Y'},
        {"abcX", "abcY", 3, 0},
        {"a\0b", "a\0c", 3, 'b' - 'c'}, /* zero bytes do not stop it */
        {"abc", "xyz", 0, 0},
        {"same", "same", 4, 0},
    };
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        check_case("memcmp table");
        CHECK_INT(k_memcmp(rows[i].a, rows[i].b, rows[i].n), rows[i].expected);
    }
}

static void test_memccpy(void) {
    char buf[12];
    const char *src = "key=value;rest";

    check_case("memccpy stops after c");
    fill(buf, "###########", 12);
    CHECK_PTR(k_memccpy(buf, src, '=', 10), buf + 4);
    CHECK_MEM(buf, "key=#######", 11);
    fill(buf, "###########", 12);
    CHECK_PTR(k_memccpy(buf, src, 0x13d, 10), buf + 4); /* low byte is '=' */

    check_case("memccpy without c copies all n");
    fill(buf, "###########", 12);
    CHECK_PTR(k_memccpy(buf, src, '!', 6), NULL);
    CHECK_MEM(buf, "key=va#####", 11);
    fill(buf, "###########", 12);
    CHECK_PTR(k_memccpy(buf, src, ';', 9), NULL); /* ';' is the 10th byte */
    CHECK_MEM(buf, "key=value##", 11);
    CHECK_PTR(k_memccpy(buf, src, 'k', 0), NULL);
    CHECK_PTR(k_memccpy(buf, src, 'k', 1), buf + 1);
}

static void test_search(void) {
    const char *s = "abcabc\0abc";
    const char *latin = "a\xe9z";
    check_case("memchr");
    CHECK_PTR(k_memchr(s, 'b', 10), s + 1);
    CHECK_PTR(k_memchr(s, 'b', 1), NULL);
    CHECK_PTR(k_memchr(s, 0, 10), s + 6);
    CHECK_PTR(k_memchr(s, 'c' + 0x100, 10), s + 2);
    CHECK_PTR(k_memchr(s, 'z', 10), NULL);
    CHECK_PTR(k_memchr(s, 'a', 0), NULL);
    CHECK_PTR(k_memchr(latin, -23, 3), latin + 1); /* (char)0xE9 */

    check_case("memrchr");
    CHECK_PTR(k_memrchr(s, 'b', 10), s + 8);
    CHECK_PTR(k_memrchr(s, 'b', 8), s + 4);
    CHECK_PTR(k_memrchr(s, 'a', 1), s);
    CHECK_PTR(k_memrchr(s, 'c' - 0x300, 6), s + 5);
    CHECK_PTR(k_memrchr(s, 'z', 10), NULL);
    CHECK_PTR(k_memrchr(s, 'a', 0), NULL);
}

static void test_exchange(void) {
    char a[6], b[6];
    check_case("exchange_bytes");
    fill(a, "12345", 6);
    fill(b, "abcde", 6);
    k_exchange_bytes(a, b, 3);
    CHECK_MEM(a, "abc45", 6);
    CHECK_MEM(b, "123de", 6);
    k_exchange_bytes(a, b, 0);
    CHECK_MEM(a, "abc45", 6);
    /* Front to back over overlapping areas: each step swaps with the byte
       one ahead, so the first byte travels to the end. */
    fill(a, "12345", 6);
    k_exchange_bytes(a, a + 1, 4);
    CHECK_MEM(a, "23451", 6);
}

int main(void) {
    test_copies();
    test_fill();
    test_compare();
    test_memccpy();
    test_search();
    test_exchange();
    return check_done();
}
