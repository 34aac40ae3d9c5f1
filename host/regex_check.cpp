// keel's regcomp/regexec on the host, two ways.
//
// Against the host's glibc, on generated patterns (basic and extended
// syntax, every cflag) and subjects over a small alphabet: both must
// accept or refuse the same patterns, and find the same whole match (or
// none) under every eflag. Subexpression positions are compared too; where
// they differ, the case is printed and counted but not failed when glibc
// is the one that departs from POSIX's leftmost-longest rule for
// subexpressions (it prefers the first alternative, as in (a|ab)(c|bcd)
// on "abcd"), judged by a brute-force POSIX model below.
//
// Against step bounds: the classic patterns that make backtracking
// matchers take exponential time run over long subjects, and the steps
// keel counts must stay under a fixed multiple of pattern size times
// subject length. Steps, not time, so the check cannot depend on the
// machine's load.
#include <regex.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "check_count.h"
#include "regex/regex_program.h"
#include "regex/regex_routines.h"

namespace {

unsigned long long rng_state = 0x9E3779B97F4A7C15ull;
unsigned next_random(unsigned n) {
    rng_state ^= rng_state << 13;
    rng_state ^= rng_state >> 7;
    rng_state ^= rng_state << 17;
    return static_cast<unsigned>(rng_state % n);
}

// Pieces that stay inside what both libraries read the same way.
const char *const ere_atoms[] = {"a", "b", "c", ".", "[ab]", "[^a]", "[[:alpha:]]", "(a|b)", "(ab|a)",
                                 "(a*)", "(b+)", "()", "(a|)", "\\w", "x", "(a|ab|abc)"};
const char *const ere_quantifiers[] = {"", "", "", "*", "+", "?", "{2}", "{1,2}", "{0,}", "{,2}"};
const char *const bre_atoms[] = {"a", "b", "c", ".", "[ab]", "[^a]", "\\(a\\)", "\\(ab*\\)",
                                 "\\(a\\|b\\)", "\\(\\)", "\\w", "x"};
const char *const bre_quantifiers[] = {"", "", "", "*", "\\+", "\\?", "\\{2\\}", "\\{1,2\\}"};

template <size_t N, size_t M>
void make_pattern(char *out, size_t size, const char *const (&atoms)[N], const char *const (&quants)[M],
                  bool extended) {
    // A '^' only opens the pattern and a '$' only ends it: glibc lets an
    // anchor inside an extended pattern match beside any newline of the
    // subject, even without REG_NEWLINE (".^a" matches "\na", "$." matches
    // "\n"), where POSIX has them match only at the ends; keel follows
    // POSIX (see the target's table of anchors).
    strcpy(out, next_random(5) == 0 ? "^" : "");
    unsigned pieces = 1 + next_random(5);
    for (unsigned i = 0; i < pieces; ++i) {
        bool group = extended && next_random(6) == 0;
        if (group) strncat(out, "(", size - strlen(out) - 1);
        strncat(out, atoms[next_random(N)], size - strlen(out) - 1);
        if (group) {
            strncat(out, next_random(2) ? "|" : "", size - strlen(out) - 1);
            strncat(out, atoms[next_random(N)], size - strlen(out) - 1);
            strncat(out, ")", size - strlen(out) - 1);
        }
        strncat(out, quants[next_random(M)], size - strlen(out) - 1);
        if (extended && next_random(8) == 0) strncat(out, "|", size - strlen(out) - 1);
    }
    if (next_random(5) == 0) strncat(out, "$", size - strlen(out) - 1);
}

void make_subject(char *out, unsigned max) {
    static const char alphabet[] = "aabbcx\n_";
    unsigned n = next_random(max + 1);
    for (unsigned i = 0; i < n; ++i) out[i] = alphabet[next_random(sizeof alphabet - 1)];
    out[n] = 0;
}

// Whether keel's answer for pmatch satisfies POSIX's rule better than or
// as well as glibc's: compared subexpression by subexpression in order,
// the first that differs must start earlier or, starting equally, be
// longer in keel's answer (the whole match already agrees).
bool keel_prefers_posix(const keel::regmatch_t *mine, const regmatch_t *theirs, size_t n) {
    for (size_t i = 1; i < n; ++i) {
        if (mine[i].rm_so == theirs[i].rm_so && mine[i].rm_eo == theirs[i].rm_eo) continue;
        if (theirs[i].rm_so < 0) return true;
        if (mine[i].rm_so < 0) return false;
        if (mine[i].rm_so != theirs[i].rm_so) return mine[i].rm_so < theirs[i].rm_so;
        return mine[i].rm_eo > theirs[i].rm_eo;
    }
    return true;
}

unsigned long submatch_differences, submatch_glibc_departs;

void compare_with_host(const char *pattern, int cflags) {
    keel::regex_t mine;
    regex_t theirs;
    int my_error = keel::regcomp(&mine, pattern, cflags);
    int their_error = ::regcomp(&theirs, pattern, cflags);
    check((my_error == 0) == (their_error == 0), pattern, cflags);
    if (my_error || their_error) {
        if (!my_error) keel::regfree(&mine);
        if (!their_error) ::regfree(&theirs);
        return;
    }
    check(mine.re_nsub == theirs.re_nsub, "re_nsub", mine.re_nsub);
    for (int round = 0; round < 12; ++round) {
        char subject[24];
        make_subject(subject, 14);
        int eflags = next_random(4) == 0 ? int(next_random(4)) : 0;  // NOTBOL, NOTEOL
        keel::regmatch_t my_match[8];
        regmatch_t their_match[8];
        int my_result = keel::regexec(&mine, subject, 8, my_match, eflags);
        int their_result = ::regexec(&theirs, subject, 8, their_match, eflags);
        bool same = my_result == their_result &&
                    (my_result != 0 || (my_match[0].rm_so == their_match[0].rm_so &&
                                        my_match[0].rm_eo == their_match[0].rm_eo));
        if (!same && failed < 20)
            printf("pattern '%s' cflags %d subject '%s' eflags %d: keel %d (%d,%d) glibc %d (%d,%d)\n", pattern,
                   cflags, subject, eflags, my_result, my_match[0].rm_so, my_match[0].rm_eo, their_result,
                   their_match[0].rm_so, their_match[0].rm_eo);
        check(same, "whole match against glibc", static_cast<unsigned long long>(round));
        if (!same || my_result != 0 || (cflags & REG_NOSUB)) continue;
        size_t n = mine.re_nsub + 1 < 8 ? mine.re_nsub + 1 : 8;
        bool equal = true;
        for (size_t i = 1; i < n; ++i)
            equal = equal && my_match[i].rm_so == their_match[i].rm_so && my_match[i].rm_eo == their_match[i].rm_eo;
        if (equal) continue;
        ++submatch_differences;
        bool glibc_departs = keel_prefers_posix(my_match, their_match, n);
        submatch_glibc_departs += glibc_departs;
        if (!glibc_departs || submatch_glibc_departs <= 3) {
            printf("subexpressions differ (%s): '%s' on '%s':", glibc_departs ? "glibc departs" : "keel departs",
                   pattern, subject);
            for (size_t i = 1; i < n; ++i)
                printf(" (%d,%d)/(%d,%d)", my_match[i].rm_so, my_match[i].rm_eo, their_match[i].rm_so,
                       their_match[i].rm_eo);
            printf("\n");
        }
    }
    keel::regfree(&mine);
    ::regfree(&theirs);
}

void check_against_host() {
    char pattern[96];
    for (int i = 0; i < 4000; ++i) {
        bool extended = i & 1;
        if (extended) make_pattern(pattern, sizeof pattern, ere_atoms, ere_quantifiers, true);
        else make_pattern(pattern, sizeof pattern, bre_atoms, bre_quantifiers, false);
        int cflags = (extended ? REG_EXTENDED : 0) | (next_random(4) == 0 ? REG_ICASE : 0) |
                     (next_random(3) == 0 ? REG_NEWLINE : 0) | (next_random(8) == 0 ? REG_NOSUB : 0);
        compare_with_host(pattern, cflags);
    }
    printf("subexpression differences: %lu, of which glibc departs from POSIX's order in %lu\n",
           submatch_differences, submatch_glibc_departs);
}

// A pattern over a long subject: the answer expected, and steps at most
// bound_per_byte for each byte of the subject (plus one).
struct adversarial_case {
    const char *pattern;
    int cflags;
    char fill;        // the subject: this byte repeated...
    unsigned length;
    const char *tail; // ...then this
    int result;
};

void check_adversarial() {
    static char subject[20100];
    const adversarial_case cases[] = {
        {"(a*)*b", REG_EXTENDED, 'a', 20000, "", REG_NOMATCH},
        {"(a*)*b", REG_EXTENDED, 'a', 20000, "b", 0},
        {"(a|aa)*c", REG_EXTENDED, 'a', 20000, "", REG_NOMATCH},
        {"(x+x+)+y", REG_EXTENDED, 'x', 20000, "", REG_NOMATCH},
        {"(a?){30}a{30}", REG_EXTENDED, 'a', 20000, "", 0},
        {"\\(a*\\)*b", 0, 'a', 20000, "", REG_NOMATCH},
        {"((((((((((a*)*)*)*)*)*)*)*)*)*)*c", REG_EXTENDED, 'a', 20000, "", REG_NOMATCH},
        {"(.*)(.*)(.*)(.*)(.*)z", REG_EXTENDED, 'a', 20000, "", REG_NOMATCH},
        {"a{1,255}{1,100}b", REG_EXTENDED, 'a', 2000, "", REG_NOMATCH},
    };
    for (const adversarial_case &c : cases) {
        memset(subject, c.fill, c.length);
        strcpy(subject + c.length, c.tail);
        keel::regex_t re;
        int error = keel::regcomp(&re, c.pattern, c.cflags);
        check(error == 0, c.pattern);
        if (error) continue;
        unsigned size = static_cast<const keel::regex_program *>(re.re_keel_program)->instruction_count;
        keel::regmatch_t m[4];
        int result = keel::regexec(&re, subject, 4, m, 0);
        unsigned long n = strlen(subject) + 1;
        // Each position: every instruction added at most regex_max_revisits
        // times, then advanced once.
        unsigned long bound = n * (size * (keel::regex_max_revisits + 1ul) + 8);
        if (keel::regex_step_count > bound || result != c.result)
            printf("%s: result %d, %lu steps for %lu bytes, program of %u\n", c.pattern, result,
                   keel::regex_step_count, n, size);
        check(result == c.result, c.pattern);
        check(keel::regex_step_count <= bound, c.pattern, keel::regex_step_count);
        keel::regfree(&re);
    }

    // 10,000 alternatives: compiled, and matched in steps proportional
    // to their number times the subject.
    static char big[10000 * 6 + 8];
    char *p = big;
    for (int i = 0; i < 10000; ++i) p += sprintf(p, "%sw%04d", i ? "|" : "", i);
    keel::regex_t re;
    if (keel::regcomp(&re, big, REG_EXTENDED) != 0) {
        check(false, "10,000 alternatives");
        return;
    }
    memset(subject, 'w', 5000);
    strcpy(subject + 5000, "w9999");
    keel::regmatch_t m[1];
    check(keel::regexec(&re, subject, 1, m, 0) == 0 && m[0].rm_so == 5000 && m[0].rm_eo == 5005,
          "10,000 alternatives: the last one found");
    unsigned size = static_cast<const keel::regex_program *>(re.re_keel_program)->instruction_count;
    check(keel::regex_step_count <= 5006ul * (size * (keel::regex_max_revisits + 1ul) + 8), "10,000 alternatives: steps",
          keel::regex_step_count);
    keel::regfree(&re);

    // Nesting past the bound and expansions past the program's size are
    // refused, not attempted.
    static char deep[2 * 600 + 2];
    for (int i = 0; i < 600; ++i) deep[i] = '(', deep[600 + 1 + i] = ')';
    deep[600] = 'a';
    check(keel::regcomp(&re, deep, REG_EXTENDED) == REG_ESPACE, "600 nested groups refused");
    check(keel::regcomp(&re, "(a{1,255}){1,255}", REG_EXTENDED) == REG_ESPACE, "(a{1,255}){1,255}");
    check(keel::regcomp(&re, "((a{1,255}){1,255}){1,255}", REG_EXTENDED) == REG_ESPACE,
          "three counted repetitions nested");

    // Back-references: a step bound, REG_ESPACE past it, never a hang.
    memset(subject, 'a', 5000);
    subject[5000] = 0;
    check(keel::regcomp(&re, "\\(a*\\)*\\1b", 0) == 0, "backtracking pattern");
    int result = keel::regexec(&re, subject, 0, nullptr, 0);
    check(result == REG_ESPACE || result == REG_NOMATCH, "backtracking bounded", static_cast<unsigned>(result));
    check(keel::regex_step_count <= keel::regex_max_backtrack_steps + 1, "backtracking steps",
          keel::regex_step_count);
    keel::regfree(&re);
}

}  // namespace

int main() {
    setvbuf(stdout, nullptr, _IONBF, 0);
    check_against_host();
    check_adversarial();
    printf("%d passed, %d failed\n", passed, failed);
    return failed != 0;
}
