// Command-line option parsing, as seen from keel's own code and the host
// fuzz target.
#pragma once

namespace keel {

// The long-option record; layout shared with <getopt.h>.
struct option {
    const char *name;
    int has_arg;
    int *flag;
    int val;
};
static_assert(sizeof(option) == 4 * sizeof(void *), "option record is four words");

int getopt(int argc, char *const argv[], const char *optstring);
int getopt_long(int argc, char *const argv[], const char *optstring, const option *longopts,
                int *longindex);
int getopt_long_only(int argc, char *const argv[], const char *optstring,
                     const option *longopts, int *longindex);
int getsubopt(char **option_text, char *const *tokens, char **value);

}  // namespace keel
