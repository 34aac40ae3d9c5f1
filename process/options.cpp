// Command-line option parsing: getopt and getopt_long walk an argument
// vector left to right, one option per call, and stop at the first word
// that is not an option. They never reorder the vector and never print:
// problems show only in the result and the public variables.

#include <stddef.h>

#include "internal/export.h"
#include "process/options.h"
#include "string/string_routines.h"

// The public variables both parsers share. optind starts at 0 so that the
// first call takes the reset path and begins at word 1. opterr is there for
// programs that switch the parsers' messages off with opterr = 0: keel's
// parsers print nothing, so it is never read.
extern "C" {
constinit int optind = 0;
constinit char *optarg = nullptr;
constinit int optopt = 0;
constinit int opterr = 1;
}

namespace keel {

namespace {

constexpr int option_no_argument = 0;
constexpr int option_required_argument = 1;

// Where a parser resumes: the next character inside a cluster such as
// -abc, and the vector and option string of the previous call, which tell
// a new scan from a continued one.
struct option_scan_state {
    const char *next_char;
    char *const *last_argv;
    const char *last_optstring;
};

constinit option_scan_state getopt_state = {nullptr, nullptr, nullptr};
constinit option_scan_state getopt_long_state = {nullptr, nullptr, nullptr};

// A new vector, a new option string, or optind out of range starts over at
// word 1. Pointers are compared, not texts.
void option_scan_reset(option_scan_state &state, int argc, char *const *argv,
                       const char *optstring) {
    if (optstring != state.last_optstring || argv != state.last_argv || optind <= 0 ||
        optind > argc) {
        state.last_optstring = optstring;
        state.last_argv = argv;
        optind = 1;
        state.next_char = nullptr;
    }
}

// The word at optind, or null past the end. argc bounds the vector as
// well as its null terminator, so a caller that passes a shorter count
// than the vector holds is not read beyond it.
char *option_word(int argc, char *const *argv, int index) {
    return index < argc ? argv[index] : nullptr;
}

// A word that can hold options: begins with '-' and is not "-" alone.
bool option_word_starts_options(const char *word) {
    return word != nullptr && word[0] == '-' && word[1] != '\0';
}

// One short option from the word at optind (the cluster rules shared by
// both parsers).
int option_scan_short(option_scan_state &state, int argc, char *const *argv,
                      const char *optstring) {
    const char *word = argv[optind];
    // A resume point left from another word (or none) restarts at the
    // first option character of this one.
    const size_t length = strlen(word);
    if (state.next_char == nullptr || state.next_char < word ||
        state.next_char >= word + length) {
        state.next_char = word + 1;
    }
    const unsigned char c = static_cast<unsigned char>(*state.next_char++);
    const bool word_done = *state.next_char == '\0';

    const char *spec = c == ':' ? nullptr : strchr(optstring, c);
    if (spec == nullptr) {
        optopt = c;
        if (word_done) ++optind;
        return '?';
    }
    if (spec[1] == ':') {
        if (!word_done) {
            optarg = const_cast<char *>(state.next_char);
            // The rest of the word is used up: a resume point left inside
            // it would read the argument as options if the same word
            // (the same pointer) comes round again.
            state.next_char = nullptr;
            ++optind;
            return c;
        }
        char *following = option_word(argc, argv, optind + 1);
        if (following != nullptr) {
            optarg = following;
            optind += 2;
            return c;
        }
        // Name the option whose argument is missing, as for an unknown
        // one: a program reports it from optopt after ':' or '?', and a
        // stale value would name some earlier option.
        optopt = c;
        ++optind;
        return optstring[0] == ':' ? ':' : '?';
    }
    if (word_done) ++optind;
    return c;
}

}  // namespace

int getopt(int argc, char *const argv[], const char *optstring) {
    option_scan_reset(getopt_state, argc, argv, optstring);
    const char *word = option_word(argc, argv, optind);
    if (!option_word_starts_options(word)) return -1;
    if (word[1] == '-' && word[2] == '\0') {
        ++optind;
        return -1;
    }
    return option_scan_short(getopt_state, argc, argv, optstring);
}

namespace {
// The long option named by text (up to its first '=' or its end), or null.
// Only a whole name matches, never an abbreviation.
const option *option_find_long(const option *longopts, const char *text, int *index) {
    const char *equals = strchr(text, '=');
    const size_t name_length = equals != nullptr ? static_cast<size_t>(equals - text)
                                                 : strlen(text);
    *index = 0;
    for (const option *o = longopts; o != nullptr && o->name != nullptr; ++o, ++*index) {
        if (strlen(o->name) == name_length && strncmp(o->name, text, name_length) == 0)
            return o;
    }
    return nullptr;
}

// The long option of the word just passed (optind already past it) whose
// name starts at text: its argument, its flag, its result.
int option_take_long(int argc, char *const *argv, const char *text, const option *longopts,
                     int *longindex) {
    int index;
    const option *found = option_find_long(longopts, text, &index);
    if (found == nullptr) return '?';
    if (longindex != nullptr) *longindex = index;

    const char *equals = strchr(text, '=');
    if (equals != nullptr) {
        if (found->has_arg == option_no_argument) return '?';
        optarg = const_cast<char *>(equals + 1);
    } else if (found->has_arg == option_required_argument) {
        optarg = option_word(argc, argv, optind);
        if (optarg == nullptr) return '?';
        ++optind;
    } else if (found->has_arg != option_no_argument) {
        // An optional value that was not given: null is how the program
        // tells, so a value left from an earlier option must not show.
        optarg = nullptr;
    }
    if (found->flag == nullptr) return found->val;
    *found->flag = found->val;
    return 0;
}
}  // namespace

int getopt_long(int argc, char *const argv[], const char *optstring,
                const option *longopts, int *longindex) {
    option_scan_reset(getopt_long_state, argc, argv, optstring);
    const char *word = option_word(argc, argv, optind);
    if (!option_word_starts_options(word)) return -1;
    if (word[1] != '-') return option_scan_short(getopt_long_state, argc, argv, optstring);

    ++optind;
    if (word[2] == '\0') return -1;
    return option_take_long(argc, argv, word + 2, longopts, longindex);
}

// As getopt_long, and a word with one dash names a long option too when
// one of that name exists (-verbose as --verbose); otherwise it is a
// cluster of short options. Inside a cluster the scan stays short.
int getopt_long_only(int argc, char *const argv[], const char *optstring,
                     const option *longopts, int *longindex) {
    option_scan_reset(getopt_long_state, argc, argv, optstring);
    const char *word = option_word(argc, argv, optind);
    if (!option_word_starts_options(word)) return -1;
    const bool inside_cluster = getopt_long_state.next_char > word &&
                                getopt_long_state.next_char < word + strlen(word);
    int index;
    if (word[1] == '-' || (!inside_cluster && option_find_long(longopts, word + 1, &index))) {
        const char *text = word + (word[1] == '-' ? 2 : 1);
        ++optind;
        if (*text == '\0') return -1;
        return option_take_long(argc, argv, text, longopts, longindex);
    }
    return option_scan_short(getopt_long_state, argc, argv, optstring);
}

// Takes the next comma-separated item of *option_text: its index among
// tokens (a null-terminated list of names) or -1, its value after '='
// (or null) in *value; *option_text moves past the item.
int getsubopt(char **option_text, char *const *tokens, char **value) {
    char *item = *option_text;
    char *end = strchr(item, ',');
    if (end != nullptr) {
        *end = '\0';
        *option_text = end + 1;
    } else {
        *option_text = item + strlen(item);
    }
    char *equals = strchr(item, '=');
    const size_t name_length = equals != nullptr ? static_cast<size_t>(equals - item)
                                                 : strlen(item);
    *value = equals != nullptr ? equals + 1 : nullptr;
    for (int i = 0; tokens[i] != nullptr; ++i) {
        if (strlen(tokens[i]) == name_length && strncmp(tokens[i], item, name_length) == 0)
            return i;
    }
    // Unknown: the whole item, so the caller can name it.
    *value = item;
    return -1;
}

}  // namespace keel

KEEL_EXPORT(getopt)
KEEL_EXPORT(getopt_long)
KEEL_EXPORT(getopt_long_only)
KEEL_EXPORT(getsubopt)
