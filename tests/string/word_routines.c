/* The word-at-a-time byte-block and string routines against byte loops
   written here: every pair of start offsets within a double word, every
   length up to a few hundred bytes and some up to a kilobyte (the copies
   and fills go 256 and 64 bytes a loop, then in steps of 32, 16, 8 and
   4), then random blocks of up to 64 KiB. Overlapping copies are also
   tried at every distance up to a few hundred bytes, both ways. Fills use
   few distinct values so that matches, equal runs and terminators fall on
   every position of a word. */
#pragma GCC optimize("no-tree-loop-distribute-patterns")
#include <check.h>
#include <string.h>

static __typeof__(memcpy) *volatile k_memcpy = memcpy;
static __typeof__(memmove) *volatile k_memmove = memmove;
static __typeof__(memset) *volatile k_memset = memset;
static __typeof__(memcmp) *volatile k_memcmp = memcmp;
static __typeof__(memchr) *volatile k_memchr = memchr;
static __typeof__(memccpy) *volatile k_memccpy = memccpy;
static __typeof__(strlen) *volatile k_strlen = strlen;
static __typeof__(strchr) *volatile k_strchr = strchr;
static __typeof__(strcmp) *volatile k_strcmp = strcmp;

/* SPAN gives offsets 0..7 for both destination and source. Lengths 0..SHORT_MAX are tried
   exhaustively; longer ones are sampled below MEDIUM_MAX and LARGE_MAX. */
enum { SPAN = 8, SHORT_MAX = 300, MEDIUM_MAX = 1100, LARGE_MAX = 65536 };
enum { R_MEMCPY, R_OVERLAP_COPY, R_MEMMOVE, R_MEMSET, R_MEMCMP, R_MEMCHR, R_MEMCCPY, R_STRLEN, R_STRCHR, R_STRCMP, R_COUNT };
static const char *const names[R_COUNT] = {
    "memcpy", "memcpy over an overlap", "memmove", "memset", "memcmp",
    "memchr", "memccpy", "strlen", "strchr", "strcmp",
};
/* Failure counts per routine, indexed by the R_ values. For the first failure of each routine,
   first_failure keeps its destination offset, source offset and length for the report in main. */
static unsigned failures[R_COUNT];
static unsigned long first_failure[R_COUNT][3];

/* Room for the largest offset, the largest length and 16 bytes after it. Whole-buffer compares
   include the bytes before and after the block, so a stray write outside it shows. */
static unsigned char src[SPAN + LARGE_MAX + 16];
static unsigned char mine[SPAN + LARGE_MAX + 16];
static unsigned char theirs[SPAN + LARGE_MAX + 16];

static unsigned long long state = 0x2545f4914f6cdd1dULL;
/* Xorshift step with shifts 12, 25 and 27, then a multiply whose high bits are reduced modulo n. n
   must not be zero, so the callers guard random_below(n) with n > 0. */
static unsigned random_below(unsigned n) {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return (unsigned)((state * 0x9e3779b97f4a7c15ULL) >> 40) % n;
}

/* Stores values in 1..values and never 0. With values 6, every byte is one of 1..6, so matches are
   dense and no stray terminator appears. */
static void fill_random(unsigned char *p, unsigned long n, unsigned values) {
    for (unsigned long i = 0; i < n; i++) p[i] = (unsigned char)(1 + random_below(values));
}

static void byte_copy_up(unsigned char *d, const unsigned char *s, unsigned long n) {
    for (unsigned long i = 0; i < n; i++) d[i] = s[i];
}

/* When the destination is at or above the source, copies from the top down so each overlapping
   byte is read before it is overwritten. With d = s+1, an ascending copy would repeat s[0] over
   the whole block. */
static void byte_move(unsigned char *d, const unsigned char *s, unsigned long n) {
    if (d < s) byte_copy_up(d, s, n);
    else
        for (unsigned long i = n; i != 0; i--) d[i - 1] = s[i - 1];
}

/* Returns the difference of the first unequal bytes as unsigned char values. The memcmp check
   compares results for equality, so the routine must return this exact difference, not only its
   sign. */
