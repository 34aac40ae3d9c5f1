/* Shell-style wildcard matching. */
#ifndef KEEL_FNMATCH_H
#define KEEL_FNMATCH_H

#include <keel/defs.h>

/* A '/' of the string matches only a literal '/' of the pattern. */
#define FNM_PATHNAME 1
/* '\' is an ordinary byte instead of an escape. */
#define FNM_NOESCAPE 2
/* Periods at the start of the string match only literal periods. */
#define FNM_PERIOD 4

#define FNM_NOMATCH 1

KEEL_BEGIN_DECLS

/* 0 when string matches pattern, FNM_NOMATCH otherwise. */
int fnmatch(const char *pattern, const char *string, int flags);

KEEL_END_DECLS

#endif
