/* The character-class table against its defining ranges, the predicates'
   masked results and the case mappings, for EOF and every byte value. */
#include <check.h>
#include <ctype.h>

/* Each bit is one class flag. A predicate returns the table entry ANDed with its mask, so
   isupper('A') yields 0x01 and isxdigit('a') yields 0x08. */
#define UP 0x01
#define LO 0x02
#define DI 0x04
#define XD 0x08
#define SP 0x10
#define PR 0x20
#define PU 0x40
#define CT 0x80

/* The classes by ranges of byte values, written out independently of the
   library's own table. */
static const struct {
    /* Both bounds are inclusive: first and last belong to the range. */
    int first, last;
    int flags;
} ranges[] = {
    {0x00, 0x08, CT},      {0x09, 0x0D, CT | SP},      {0x0E, 0x1F, CT},
    {0x20, 0x20, SP | PR}, {0x21, 0x2F, PR | PU},      {0x30, 0x39, PR | XD | DI},
    {0x3A, 0x40, PR | PU}, {0x41, 0x46, PR | XD | UP}, {0x47, 0x5A, PR | UP},
    {0x5B, 0x60, PR | PU}, {0x61, 0x66, PR | XD | LO}, {0x67, 0x7A, PR | LO},
    {0x7B, 0x7E, PR | PU}, {0x7F, 0x7F, CT},           {0x80, 0x9F, CT},
    {0xA0, 0xA0, SP | PR}, {0xA1, 0xBF, PR | PU},      {0xC0, 0xD6, PR | UP},
    {0xD7, 0xD7, PR | PU}, {0xD8, 0xDE, PR | UP},      {0xDF, 0xDF, PR | LO},
    {0xE0, 0xF6, PR | LO}, {0xF7, 0xF7, PR | PU},      {0xF8, 0xFF, PR | LO},
};

/* Linear search of the ranges. -1 (EOF) and anything outside 0..255 matches no range and gets 0.
   For example, 0xE9 lies in 0xE0..0xF6 and gets PR | LO. */
static int expected_flags(int c) {
    for (unsigned i = 0; i < sizeof ranges / sizeof ranges[0]; i++)
        if (c >= ranges[i].first && c <= ranges[i].last) return ranges[i].flags;
    return 0; /* EOF */
}

/* Through volatile pointers: the out-of-line functions themselves. */
typedef int predicate(int);
/* Each pointer is volatile, so it is loaded at every call and the compiler cannot turn a call with
   a constant argument into a result fixed at build time. */
static predicate *volatile k_isalnum = isalnum, *volatile k_isalpha = isalpha,
                          *volatile k_isgraph = isgraph, *volatile k_iscntrl = iscntrl,
                          *volatile k_islower = islower, *volatile k_isupper = isupper,
                          *volatile k_isprint = isprint, *volatile k_ispunct = ispunct,
                          *volatile k_isspace = isspace, *volatile k_isxdigit = isxdigit,
                          *volatile k_isdigit = isdigit, *volatile k_isascii = isascii,
                          *volatile k_isblank = isblank, *volatile k_tolower = tolower,
                          *volatile k_toupper = toupper;

static void test_table(void) {
    int wrong = 0;
    /* The table is indexed by c + 1, so EOF (-1) lands on entry 0 and byte 255 on entry 256. Each
       mismatching entry is reported under its own case before the total is checked. */
    for (int c = -1; c < 256; c++) {
        if (char_class_table[c + 1] != expected_flags(c)) {
            check_case("char_class_table entry");
            CHECK_UINT(char_class_table[c + 1], expected_flags(c));
            wrong++;
        }
    }
    check_case("char_class_table matches the ranges");
    CHECK_INT(wrong, 0);
    /* Entry 0, the EOF slot, holds no class bits. */
    CHECK_UINT(char_class_table[0], 0);
    /* Every range is covered exactly once and they tile 0..255. */
    int next = 0;
    /* The ranges must be in ascending order, each starting one past where the previous one ended.
       For example, {0x09, 0x0D} must follow a range ending at 0x08. */
    for (unsigned i = 0; i < sizeof ranges / sizeof ranges[0]; i++) {
        CHECK_INT(ranges[i].first, next);
        next = ranges[i].last + 1;
    }
    CHECK_INT(next, 256);
}