static int byte_compare(const unsigned char *p, const unsigned char *q, unsigned long n) {
    for (unsigned long i = 0; i < n; i++)
        if (p[i] != q[i]) return p[i] - q[i];
    return 0;
}

static int byte_strcmp(const unsigned char *p, const unsigned char *q) {
    while (*p != 0 && *p == *q) p++, q++;
    return *p - *q;
}

/* Counts every failure but records offsets and length only for the first one of each routine. */
static void note(int routine, int ok, unsigned long da, unsigned long sa, unsigned long n) {
    if (ok) return;
    if (failures[routine]++ == 0) {
        first_failure[routine][0] = da;
        first_failure[routine][1] = sa;
        first_failure[routine][2] = n;
    }
}

static void run(unsigned long da, unsigned long sa, unsigned long n) {
    unsigned long total = SPAN + n + 16;
    fill_random(src, total, 255);
    fill_random(mine, total, 255);
    /* theirs starts as a copy of mine, and each reference step is applied to theirs. After every
       routine the two whole buffers must match. */
    byte_copy_up(theirs, mine, total);

    note(R_MEMCPY, k_memcpy(mine + da, src + sa, n) == mine + da, da, sa, n);
    byte_copy_up(theirs + da, src + sa, n);
    note(R_MEMCPY, byte_compare(mine, theirs, total) == 0, da, sa, n);

    /* Overlapping memcpy within mine, with da and sa in either order, must match the ascending
       byte copy applied to theirs. */
    k_memcpy(mine + da, mine + sa, n);
    byte_copy_up(theirs + da, theirs + sa, n);
    note(R_OVERLAP_COPY, byte_compare(mine, theirs, total) == 0, da, sa, n);

    note(R_MEMMOVE, k_memmove(mine + da, mine + sa, n) == mine + da, da, sa, n);
    byte_move(theirs + da, theirs + sa, n);
    note(R_MEMMOVE, byte_compare(mine, theirs, total) == 0, da, sa, n);

    /* c may be up to 511. memset stores c converted to unsigned char, so the reference does the
       same: 300 stores 44. */
    int c = (int)random_below(512);
    note(R_MEMSET, k_memset(mine + da, c, n) == mine + da, da, sa, n);
    for (unsigned long i = 0; i < n; i++) theirs[da + i] = (unsigned char)c;
    note(R_MEMSET, byte_compare(mine, theirs, total) == 0, da, sa, n);

    byte_copy_up(mine + da, src + sa, n);
    /* Three times in four, one random byte is XORed with a nonzero value so memcmp meets a
       difference at a random position. Otherwise the blocks are equal and the result must be 0. */
    if (n > 0 && random_below(4) != 0) mine[da + random_below(n)] ^= (unsigned char)(1 + random_below(255));
    note(R_MEMCMP, k_memcmp(mine + da, src + sa, n) == byte_compare(mine + da, src + sa, n), da, sa, n);

    /* Bytes 1..6 only. wanted is 0..6 and may carry 0x100, which memchr drops, so 0x105 must find
       5. A search for 0 finds nothing here. */
    fill_random(mine, total, 6);
    int wanted = (int)random_below(7) | (random_below(2) ? 0x100 : 0);
    const unsigned char *hit = 0;
    for (unsigned long i = 0; i < n && !hit; i++)
        if (mine[da + i] == (unsigned char)wanted) hit = mine + da + i;
    note(R_MEMCHR, k_memchr(mine + da, wanted, n) == hit, da, sa, n);

    /* memccpy of the same bytes to the other offset: up to and including
       the first wanted byte, nothing after it. */
    byte_copy_up(theirs, src, total);
    /* Bytes memccpy must copy: up to and including the match, or all n. A match at the third byte
       gives 3. */
    unsigned long copied = hit ? (unsigned long)(hit - (mine + da)) + 1 : n;
    /* src is now the destination and theirs the reference copy of it. The result must point just
       past the copied match, or be null when there is none. */
    unsigned char *end = k_memccpy(src + sa, mine + da, wanted, n);
    byte_copy_up(theirs + sa, mine + da, copied);
    note(R_MEMCCPY, end == (hit ? src + sa + copied : 0) && byte_compare(src, theirs, total) == 0,
         da, sa, n);

    /* The filled bytes are never 0, so this terminator makes text exactly n bytes long. */
    mine[da + n] = 0;
    const char *text = (const char *)mine + da;
    note(R_STRLEN, k_strlen(text) == n, da, sa, n);
    const char *found = 0;
    /* Reference strchr: stops at the first byte equal to wanted as a char. For wanted 0 or 0x100
       that is the terminator itself. */
    for (const char *p = text;; p++) {
        if (*p == (char)wanted) { found = p; break; }
        if (*p == 0) break;
    }
    note(R_STRCHR, k_strchr(text, wanted) == found, da, sa, n);
    note(R_STRCHR, k_strchr(text, 0) == text + n, da, sa, n);

    /* Copies the string with its terminator to the other offset. Two times in three, one byte
       becomes a random value, possibly 0, which shortens the string. Both argument orders are
       checked. */
    byte_copy_up(theirs + sa, mine + da, n + 1);
    if (n > 0 && random_below(3) != 0) theirs[sa + random_below(n)] = (unsigned char)random_below(256);
    const char *other = (const char *)theirs + sa;
    note(R_STRCMP, k_strcmp(text, other) == byte_strcmp((const unsigned char *)text, (const unsigned char *)other), da, sa, n);
    note(R_STRCMP, k_strcmp(other, text) == byte_strcmp((const unsigned char *)other, (const unsigned char *)text), da, sa, n);
}

