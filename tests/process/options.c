/* getopt and getopt_long as tables: an option string, an argument vector
   and the (result, optind, optarg, optopt, longindex) expected after each
   call, up to the call that returns -1. Every scan starts with optind 0,
   optarg at a sentinel, optopt 0 and longindex -1, so the table shows
   which of them a call wrote. */
#include <getopt.h>
#include <stddef.h>
#include <unistd.h>

#include "check.h"

/* Before each scan optarg is set to this address. Any other pointer afterwards means a call wrote
   optarg. */
static char sentinel[] = "sentinel";
#define KEEP sentinel /* optarg not written */
#define NONE (-1)     /* longindex not written */

/* The state expected after one call: its return value, optind, optarg, optopt and the longindex it
   stored. */
struct step {
    int result;
    int optind;
    const char *optarg;
    int optopt;
    int longindex;
};

/* Words and steps past those listed are zero. A step with optind 0 marks the end of a scan's list,
   since no call is expected to leave optind at 0. */
struct scan {
    const char *what;
    int use_long;
    int argc; /* 0: count the vector */
    const char *optstring;
    const char *argv[8];
    struct step steps[6];
};

/* Writable words placed twice in one vector. The same pointer sits at two positions, and the
   parser must still move on to the second. */
static char v_word[] = "-v";
static char ofile_word[] = "-ofile";
/* Reset to 0 before each scan. The "flag" record stores 7 here, and getopt_long returns 0. */
static int flag_target;

/* longindex counts from 0 in this table: ver 0, verbose 1, out 2, color 3, flag 4. "ver" is listed
   first, so "--ver" must pick its own record, while "--verb" abbreviates nothing and is refused. */
static const struct option long_table[] = {
    {"ver", no_argument, NULL, 'V'},
    {"verbose", no_argument, NULL, 'v'},
    {"out", required_argument, NULL, 'o'},
    {"color", optional_argument, NULL, 'C'},
    {"flag", no_argument, &flag_target, 7},
    {NULL, 0, NULL, 0},
};

/* Each row is traced one call at a time. In "argument that looks like an option", "-cb" yields
   'c', then 'b' takes the next word "-a" as its argument, so optind jumps from 1 to 3. In "high
   byte as unsigned", the option 0xe9 comes back as 233, not a negative char. Rows with argc 2 stop
   the scan before the third word, even when an option is waiting for it as an argument. */
