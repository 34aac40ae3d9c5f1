/* Shell-style word expansion: tilde, parameters, command substitution,
   field splitting, pathname expansion and quote removal. The flag and
   error values and the record layout are those of glibc and musl. */
#ifndef KEEL_WORDEXP_H
#define KEEL_WORDEXP_H

#include <keel/defs.h>
#include <stddef.h>

/* Reserve we_offs null slots at the start of we_wordv. */
#define WRDE_DOOFFS 0x01
/* Add to the fields of an earlier call. */
#define WRDE_APPEND 0x02
/* Refuse command substitution (WRDE_CMDSUB) before anything runs. */
#define WRDE_NOCMD 0x04
/* Free the fields of an earlier call first. */
#define WRDE_REUSE 0x08
/* Let the commands' standard error through (else it goes to /dev/null). */
#define WRDE_SHOWERR 0x10
/* An unset variable is an error (WRDE_BADVAL). */
#define WRDE_UNDEF 0x20

/* Results. */
#define WRDE_NOSPACE 1
#define WRDE_BADCHAR 2
#define WRDE_BADVAL 3
#define WRDE_CMDSUB 4
#define WRDE_SYNTAX 5

typedef struct {
    size_t we_wordc;   /* fields found (not counting the we_offs slots) */
    char **we_wordv;   /* we_offs nulls, the fields, then a null */
    size_t we_offs;    /* slots to reserve under WRDE_DOOFFS */
} wordexp_t;

KEEL_STATIC_ASSERT(offsetof(wordexp_t, we_wordv) == sizeof(size_t), "wordexp_t.we_wordv");
KEEL_STATIC_ASSERT(sizeof(wordexp_t) == 3 * sizeof(size_t), "wordexp_t size");

KEEL_BEGIN_DECLS
int wordexp(const char *words, wordexp_t *we, int flags);
void wordfree(wordexp_t *we);
KEEL_END_DECLS

#endif