static void test_predicates(void) {
    static const struct {
        const char *name;
        predicate *volatile *fn;
        int mask;
    } masked[] = {
        {"isalnum", &k_isalnum, UP | LO | DI}, {"isalpha", &k_isalpha, UP | LO},
        {"isgraph", &k_isgraph, UP | LO | DI | PU}, {"iscntrl", &k_iscntrl, CT},
        {"islower", &k_islower, LO}, {"isupper", &k_isupper, UP},
        {"isprint", &k_isprint, PR}, {"ispunct", &k_ispunct, PU},
        {"isspace", &k_isspace, SP}, {"isxdigit", &k_isxdigit, XD},
    };
    for (unsigned i = 0; i < sizeof masked / sizeof masked[0]; i++) {
        int wrong = 0;
        for (int c = -1; c < 256; c++)
            if ((*masked[i].fn)(c) != (expected_flags(c) & masked[i].mask)) wrong++;
        check_case(masked[i].name);
        CHECK_INT(wrong, 0);
    }

    int wrong_digit = 0, wrong_ascii = 0, wrong_blank = 0;
    /* These three must return exactly 0 or 1 for every int in a span reaching far beyond EOF and
       0..255, where the table has no entries. */
    for (int c = -300; c < 600; c++) {
        wrong_digit += k_isdigit(c) != (c >= '0' && c <= '9');
        wrong_ascii += k_isascii(c) != (c >= 0 && c <= 127);
        wrong_blank += k_isblank(c) != (c == ' ' || c == '\t');
    }
    check_case("isdigit, isascii, isblank over -300..599");
    CHECK_INT(wrong_digit, 0);
    CHECK_INT(wrong_ascii, 0);
    CHECK_INT(wrong_blank, 0);

    /* Single calls with fixed answers, mostly bytes above 0x7F and values outside the table. 0xA0
       is space and printable but not graph, because isgraph's mask leaves out SP. */
    static const struct {
        const char *what;
        predicate *volatile *fn;
        int c, expected;
    } rows[] = {
        {"isspace 0xA0", &k_isspace, 0xA0, SP}, {"isprint 0xA0", &k_isprint, 0xA0, PR},
        {"isgraph 0xA0", &k_isgraph, 0xA0, 0},  {"isspace VT", &k_isspace, 0x0B, SP},
        {"isspace FF", &k_isspace, 0x0C, SP},   {"isalpha 0xE9", &k_isalpha, 0xE9, LO},
        {"islower 0xE9", &k_islower, 0xE9, LO}, {"isupper 0xC9", &k_isupper, 0xC9, UP},
        {"isalpha 0xD7", &k_isalpha, 0xD7, 0},  {"isalpha 0xF7", &k_isalpha, 0xF7, 0},
        {"ispunct 0xD7", &k_ispunct, 0xD7, PU}, {"ispunct 0xF7", &k_ispunct, 0xF7, PU},
        {"isxdigit a", &k_isxdigit, 'a', 8},    {"isupper A", &k_isupper, 'A', 1},
        {"isalnum a", &k_isalnum, 'a', 2},      {"isalnum 7", &k_isalnum, '7', 4},
        {"isdigit 0x130", &k_isdigit, 0x130, 0}, {"isdigit '7'+256", &k_isdigit, '7' + 256, 0},
        {"isdigit 7", &k_isdigit, '7', 1},      {"isascii EOF", &k_isascii, -1, 0},
        {"isascii 0x7F", &k_isascii, 0x7F, 1},  {"isascii 0x80", &k_isascii, 0x80, 0},
        {"isblank newline", &k_isblank, '\n', 0}, {"isblank 0xA0", &k_isblank, 0xA0, 0},
        {"isblank tab", &k_isblank, '\t', 1},   {"iscntrl 0x7F", &k_iscntrl, 0x7F, CT},
        {"iscntrl 0x85", &k_iscntrl, 0x85, CT}, {"isprint 0x7F", &k_isprint, 0x7F, 0},
        /* Outside EOF and 0..255 (a sign-extended char): no class, and no
           read beside the table. */
        {"isalpha (char)0xE9", &k_isalpha, -23, 0}, {"isprint -2", &k_isprint, -2, 0},
        {"isalpha 0x141", &k_isalpha, 0x141, 0},  {"iscntrl 256", &k_iscntrl, 256, 0},
        {"isspace -128", &k_isspace, -128, 0},
    };
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        check_case(rows[i].what);
        CHECK_INT((*rows[i].fn)(rows[i].c), rows[i].expected);
    }

    predicate *volatile *all[] = {&k_isalnum, &k_isalpha, &k_isgraph, &k_iscntrl,
                                  &k_islower, &k_isupper, &k_isprint, &k_ispunct,
                                  &k_isspace, &k_isxdigit, &k_isdigit, &k_isascii,
                                  &k_isblank};
    /* For c = -1, every predicate, the comparison-checked ones included, must return 0. */
    check_case("every predicate is false for EOF");
    for (unsigned i = 0; i < sizeof all / sizeof all[0]; i++) CHECK_INT((*all[i])(-1), 0);
}

