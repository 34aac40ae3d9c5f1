/* getopt_long_only (one-dash long names, falling back to short option
   clusters) and getsubopt. */
#include <getopt.h>
#include <stdlib.h>
#include <string.h>

#include "../check.h"

/* The names "verbose" and "out" return 'v' and 'o'. The all-zero record ends the table. */
static const struct option longs[] = {
    {"verbose", no_argument, 0, 'v'},
    {"out", required_argument, 0, 'o'},
    {0, 0, 0, 0},
};

int main(void) {
    check_case("one dash names a long option");
    {
        /* argc is 8, so the null terminator is left out. The scan runs "-verbose" (long, index 0),
           "-out" with "x" as its value, "-ab" as a cluster, then "--out=y" and "-out=z", and stops
           at "file". */
        char *argv[] = {"prog", "-verbose", "-out", "x", "-ab", "--out=y", "-out=z", "file", 0};
        int argc = 8, index = -1;
        /* Setting optind to 0 starts a fresh scan of this vector. */
        optind = 0;
        CHECK_INT(getopt_long_only(argc, argv, "abo:", longs, &index), 'v');
        CHECK_INT(index, 0);
        CHECK_INT(optind, 2);
        CHECK_INT(getopt_long_only(argc, argv, "abo:", longs, &index), 'o');
        CHECK_STR(optarg, "x");
        CHECK_INT(optind, 4);
        /* No long option "ab": a cluster of short ones. */
        CHECK_INT(getopt_long_only(argc, argv, "abo:", longs, &index), 'a');
        /* Still inside the "-ab" cluster, so optind has not moved past it. */
        CHECK_INT(optind, 4);
        CHECK_INT(getopt_long_only(argc, argv, "abo:", longs, &index), 'b');
        CHECK_INT(optind, 5);
        CHECK_INT(getopt_long_only(argc, argv, "abo:", longs, &index), 'o');
        CHECK_STR(optarg, "y");
        CHECK_INT(getopt_long_only(argc, argv, "abo:", longs, &index), 'o');
        CHECK_STR(optarg, "z");
        CHECK_INT(getopt_long_only(argc, argv, "abo:", longs, &index), -1);
        CHECK_INT(optind, 7);
    }
    check_case("unknown one-dash word is short options");
    {
        char *argv[] = {"prog", "-vx", 0};
        optind = 0;
        /* "vx" is no long name, so the word is read as short options: 'v', then the unknown 'x'. */
        CHECK_INT(getopt_long_only(2, argv, "v", longs, 0), 'v');
        CHECK_INT(getopt_long_only(2, argv, "v", longs, 0), '?');
        CHECK_INT(optopt, 'x');
        CHECK_INT(optind, 2);
    }
    check_case("short option o that is also a long name's start");
    {
        char *argv[] = {"prog", "-ofile", 0};
        optind = 0;
        /* "ofile" is not the long name "out", so it falls back to short 'o' with "file" attached. */
        CHECK_INT(getopt_long_only(2, argv, "o:", longs, 0), 'o');
        CHECK_STR(optarg, "file");
    }

    check_case("getsubopt");
    {
        char *const tokens[] = {"ro", "rw", "size", 0};
        char text[] = "ro,size=10,bogus=1,,rw";
        /* Seeded with a non-null pointer so the check proves getsubopt writes NULL for a token
           without '='. */
        char *at = text, *value = (char *)1;
        /* The tokens are "ro" (index 0, no value), "size=10" (index 2), "bogus=1" (unknown, so
           value is the whole token), an empty token (-1, value ""), and "rw" (index 1), after
           which at reaches the end. */
        CHECK_INT(getsubopt(&at, tokens, &value), 0);
        CHECK_PTR(value, 0);
        CHECK_INT(getsubopt(&at, tokens, &value), 2);
        CHECK_STR(value, "10");
        CHECK_INT(getsubopt(&at, tokens, &value), -1);
        CHECK_STR(value, "bogus=1");
        CHECK_INT(getsubopt(&at, tokens, &value), -1);
        CHECK_STR(value, "");
        CHECK_INT(getsubopt(&at, tokens, &value), 1);
        CHECK_STR(at, "");
    }
    check_case("getsubopt wants whole names");
    {
        char *const tokens[] = {"size", 0};
        char text[] = "siz=1";
        char *at = text, *value;
        /* "siz" is only the start of "size", so the token is unknown. */
        CHECK_INT(getsubopt(&at, tokens, &value), -1);
    }
    return check_done();
}