/* memmove to an address distance bytes above (down) or below the source,
   and memcpy too where it is below (an upward copy is then right). */
static void run_overlap(unsigned long base, unsigned long distance, unsigned long n, int down) {
    unsigned long total = base + distance + n + 16;
    /* With base 3 and distance 5, down gives da 8 and sa 3; otherwise it gives da 3 and sa 8. */
    unsigned long da = base + (down ? distance : 0), sa = base + (down ? 0 : distance);
    fill_random(mine, total, 255);
    byte_copy_up(theirs, mine, total);
    k_memmove(mine + da, mine + sa, n);
    byte_move(theirs + da, theirs + sa, n);
    note(R_MEMMOVE, byte_compare(mine, theirs, total) == 0, da, sa, n);
    /* memcpy is checked only when the destination is below the source, where an ascending copy
       reads each byte before it is overwritten. */
    if (down) return;
    k_memcpy(mine + da, mine + sa, n);
    byte_copy_up(theirs + da, theirs + sa, n);
    note(R_OVERLAP_COPY, byte_compare(mine, theirs, total) == 0, da, sa, n);
}

int main(void) {
    for (unsigned long da = 0; da < SPAN; da++)
        for (unsigned long sa = 0; sa < SPAN; sa++) {
            for (unsigned long n = 0; n <= SHORT_MAX; n++) run(da, sa, n);
            /* Four further lengths from 301 to 1100 at each offset pair, past the 256- and 64-byte
               loops. */
            for (int i = 0; i < 4; i++) run(da, sa, SHORT_MAX + 1 + random_below(MEDIUM_MAX - SHORT_MAX));
        }
    for (unsigned long distance = 1; distance <= SHORT_MAX; distance++)
        for (int down = 0; down < 2; down++)
            run_overlap(random_below(SPAN), distance, random_below(MEDIUM_MAX), down);
    for (int round = 0; round < 40; round++)
        run(random_below(SPAN), random_below(SPAN), SHORT_MAX + random_below(LARGE_MAX - SHORT_MAX));

    /* One case per routine. When a routine failed, the first failing offsets and length are
       printed to find it again. */
    for (int r = 0; r < R_COUNT; r++) {
        check_case(names[r]);
        CHECK_UINT(failures[r], 0);
        if (failures[r] != 0) {
            check_put("  first at destination offset ");
            check_put_unsigned(first_failure[r][0], 10);
            check_put(", source offset ");
            check_put_unsigned(first_failure[r][1], 10);
            check_put(", length ");
            check_put_unsigned(first_failure[r][2], 10);
            check_put("\n");
        }
    }
    return check_done();
}
