/* fnmatch as a table: wildcards, sets, escapes, the FNM_PATHNAME and
   FNM_PERIOD rules, and a '*' matching nothing right before a '/' under
   FNM_PATHNAME (src/main.c against * / *.c). */
#include <fnmatch.h>
#include <stdlib.h>
#include <string.h>

#include "check.h"

#define M 0
#define NO FNM_NOMATCH
#define P FNM_PATHNAME
#define E FNM_NOESCAPE
#define D FNM_PERIOD

struct match_case {
    const char *pattern;
    const char *string;
    int flags;
    int result;
};

static const struct match_case cases[] = {
    /* the plain wildcards */
    {"*.c", "main.c", 0, M},
    {"*.c", "main.h", 0, NO},
    {"*.c", ".c", 0, M},
    {"*", "", 0, M},
    {"**", "", 0, M},
    {"", "", 0, M},
    {"", "a", 0, NO},
    {"a", "", 0, NO},
    {"?", "", 0, NO},
    {"?", "\xff", 0, M},
    {"a?c", "abc", 0, M},
    {"a?c", "ac", 0, NO},
    {"A", "a", 0, NO},
    {"\xe9t\xe9", "\xe9t\xe9", 0, M},
    {"*a*b*c", "xxaxxbxxc", 0, M},
    {"*a*b*c", "xxaxxbxx", 0, NO},
    {"*ab", "aab", 0, M},
    {"a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaa", 0, NO},
    /* a run of stars costs what one does (this would not finish in time
       if every star were tried on its own) */
    {"************b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 0, NO},
    {"a*", "a/b", 0x100, M}, /* unknown flag bits are ignored */

    /* sets */
    {"[!ab]x", "cx", 0, M},
    {"[!ab]x", "ax", 0, NO},
    {"[!ab]x", "bx", 0, NO},
    {"[a-c]", "b", 0, M},
    {"[a-c]", "a", 0, M},
    {"[a-c]", "c", 0, M},
    {"[a-c]", "d", 0, NO},
    {"[a-c", "b", 0, NO},
    {"[!a", "b", 0, NO},
    {"[a-", "a", 0, NO},
    {"[!a-c]", "d", 0, M},
    {"[!a-c]", "b", 0, NO},
    {"[Z-a]", "_", 0, M},
    {"[xa-cy]", "y", 0, M},
    {"[]]", "]", 0, NO},        /* ']' ends the set: an empty set */
    {"[!]]", "x]", 0, M},       /* negated empty set, then a literal ']' */
    {"[!]]", "]", 0, NO},
    {"[a-]]", "]", 0, NO},      /* a range up to ']' ('a'..']' is empty), then the end */
    {"[+-]]x", "]x", 0, M},     /* '+'..']' holds ']' */
    {"[\\]]", "\\]", 0, M},     /* no escapes inside a set */
    {"[\xe0-\xef]", "\xe9", 0, M}, /* bytes compare unsigned */
    {"[\xe0-\xef]", "a", 0, NO},
    {"[]", "a", 0, NO},

    /* escapes */
    {"\\*", "*", 0, M},
    {"\\*", "a", 0, NO},
    {"\\?", "?", 0, M},
    {"\\?", "x", 0, NO},
    {"\\a", "a", 0, M},
    {"\\\\", "\\", 0, M},
    {"abc\\", "abc", 0, NO},
    {"abc\\", "abc\\", 0, NO},
    {"\\", "", 0, NO},
    {"\\*", "\\anything", E, M},
    {"\\*", "\\", E, M},
    {"\\?", "\\x", E, M},
    {"abc\\", "abc\\", E, M},

    /* FNM_PATHNAME */
    {"*", "a/b", P, NO},
    {"a/*", "a/b", P, M},
    {"a*/b", "a/b", P, M},
    {"*/*.c", "src/main.c", P, M},
    {"a*/b", "ax/b", P, M},
    {"a**/b", "a/b", P, M},
    {"*/b", "/b", P, M},
    {"*/", "/", P, M},
    {"*", "a/", P, NO},
    {"*.c", "dir/main.c", P, NO},
    {"*/*", "a/b/c", P, NO},
    {"*/*/*", "a/b/c", P, M},
    {"/", "/", P, M},
    {"//", "/", P, NO},
    {"a*b", "a/b", P, NO},
    {"a?b", "a/b", P, NO},
    {"a[/]b", "a/b", P, NO},
    {"a[!x]b", "a/b", P, NO},
    {"a[.-0]b", "a/b", P, NO},
    {"a\\/b", "a/b", P, NO},
    {"a*b", "a/b", 0, M},
    {"a?b", "a/b", 0, M},
    {"a[/]b", "a/b", 0, M},
    {"a\\/b", "a/b", 0, M},
    {"*", "", P, M},

    /* FNM_PERIOD */
    {"*", ".profile", D, NO},
    {".*", ".profile", D, M},
    {"?profile", ".profile", D, NO},
    {"[.]profile", ".profile", D, NO},
    {"\\.profile", ".profile", D, NO},
    {"*", ".profile", 0, M},
    {".*", "..x", D, NO},      /* every period of the leading run */
    {"..*", "..x", D, M},
    {"a.*", "a.b", D, M},
    {"a*", "a.b", D, M},
    {"*", "a.b", D, M},
    {"*", "/.x", D, M},        /* without FNM_PATHNAME a '/' ends the rule */
    {"/*", "/.x", P | D, NO},  /* leading slashes keep it */
    {"/.*", "/.x", P | D, M},
    {"a/*", "a/.x", P | D, M}, /* a period after a later '/' is ordinary */
    {"*/.x", "a/.x", P | D, M},
    {"*", "", D, M},
};

int main(void) {
    for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        const struct match_case *c = &cases[i];
        int result = fnmatch(c->pattern, c->string, c->flags);
        if (result != c->result) {
            check_case("fnmatch");
            check_put("pattern ");
            check_put_bytes(c->pattern, check_length(c->pattern));
            check_put(" string ");
            check_put_bytes(c->string, check_length(c->string));
            check_put(" flags ");
            check_put_unsigned((unsigned)c->flags, 10);
            check_put(":\n");
        }
        CHECK_INT(result, c->result);
    }

    /* A star in front of a long string: backtracking must not need a
       stack frame per byte (8 MiB of stack would not hold 4 MiB of them). */
    check_case("long string");
    size_t n = 4u << 20;
    char *text = malloc(n + 2);
    CHECK(text != NULL);
    if (text) {
        memset(text, 'a', n);
        text[n] = 'x';
        text[n + 1] = 0;
        CHECK_INT(fnmatch("*x", text, 0), M);
        CHECK_INT(fnmatch("*a", text, 0), NO);
        CHECK_INT(fnmatch("a*?x", text, P), M);
        free(text);
    }
    return check_done();
}