static const struct scan scans[] = {
    /* getopt */
    {"cluster", 0, 0, "ab", {"prog", "-ab", "file"},
     {{'a', 1, KEEP, 0, NONE}, {'b', 2, KEEP, 0, NONE}, {-1, 2, KEEP, 0, NONE}}},
    {"operand first", 0, 0, "a", {"prog", "file", "-a"}, {{-1, 1, KEEP, 0, NONE}}},
    {"lone dash", 0, 0, "a", {"prog", "-", "-a"}, {{-1, 1, KEEP, 0, NONE}}},
    {"double dash", 0, 0, "a", {"prog", "--", "-a"}, {{-1, 2, KEEP, 0, NONE}}},
    {"double dash after options", 0, 0, "a", {"prog", "-a", "--", "-a"},
     {{'a', 2, KEEP, 0, NONE}, {-1, 3, KEEP, 0, NONE}}},
    {"empty vector", 0, 0, "a", {"prog"}, {{-1, 1, KEEP, 0, NONE}}},
    {"attached argument", 0, 0, "o:", {"prog", "-ofile", "x"},
     {{'o', 2, "file", 0, NONE}, {-1, 2, "file", 0, NONE}}},
    {"separate argument", 0, 0, "o:", {"prog", "-o", "file", "x"},
     {{'o', 3, "file", 0, NONE}, {-1, 3, "file", 0, NONE}}},
    {"argument that looks like an option", 0, 0, "ab:c", {"prog", "-cb", "-a"},
     {{'c', 1, KEEP, 0, NONE}, {'b', 3, "-a", 0, NONE}, {-1, 3, "-a", 0, NONE}}},
    {"'::' takes an argument too", 0, 0, "a::", {"prog", "-a", "x"},
     {{'a', 3, "x", 0, NONE}}},
    /* A missing argument names its option in optopt, as an unknown
       option does: what a program reports after ':' or '?'. */
    {"missing argument", 0, 0, "o:", {"prog", "-o"},
     {{'?', 2, KEEP, 'o', NONE}, {-1, 2, KEEP, 'o', NONE}}},
    {"missing argument, leading ':'", 0, 0, ":o:", {"prog", "-o"},
     {{':', 2, KEEP, 'o', NONE}, {-1, 2, KEEP, 'o', NONE}}},
    {"missing argument after a cluster", 0, 0, "ao:", {"prog", "-ao"},
     {{'a', 1, KEEP, 0, NONE}, {'?', 2, KEEP, 'o', NONE}}},
    {"unknown option", 0, 0, "a", {"prog", "-x"},
     {{'?', 2, KEEP, 'x', NONE}, {-1, 2, KEEP, 'x', NONE}}},
    {"unknown option inside a cluster", 0, 0, "a", {"prog", "-xa"},
     {{'?', 1, KEEP, 'x', NONE}, {'a', 2, KEEP, 'x', NONE}}},
    {"':' is never an option", 0, 0, ":a", {"prog", "-:"}, {{'?', 2, KEEP, ':', NONE}}},
    {"'+' and '-' are ordinary", 0, 0, "+-", {"prog", "-+-"},
     {{'+', 1, KEEP, 0, NONE}, {'-', 2, KEEP, 0, NONE}}},
    {"high byte as unsigned", 0, 0, "\xe9", {"prog", "-\xe9\xea"},
     {{0xe9, 1, KEEP, 0, NONE}, {'?', 2, KEEP, 0xea, NONE}}},
    {"same string twice", 0, 0, "v", {"prog", v_word, v_word},
     {{'v', 2, KEEP, 0, NONE}, {'v', 3, KEEP, 0, NONE}, {-1, 3, KEEP, 0, NONE}}},
    /* The first word's attached argument must not be read as a cluster
       when the same word comes round again. */
    {"same attached-argument word twice", 0, 0, "o:fil", {"prog", ofile_word, ofile_word},
     {{'o', 2, "file", 0, NONE}, {'o', 3, "file", 0, NONE}, {-1, 3, "file", 0, NONE}}},
    {"argc bounds the scan", 0, 2, "a", {"prog", "-a", "-a"},
     {{'a', 2, KEEP, 0, NONE}, {-1, 2, KEEP, 0, NONE}}},
    {"argc bounds the argument", 0, 2, "o:", {"prog", "-o", "file"},
     {{'?', 2, KEEP, 'o', NONE}}},

    /* getopt_long */
    {"long, whole name", 1, 0, "", {"prog", "--verbose", "x"},
     {{'v', 2, KEEP, 0, 1}, {-1, 2, KEEP, 0, 1}}},
    {"long, shorter record listed first", 1, 0, "", {"prog", "--ver"}, {{'V', 2, KEEP, 0, 0}}},
    {"long, no abbreviations", 1, 0, "", {"prog", "--verb"}, {{'?', 2, KEEP, 0, NONE}}},
    {"long, value for a no-argument option", 1, 0, "", {"prog", "--verbose=1"},
     {{'?', 2, KEEP, 0, 1}}},
    {"long, value after '='", 1, 0, "", {"prog", "--out=x", "y"},
     {{'o', 2, "x", 0, 2}, {-1, 2, "x", 0, 2}}},
    {"long, empty value after '='", 1, 0, "", {"prog", "--out="}, {{'o', 2, "", 0, 2}}},
    {"long, value in the next word", 1, 0, "", {"prog", "--out", "x", "y"},
     {{'o', 3, "x", 0, 2}, {-1, 3, "x", 0, 2}}},
    {"long, next word taken whatever it is", 1, 0, "", {"prog", "--out", "--verbose"},
     {{'o', 3, "--verbose", 0, 2}, {-1, 3, "--verbose", 0, 2}}},
    {"long, required value missing", 1, 0, ":o:", {"prog", "--out"},
     {{'?', 2, NULL, 0, 2}, {-1, 2, NULL, 0, 2}}},
    {"long, optional value absent", 1, 0, "", {"prog", "--color", "red"},
     {{'C', 2, NULL, 0, 3}, {-1, 2, NULL, 0, 3}}},
    /* The value of an earlier option must not pass for an absent one. */
    {"long, optional value absent after another value", 1, 0, "", {"prog", "--out=x", "--color"},
     {{'o', 2, "x", 0, 2}, {'C', 3, NULL, 0, 3}}},
    {"long, optional value given", 1, 0, "", {"prog", "--color=red"}, {{'C', 2, "red", 0, 3}}},
    {"long, flag record", 1, 0, "", {"prog", "--flag"}, {{0, 2, KEEP, 0, 4}}},
    {"long, empty name", 1, 0, "", {"prog", "--=x"}, {{'?', 2, KEEP, 0, NONE}}},
    {"long, '--' ends the scan", 1, 0, "v", {"prog", "--", "-v"}, {{-1, 2, KEEP, 0, NONE}}},
    {"long, lone dash", 1, 0, "v", {"prog", "-", "-v"}, {{-1, 1, KEEP, 0, NONE}}},
    {"long, short options mixed in", 1, 0, "vo:", {"prog", "-vofile", "--verbose", "-o", "z", "w"},
     {{'v', 1, KEEP, 0, NONE},
      {'o', 2, "file", 0, NONE},
      {'v', 3, "file", 0, 1},
      {'o', 5, "z", 0, 1},
      {-1, 5, "z", 0, 1}}},
    {"long, same attached-argument word twice", 1, 0, "o:fil", {"prog", ofile_word, ofile_word},
     {{'o', 2, "file", 0, NONE}, {'o', 3, "file", 0, NONE}, {-1, 3, "file", 0, NONE}}},
    {"long, unknown short option", 1, 0, "v", {"prog", "-x"}, {{'?', 2, KEEP, 'x', NONE}}},
    {"long, short missing argument with ':'", 1, 0, ":o:", {"prog", "-o"},
     {{':', 2, KEEP, 'o', NONE}}},
};

