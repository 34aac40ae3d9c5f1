/* Command-line option parsing, short and long options. */
#ifndef KEEL_GETOPT_H
#define KEEL_GETOPT_H

#include <keel/defs.h>

#define no_argument 0
#define required_argument 1
#define optional_argument 2

KEEL_BEGIN_DECLS

/* One long option; a table of them ends with a record whose name is null.
   A match returns val, or stores val through flag and returns 0. */
struct option {
    const char *name;
    int has_arg;
    int *flag;
    int val;
};
KEEL_STATIC_ASSERT(sizeof(struct option) == 16, "option record is four words");

extern char *optarg;
extern int optind;
extern int optopt;
/* Kept for programs that set it; nothing is printed either way. */
extern int opterr;

int getopt(int argc, char *const argv[], const char *optstring);
int getopt_long(int argc, char *const argv[], const char *optstring,
                const struct option *longopts, int *longindex);
/* As getopt_long, and -name also names a long option when one exists. */
int getopt_long_only(int argc, char *const argv[], const char *optstring,
                     const struct option *longopts, int *longindex);

KEEL_END_DECLS

#endif