static void test_case_mapping(void) {
    /* Expected from the ranges: an upper-case letter has bit 0x20 set by
       tolower; a lower-case letter loses it in toupper. */
    int wrong_lower = 0, wrong_upper = 0, upper_count = 0, lower_count = 0;
    for (int c = -1; c < 256; c++) {
        int f = expected_flags(c);
        /* The expected mapping comes from the ranges. 'Z' (0x5A, UP) becomes 0x7A 'z'. 0xFF (LO)
           becomes 0xDF. A non-letter such as 0xD7 stays as it is. */
        int lower = (f & UP) ? (c | 0x20) : c;
        int upper = (f & LO) ? (c & ~0x20) : c;
        upper_count += (f & UP) != 0;
        /* lower_count counts the bytes that toupper changes: every LO byte whose 0x20 bit is set. */
        lower_count += upper != c;
        wrong_lower += k_tolower(c) != lower;
        wrong_upper += k_toupper(c) != upper;
        /* Round trips between partners. */
        if ((f & UP) && k_toupper(k_tolower(c)) != c) wrong_upper++;
    }
    check_case("tolower and toupper over EOF and 0..255");
    CHECK_INT(wrong_lower, 0);
    CHECK_INT(wrong_upper, 0);
    /* Upper: 26 ASCII letters, plus 23 in 0xC0..0xD6 and 7 in 0xD8..0xDE, give 56. Changed by
       toupper: 26 ASCII letters, plus 23 in 0xE0..0xF6 and 8 in 0xF8..0xFF, give 57. */
    CHECK_INT(upper_count, 26 + 30);
    CHECK_INT(lower_count, 26 + 31); /* all but 0xDF, whose 0x20 bit is clear */

    /* EOF and values outside 0..255 (0x141, -23) come back unchanged. 0xFF maps up to 0xDF, while
       0xDF maps to itself both ways. 0xD7 and 0xF7 are not letters and stay put. */
    static const struct {
        const char *what;
        predicate *volatile *fn;
        int c, expected;
    } rows[] = {
        {"tolower EOF", &k_tolower, -1, -1},    {"toupper EOF", &k_toupper, -1, -1},
        {"toupper 0xDF", &k_toupper, 0xDF, 0xDF}, {"toupper 0xFF", &k_toupper, 0xFF, 0xDF},
        {"tolower 0xDF", &k_tolower, 0xDF, 0xDF}, {"tolower 0xC9", &k_tolower, 0xC9, 0xE9},
        {"toupper 0xE9", &k_toupper, 0xE9, 0xC9}, {"toupper 0xF7", &k_toupper, 0xF7, 0xF7},
        {"tolower 0xD7", &k_tolower, 0xD7, 0xD7}, {"tolower Z", &k_tolower, 'Z', 'z'},
        {"toupper a", &k_toupper, 'a', 'A'},    {"toupper [", &k_toupper, '[', '['},
        {"toupper 0xFE", &k_toupper, 0xFE, 0xDE}, {"tolower 0xC0", &k_tolower, 0xC0, 0xE0},
        {"tolower 0x141", &k_tolower, 0x141, 0x141}, {"toupper -23", &k_toupper, -23, -23},
    };
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        check_case(rows[i].what);
        CHECK_INT((*rows[i].fn)(rows[i].c), rows[i].expected);
    }
}

int main(void) {
    test_table();
    test_predicates();
    test_case_mapping();
    return check_done();
}