/* The globals are reset first, so each step can show which of them the call wrote. One call is
   made per step until the scan ends. */
static void run_scan(const struct scan *s) {
    char *const *argv = (char *const *)s->argv;
    int argc = s->argc;
    /* argc is counted from the vector only when the row gives 0. */
    if (argc == 0)
        while (s->argv[argc] != NULL) argc++;
    check_case(s->what);
    optind = 0;
    optarg = sentinel;
    optopt = 0;
    flag_target = 0;
    int longindex = NONE;
    for (int i = 0; i < 6; i++) {
        const struct step *e = &s->steps[i];
        /* Only getopt_long gets the address of longindex, so under getopt it must stay NONE. */
        int result = s->use_long ? getopt_long(argc, argv, s->optstring, long_table, &longindex)
                                 : getopt(argc, argv, s->optstring);
        CHECK_INT(result, e->result);
        CHECK_INT(optind, e->optind);
        /* NULL and the sentinel are compared as pointers, to tell "written as NULL" from "not
           written". Other expectations are compared by their text. */
        if (e->optarg == NULL || e->optarg == sentinel)
            CHECK_PTR(optarg, e->optarg);
        else
            CHECK_STR(optarg, e->optarg);
        CHECK_INT(optopt, e->optopt);
        CHECK_INT(longindex, e->longindex);
        /* The scan stops after the -1 step, after the sixth step, or before a zero-filled step. */
        if (e->result == -1 || i + 1 == 6 || s->steps[i + 1].optind == 0) break;
    }
}

