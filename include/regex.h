/* POSIX regular expressions: basic and extended syntax with the GNU
   escapes, matched by an automaton that no pattern can make hang. */
#ifndef KEEL_REGEX_H
#define KEEL_REGEX_H

#include <keel/defs.h>
#include <stddef.h>

/* regcomp flags. */
#define REG_EXTENDED 1
#define REG_ICASE 2
#define REG_NEWLINE 4
#define REG_NOSUB 8

/* regexec flags. */
#define REG_NOTBOL 1
#define REG_NOTEOL 2
#define REG_STARTEND 4

/* Results. */
#define REG_OK 0
#define REG_NOMATCH 1
#define REG_BADPAT 2
#define REG_ECOLLATE 3
#define REG_ECTYPE 4
#define REG_EESCAPE 5
#define REG_ESUBREG 6
#define REG_EBRACK 7
#define REG_EPAREN 8
#define REG_EBRACE 9
#define REG_BADBR 10
#define REG_ERANGE 11
#define REG_ESPACE 12
#define REG_BADRPT 13

/* The largest count an interval may name. */
#define RE_DUP_MAX 255

KEEL_BEGIN_DECLS

typedef int regoff_t;

typedef struct {
    size_t re_nsub;       /* number of parenthesized subexpressions */
    void *re_keel_program; /* the compiled automaton (keel's own) */
    int re_keel_flags;     /* the regcomp flags */
    int re_keel_reserved;
} regex_t;

typedef struct {
    regoff_t rm_so;
    regoff_t rm_eo;
} regmatch_t;

KEEL_STATIC_ASSERT(sizeof(regmatch_t) == 2 * sizeof(regoff_t), "regmatch_t is two offsets");
KEEL_STATIC_ASSERT(sizeof(regex_t) == sizeof(size_t) + sizeof(void *) + 2 * sizeof(int),
                   "regex_t is four words");

int regcomp(regex_t *preg, const char *pattern, int cflags);
int regexec(const regex_t *preg, const char *string, size_t nmatch, regmatch_t pmatch[],
            int eflags);
size_t regerror(int errcode, const regex_t *preg, char *errbuf, size_t errbuf_size);
void regfree(regex_t *preg);

KEEL_END_DECLS

#endif
