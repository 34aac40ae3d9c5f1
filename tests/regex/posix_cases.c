/* regcomp/regexec as tables: the whole match and every subexpression for
   basic and extended syntax, the GNU escapes, bracket expressions, anchors
   under each flag, back-references, REG_STARTEND; the errors regcomp
   reports; and the patterns that hang backtracking matchers, over long
   subjects, which must come back with the right answer. */
#include <regex.h>
#include <stdlib.h>
#include <string.h>

#include "check.h"

#define E REG_EXTENDED
#define NOMATCH REG_NOMATCH

struct match_case {
    const char *pattern;
    int cflags;
    const char *subject;
    int eflags;
    int result;
    /* the expected pmatch as "so,eo so,eo ..." (-1,-1 for a group that did
       not take part); empty when only the result counts */
    const char *positions;
};

static const struct match_case cases[] = {
    /* POSIX's leftmost-longest rule for the whole match and for each
       subexpression in order */
    {"(a|ab)(c|bcd)(d*)", E, "abcd", 0, 0, "0,4 0,2 2,3 3,4"},
    {"(wee|week)(knights|night)", E, "weeknights", 0, 0, "0,10 0,3 3,10"},
    {"(a*)(ab)*(b*)", E, "abb", 0, 0, "0,3 0,1 -1,-1 1,3"},
    {"(a|b)*c", E, "abac", 0, 0, "0,4 2,3"},
    {"(a*)*", E, "b", 0, 0, "0,0 0,0"},
    {"(a*)+", E, "aa", 0, 0, "0,2 0,2"},
    {"(a|ab)*bc", E, "abc", 0, 0, "0,3 0,1"},
    {"x*", E, "yx", 0, 0, "0,0"},
    {"a+", E, "baaab", 0, 0, "1,4"},
    {"(ab|a)(bc|c)", E, "abc", 0, 0, "0,3 0,2 2,3"},
    {"(.)(.)?", E, "x", 0, 0, "0,1 0,1 -1,-1"},
    {"a(b)?c", E, "ac", 0, 0, "0,2 -1,-1"},
    {"", 0, "abc", 0, 0, "0,0"},
    {"abc", 0, "xabd", 0, NOMATCH, ""},
    /* basic syntax: \( \) \{ \}, '*' as a byte where it opens an
       expression, '^' and '$' as bytes away from the ends */
    {"a\\(b*\\)c", 0, "xabbbc", 0, 0, "1,6 2,5"},
    {"*a", 0, "x*a", 0, 0, "1,3"},
    {"\\(*a\\)", 0, "*a", 0, 0, "0,2 0,2"},
    {"^*a", 0, "*a", 0, 0, "0,2"},
    {"a^b", 0, "a^b", 0, 0, "0,3"},
    {"a$b", 0, "a$b", 0, 0, "0,3"},
    {"a\\{2,3\\}", 0, "aaaa", 0, 0, "0,3"},
    {"a\\{2\\}", 0, "a", 0, NOMATCH, ""},
    {"a{2}", 0, "a{2}", 0, 0, "0,4"},
    {"a|b", 0, "a|b", 0, 0, "0,3"},
    {"a+?", 0, "a+?", 0, 0, "0,3"},
    /* GNU escapes of basic syntax */
    {"ab\\+", 0, "abbb", 0, 0, "0,4"},
    {"ab\\?c", 0, "ac", 0, 0, "0,2"},
    {"cat\\|dog", 0, "hotdog", 0, 0, "3,6"},
    /* intervals in extended syntax */
    {"a{2,}", E, "aaaaa", 0, 0, "0,5"},
    {"a{,2}b", E, "aaab", 0, 0, "1,4"},
    {"(ab){2}", E, "abababx", 0, 0, "0,4 2,4"},
    {"a{0}b", E, "ab", 0, 0, "1,2"},
    {"x{1,3}{2}", E, "xxxxxxxx", 0, 0, "0,6"},
    /* brackets: classes, ranges, members ']' and '-', equivalence classes
       and collating symbols of single bytes, '\' as a member */
    {"[[:digit:]]+", E, "ab123c", 0, 0, "2,5"},
    {"[[:alpha:][:digit:]]+", E, "--a1b2--", 0, 0, "2,6"},
    {"[]a]+", E, "x]a]", 0, 0, "1,4"},
    {"[^]a]+", E, "]]bc", 0, 0, "2,4"},
    {"[a-]+", E, "x-a-", 0, 0, "1,4"},
    {"[[=a=]]", E, "ba", 0, 0, "1,2"},
    {"[[.-.]a]+", E, "x-a", 0, 0, "1,3"},
    {"[[.a.]-c]+", E, "xabc", 0, 0, "1,4"},
    {"[\\]+", E, "a\\\\", 0, 0, "1,3"},
    {"[[:upper:]]", E | REG_ICASE, "a", 0, 0, "0,1"},
    {"[^a]", E | REG_ICASE, "A", 0, NOMATCH, ""},
    {"[^[:space:]]+", E, "  xy z", 0, 0, "2,4"},
    /* \w \W \s \S and the word and buffer anchors */
    {"\\w+", E, "--ab_1--", 0, 0, "2,6"},
    {"\\W\\+", 0, "ab--cd", 0, 0, "2,4"},
    {"\\s\\S", E, "a  b", 0, 0, "2,4"},
    {"\\bfoo\\b", E, "afoo foo", 0, 0, "5,8"},
    {"\\Boo", E, "foo", 0, 0, "1,3"},
    {"\\<b", E, "ab b", 0, 0, "3,4"},
    {"a\\>", E, "aa a", 0, 0, "1,2"},
    {"\\`a", E, "aa", REG_NOTBOL, 0, "0,1"},
    {"a\\'", E, "aa\n", 0, NOMATCH, ""},
    /* anchors: only at the ends, unless REG_NEWLINE; the eflags */
    {"^a", E, "ba", 0, NOMATCH, ""},
    {".^a", E, "\na", 0, NOMATCH, ""},
    {"a$.", E, "a\n", 0, NOMATCH, ""},
    {"^b", E | REG_NEWLINE, "a\nb", 0, 0, "2,3"},
    {"a$", E | REG_NEWLINE, "a\nb", 0, 0, "0,1"},
    {"a.b", E | REG_NEWLINE, "a\nb", 0, NOMATCH, ""},
    {"a[^x]b", E | REG_NEWLINE, "a\nb", 0, NOMATCH, ""},
    {"a.b", E, "a\nb", 0, 0, "0,3"},
    {"^a", E, "a", REG_NOTBOL, NOMATCH, ""},
    {"^a", E | REG_NEWLINE, "a\na", REG_NOTBOL, 0, "2,3"},
    {"a$", E, "a", REG_NOTEOL, NOMATCH, ""},
    {"(^|x)a", E, "xa", 0, 0, "0,2 0,1"},
    /* case */
    {"AbC", REG_ICASE, "xaBc", 0, 0, "1,4"},
    {"\\(a\\)\\1", REG_ICASE, "aA", 0, 0, "0,2 0,1"},
    /* back-references */
    {"\\(a*\\)b\\1", 0, "aabaa", 0, 0, "0,5 0,2"},
    {"\\(a*\\)b\\1$", 0, "aaba", 0, 0, "1,4 1,2"},
    {"\\(.\\)\\1", 0, "abccd", 0, 0, "2,4 2,3"},
    {"(a|b)\\1", E, "abba", 0, 0, "1,3 1,2"},
    {"\\([ab]*\\)x\\1", 0, "abxab", 0, 0, "0,5 0,2"},
    {"\\(a\\)*\\1", 0, "b", 0, NOMATCH, ""},
    /* an unmatched ')' in extended syntax is a byte (as glibc) */
    {"a)", E, "a)", 0, 0, "0,2"},
};