int main(void) {
    /* Before any call, optind is 0, optarg null, optopt 0 and opterr 1. */
    check_case("process start");
    CHECK_INT(optind, 0);
    CHECK_PTR(optarg, NULL);
    CHECK_INT(optopt, 0);
    /* Programs switch the messages off with opterr = 0; keel prints none
       either way, so the variable is there and nothing reads it. */
    CHECK_INT(opterr, 1);

    for (unsigned i = 0; i < sizeof scans / sizeof scans[0]; i++) run_scan(&scans[i]);

    check_case("optarg points into the vector");
    {
        char *argv[] = {"prog", "-ofile", "-o", "next", "--out=long", "--out", "word", NULL};
        optind = 0;
        /* With argc 4 only the first four words are seen. optarg points 2 bytes into "-ofile", and
           for a separate argument it is the word itself. */
        CHECK_INT(getopt(4, argv, "o:"), 'o');
        CHECK_PTR(optarg, argv[1] + 2);
        CHECK_INT(getopt(4, argv, "o:"), 'o');
        CHECK_PTR(optarg, argv[3]);
        /* long_argv[0] is "next", followed by "--out=long", "--out" and "word". */
        char **long_argv = argv + 3; /* "next" stands for the program name */
        optind = 0;
        CHECK_INT(getopt_long(4, long_argv, "", long_table, NULL), 'o');
        /* Six bytes are skipped, the length of "--out=". The second call then takes the next word,
           argv[6], and optind 4 counts within long_argv. */
        CHECK_PTR(optarg, argv[4] + 6);
        CHECK_INT(getopt_long(4, long_argv, "", long_table, NULL), 'o');
        CHECK_PTR(optarg, argv[6]);
        CHECK_INT(optind, 4);
    }

    check_case("opterr = 0 changes nothing");
    {
        char *argv[] = {"prog", "-x", "-o", NULL};
        /* With opterr 0 and a leading ':', the results are the same as with opterr 1: '?' for the
           unknown 'x' and ':' for the missing argument. opterr is set back to 1 so later cases
           start from the default. */
        opterr = 0;
        optind = 0;
        optopt = 0;
        CHECK_INT(getopt(3, argv, ":o:"), '?');
        CHECK_INT(optopt, 'x');
        CHECK_INT(getopt(3, argv, ":o:"), ':');
        CHECK_INT(optopt, 'o');
        CHECK_INT(optind, 3);
        opterr = 1;
    }

    check_case("flag record stores val");
    {
        char *argv[] = {"prog", "--flag", NULL};
        optind = 0;
        flag_target = 0;
        /* A record with a flag pointer makes getopt_long return 0. */
        CHECK_INT(getopt_long(2, argv, "", long_table, NULL), 0);
        CHECK_INT(flag_target, 7);
    }

    check_case("resume and restart");
    {
        char *argv[] = {"prog", "-abc", "x", NULL};
        optind = 0;
        CHECK_INT(getopt(3, argv, "abc"), 'a');
        CHECK_INT(optind, 1);
        /* Putting back the value optind already has, with the same vector and string, continues
           inside the cluster at 'b'. */
        optind = 1; /* same vector and string: resumes inside the cluster */
        CHECK_INT(getopt(3, argv, "abc"), 'b');
        optind = 0; /* restarts */
        CHECK_INT(getopt(3, argv, "abc"), 'a');
        CHECK_INT(getopt(3, argv, "abc"), 'b');
        CHECK_INT(getopt(3, argv, "abc"), 'c');
        CHECK_INT(optind, 2);
        CHECK_INT(getopt(3, argv, "abc"), -1);
        /* optind past argc restarts too */
        optind = 4;
        CHECK_INT(getopt(3, argv, "abc"), 'a');
        CHECK_INT(optind, 1);
        /* another option string (another pointer) restarts */
        static const char other[] = "abc";
        /* Same text at a different address: the scan restarts at 'a'. */
        CHECK_INT(getopt(3, argv, other), 'a');
        CHECK_INT(optind, 1);
        CHECK_INT(getopt(3, argv, other), 'b');
    }

    check_case("the two parsers keep separate places");
    {
        char *argv[] = {"prog", "-ab", NULL};
        optind = 0;
        CHECK_INT(getopt(2, argv, "ab"), 'a');
        /* getopt_long starts its own walk of "-ab" and returns 'a' again. getopt then carries on
           with 'b' from its own place, and the two share only optind. */
        CHECK_INT(getopt_long(2, argv, "ab", long_table, NULL), 'a');
        CHECK_INT(optind, 1);
        CHECK_INT(getopt(2, argv, "ab"), 'b');
        CHECK_INT(optind, 2);
    }

    return check_done();
}
