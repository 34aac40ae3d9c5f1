/* fnmatch as a table: wildcards, sets (with ']' and '-' as members,
   named classes, a '[' that opens no set), escapes, the FNM_PATHNAME and
   FNM_PERIOD rules; then long strings and many stars, which must cost
   neither deep recursion nor exponential time. */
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
    /* a ']' first in a set is a member, a '-' first or last is literal */
    {"[]]", "]", 0, M},
    {"[]a]", "a", 0, M},
    {"[]a]", "]", 0, M},
    {"[]a]", "b", 0, NO},
    {"[!]]", "x", 0, M},
    {"[!]]", "]", 0, NO},
    {"[!]]", "x]", 0, NO},
    {"[a-]", "-", 0, M},
    {"[a-]", "a", 0, M},
    {"[a-]", "b", 0, NO},
    {"[-a]", "-", 0, M},
    {"*[_-]*", "a_b", 0, M},
    {"*[_-]*", "a-b", 0, M},
    {"*[_-]*", "ab", 0, NO},
    {"[a-]]", "-]", 0, M},      /* the set {a, -}, then a literal ']' */
    {"[+-]]x", "]x", 0, NO},
    {"[z-a]", "m", 0, NO},      /* a backwards range holds nothing */
    /* a '[' that opens no set is an ordinary byte */
    {"[!]", "[!]", 0, M},
    {"[!]", "!", 0, NO},
    {"[/b", "[/b", 0, M},
    {"[/b", "[/b", P, M},
    {"a[", "a[", 0, M},
    {"[a-c", "[a-c", 0, M},
    /* ...and so does one whose "[:", "[=" or "[." never closes: the '['
       is literal and the rest goes on as a pattern ("[:a]" a set) */
    {"[[:a]", "a", 0, NO},
    {"[[:a]", ":", 0, NO},
    {"[[:a]", "[a", 0, M},
    {"[[:a]", "[:", 0, M},
    {"[[:alpha]", "[l", 0, M},
    {"[[=a]", "[a", 0, M},
    {"[[.a]", "[.", 0, M},
    {"[x[:a]", "x", 0, NO},
    {"[x[:a]", "[x:", 0, M},
    {"[![:b]", "[!", 0, NO},
    {"[![:b]", "[!b", 0, M},
    {"x[[:", "x[[:", 0, M},
    {"[[:a]/b", "[a/b", P, M},
    /* named classes */
    {"[[:alpha:]]", "q", 0, M},
    {"[[:alpha:]]", "7", 0, NO},
    {"[[:digit:]]x", "7x", 0, M},
    {"[[:digit:]]", "a", 0, NO},
    {"[[:alnum:]]", "Z", 0, M},
    {"[[:alnum:]]", "_", 0, NO},
    {"[[:upper:]]", "A", 0, M},
    {"[[:upper:]]", "a", 0, NO},
    {"[[:lower:]]", "a", 0, M},
    {"[[:lower:]]", "A", 0, NO},
    {"[[:space:]]", "\n", 0, M},
    {"[[:space:]]", "\t", 0, M},
    {"[[:blank:]]", "\t", 0, M},
    {"[[:blank:]]", "\n", 0, NO},
    {"[[:punct:]]", "!", 0, M},
    {"[[:punct:]]", "a", 0, NO},
    {"[[:print:]]", " ", 0, M},
    {"[[:print:]]", "\x01", 0, NO},
    {"[[:graph:]]", " ", 0, NO},
    {"[[:graph:]]", "~", 0, M},
    {"[[:cntrl:]]", "\x7f", 0, M},
    {"[[:cntrl:]]", "a", 0, NO},
    {"[[:xdigit:]]", "f", 0, M},
    {"[[:xdigit:]]", "g", 0, NO},
    {"[![:digit:]]", "a", 0, M},
    {"[![:digit:]]", "5", 0, NO},
    {"[x[:digit:]y]", "y", 0, M},
    {"[[:digit:]-]", "-", 0, M},
    {"[[:nosuch:]]", "a", 0, NO},
    {"[[:alpha:]", "[:alpha:", 0, NO},
    {"[[.a.]]", "a", 0, M},
    {"[[=a=]]", "a", 0, M},
    {"[[=a=]]", "b", 0, NO},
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
    {"a\\/b", "a/b", P, M},      /* an escaped '/' is still a literal one */
    {"a\\/*", "a/b", P, M},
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
    {"\\.profile", ".profile", D, M},  /* an escaped period is explicit */
    {"*", ".profile", 0, M},
    {".*", "..x", D, M},       /* only the first period is protected */
    {"..*", "..x", D, M},
    {"*.c", ".c", D, NO},
    {"a.*", "a.b", D, M},
    {"a*", "a.b", D, M},
    {"*", "a.b", D, M},
    {"*", "/.x", D, M},        /* without FNM_PATHNAME a '/' ends the rule */
    {"/*", "/.x", P | D, NO},  /* leading slashes keep it */
    {"/.*", "/.x", P | D, M},
    {"a/*", "a/.x", P | D, NO}, /* a period right after any '/' is protected */
    {"a/?x", "a/.x", P | D, NO},
    {"a/[.]x", "a/.x", P | D, NO},
    {"a/.*", "a/.x", P | D, M},
    {"a/*", "a/.x", P, M},
    {"a*", "a/.x", D, M},      /* without FNM_PATHNAME only the string's start */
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

    /* Stars in a long pattern: neither the stack nor the time may grow
       with their number ("a*" 600,000 times and a 'b' against 1.2 million
       'a'; many stars that each could take any share of the string). */
    check_case("many stars");
    size_t stars = 600000;
    char *pattern = malloc(2 * stars + 2);
    text = malloc(2 * stars + 1);
    CHECK(pattern != NULL && text != NULL);
    if (pattern && text) {
        for (size_t i = 0; i < stars; i++) {
            pattern[2 * i] = 'a';
            pattern[2 * i + 1] = '*';
        }
        pattern[2 * stars] = 'b';
        pattern[2 * stars + 1] = 0;
        memset(text, 'a', 2 * stars);
        text[2 * stars] = 0;
        CHECK_INT(fnmatch(pattern, text, 0), NO);
        CHECK_INT(fnmatch(pattern, text, P), NO);
        text[2 * stars - 1] = 'b';
        CHECK_INT(fnmatch(pattern, text, 0), M);
        text[60] = 0;
        CHECK_INT(fnmatch("*a*a*a*a*a*a*ab", text, 0), NO);
        CHECK_INT(fnmatch("*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*ab", text, 0), NO);
        CHECK_INT(fnmatch("*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*aa", text, 0), M);
    }
    free(pattern);
    free(text);
    return check_done();
}