struct error_case {
    const char *pattern;
    int cflags;
    int error;
};

static const struct error_case errors[] = {
    {"a\\", 0, REG_EESCAPE},
    {"[a", E, REG_EBRACK},
    {"[[:alpha:]", E, REG_EBRACK},
    {"[[:nope:]]", E, REG_ECTYPE},
    {"[[.ab.]]", E, REG_ECOLLATE},
    {"[[=ab=]]", E, REG_ECOLLATE},
    {"[z-a]", E, REG_ERANGE},
    {"[[:alpha:]-z]", E, REG_ERANGE},
    {"(a", E, REG_EPAREN},
    {"\\(a", 0, REG_EPAREN},
    {"a\\)", 0, REG_EPAREN},
    {"a{1", E, REG_EBRACE},
    {"a\\{1", 0, REG_EBRACE},
    {"a{2,1}", E, REG_BADBR},
    {"a{256}", E, REG_BADBR},
    {"a{x}", E, REG_BADBR},
    {"*a", E, REG_BADRPT},
    {"a|*b", E, REG_BADRPT},
    {"^*", E, REG_BADRPT},
    {"\\1", 0, REG_ESUBREG},
    {"\\(a\\1\\)", 0, REG_ESUBREG},
    {"(a{1,255}){1,255}", E, REG_ESPACE},
};

