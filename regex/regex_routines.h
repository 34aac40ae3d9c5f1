// regcomp and its kin as seen from keel's own code and from the host
// checks. The host build compiles this code beside the host's <regex.h>,
// whose records are not keel's: there keel's regex_t and regmatch_t are
// declared here, with the layout of keel's public header, inside
// namespace keel. The flag and result numbers are the same in both.
#pragma once

#include <regex.h>
#include <stddef.h>

namespace keel {
#ifndef KEEL_HOST
using ::regex_t;
using ::regmatch_t;
#else
using regoff_t = int;
struct regex_t {
    size_t re_nsub;
    void *re_keel_program;
    int re_keel_flags;
    int re_keel_reserved;
};
struct regmatch_t {
    regoff_t rm_so;
    regoff_t rm_eo;
};
#endif
static_assert(REG_EXTENDED == 1 && REG_ICASE == 2 && REG_NEWLINE == 4 && REG_NOSUB == 8 &&
                  REG_NOTBOL == 1 && REG_NOTEOL == 2 && REG_STARTEND == 4 && REG_NOMATCH == 1 &&
                  REG_ESPACE == 12 && REG_BADRPT == 13,
              "keel's regex numbers are glibc's and musl's");

// The largest count an interval may name (POSIX's minimum, musl's value).
constexpr int regex_dup_max = 255;

int regcomp(regex_t *preg, const char *pattern, int cflags);
int regexec(const regex_t *preg, const char *string, size_t nmatch, regmatch_t pmatch[], int eflags);
size_t regerror(int errcode, const regex_t *preg, char *errbuf, size_t errbuf_size);
void regfree(regex_t *preg);

// Instructions the last regexec call ran (threads added and advanced, or
// backtracking steps): the measure the linear-time checks bound.
extern unsigned long regex_step_count;
}  // namespace keel