static void expect_positions(const regmatch_t *m, size_t count, const char *positions) {
    size_t i = 0;
    const char *p = positions;
    while (*p) {
        long so = strtol(p, (char **)&p, 10);
        long eo = strtol(p + 1, (char **)&p, 10);
        while (*p == ' ') ++p;
        CHECK(i < count);
        if (i >= count) return;
        CHECK_INT(m[i].rm_so, so);
        CHECK_INT(m[i].rm_eo, eo);
        ++i;
    }
    /* every group beyond the expected ones untouched by the match */
    for (; i < count; ++i) CHECK_INT(m[i].rm_so, -1);
}

static void check_cases(void) {
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const struct match_case *c = &cases[i];
        check_case(c->pattern);
        regex_t re;
        int error = regcomp(&re, c->pattern, c->cflags);
        CHECK_INT(error, 0);
        if (error) continue;
        regmatch_t m[6];
        for (int k = 0; k < 6; ++k) m[k].rm_so = m[k].rm_eo = -2;
        size_t count = re.re_nsub + 1 < 6 ? re.re_nsub + 1 : 6;
        CHECK_INT(regexec(&re, c->subject, count, m, c->eflags), c->result);
        if (c->result == 0) {
            expect_positions(m, count, c->positions);
            if (count < 6) CHECK_INT(m[count].rm_so, -2); /* nothing past nmatch */
        }
        /* REG_NOSUB: the same answer, pmatch left alone */
        regex_t plain;
        CHECK_INT(regcomp(&plain, c->pattern, c->cflags | REG_NOSUB), 0);
        m[0].rm_so = -7;
        CHECK_INT(regexec(&plain, c->subject, 1, m, c->eflags), c->result);
        CHECK_INT(m[0].rm_so, -7);
        regfree(&plain);
        regfree(&re);
    }
}

static void check_errors(void) {
    char text[64];
    for (size_t i = 0; i < sizeof errors / sizeof errors[0]; ++i) {
        check_case(errors[i].pattern);
        regex_t re;
        int error = regcomp(&re, errors[i].pattern, errors[i].cflags);
        CHECK_INT(error, errors[i].error);
        if (error == 0) regfree(&re);
        size_t need = regerror(error, &re, text, sizeof text);
        CHECK(need > 1 && need - 1 == strlen(text));
    }
    check_case("regerror cuts to the buffer and tells the size needed");
    size_t full = regerror(REG_NOMATCH, NULL, text, sizeof text);
    CHECK_STR(text, "No match");
    CHECK_UINT(regerror(REG_NOMATCH, NULL, text, 3), full);
    CHECK_STR(text, "No");
    text[0] = 'x';
    CHECK_UINT(regerror(REG_NOMATCH, NULL, text, 0), full);
    CHECK_INT(text[0], 'x');
}

static void check_startend(void) {
    check_case("REG_STARTEND: the range, offsets from the string's start, the bytes before seen");
    regex_t re;
    CHECK_INT(regcomp(&re, "b+$", REG_EXTENDED), 0);
    regmatch_t m[1] = {{3, 5}};
    CHECK_INT(regexec(&re, "aabbbcc", 1, m, REG_STARTEND), 0);
    CHECK_INT(m[0].rm_so, 3);
    CHECK_INT(m[0].rm_eo, 5);
    regfree(&re);
    /* as glibc: '^' holds only at the string's start, and "\b" sees the
       'a' before the range */
    static const char *const outside[] = {"^b", "\\bb", "\\<b"};
    for (int i = 0; i < 3; ++i) {
        CHECK_INT(regcomp(&re, outside[i], REG_EXTENDED), 0);
        m[0].rm_so = 2;
        m[0].rm_eo = 5;
        CHECK_INT(regexec(&re, "aabbbcc", 1, m, REG_STARTEND), REG_NOMATCH);
        regfree(&re);
    }
    /* a NUL inside the range is an ordinary byte */
    regfree(&re);
    CHECK_INT(regcomp(&re, "a.b", REG_EXTENDED), 0);
    m[0].rm_so = 0;
    m[0].rm_eo = 3;
    CHECK_INT(regexec(&re, "a\0b", 1, m, REG_STARTEND), 0);
    CHECK_INT(m[0].rm_eo, 3);
    regfree(&re);
}

/* Patterns that cost a backtracking matcher exponential time, over long
   subjects: keel's automaton answers them in one pass. */
static void check_adversarial(void) {
    static const struct {
        const char *pattern;
        char fill;
        const char *tail;
        int result;
    } hard[] = {
        {"(a*)*b", 'a', "", NOMATCH},
        {"(a*)*b", 'a', "b", 0},
        {"(a|aa)*c", 'a', "", NOMATCH},
        {"(x+x+)+y", 'x', "", NOMATCH},
        {"((((((((((a*)*)*)*)*)*)*)*)*)*)*c", 'a', "", NOMATCH},
        {"(.*)(.*)(.*)(.*)(.*)z", 'a', "z", 0},
    };
    enum { length = 4000 };
    char *subject = malloc(length + 2);
    for (size_t i = 0; i < sizeof hard / sizeof hard[0]; ++i) {
        check_case(hard[i].pattern);
        memset(subject, hard[i].fill, length);
        strcpy(subject + length, hard[i].tail);
        regex_t re;
        CHECK_INT(regcomp(&re, hard[i].pattern, REG_EXTENDED), 0);
        regmatch_t m[2];
        CHECK_INT(regexec(&re, subject, 2, m, 0), hard[i].result);
        if (hard[i].result == 0) {
            CHECK_INT(m[0].rm_so, 0);
            CHECK_INT(m[0].rm_eo, length + 1);
        }
        regfree(&re);
    }
    check_case("back-references: bounded, REG_ESPACE rather than a hang");
    memset(subject, 'a', length);
    subject[length] = 0;
    regex_t re;
    CHECK_INT(regcomp(&re, "\\(a*\\)*\\1b", 0), 0);
    int r = regexec(&re, subject, 0, NULL, 0);
    CHECK(r == REG_ESPACE || r == REG_NOMATCH);
    regfree(&re);
    free(subject);
}

int main(void) {
    check_cases();
    check_errors();
    check_startend();
    check_adversarial();
    return check_done();
}
