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

int getopt_long(int argc, char *const argv[], const char *optstring,
                const option *longopts, int *longindex) {
    option_scan_reset(getopt_long_state, argc, argv, optstring);
    const char *word = option_word(argc, argv, optind);
    if (!option_word_starts_options(word)) return -1;
    if (word[1] != '-') return option_scan_short(getopt_long_state, argc, argv, optstring);

    ++optind;
    const char *text = word + 2;
    if (*text == '\0') return -1;

    // The name runs up to the first '=' or the end; only a whole name
    // matches, abbreviations do not.
    const char *equals = strchr(text, '=');
    const size_t name_length = equals != nullptr ? static_cast<size_t>(equals - text)
                                                 : strlen(text);
    int index = 0;
    const option *found = nullptr;
    for (const option *o = longopts; o != nullptr && o->name != nullptr; ++o, ++index) {
        if (strlen(o->name) == name_length && strncmp(o->name, text, name_length) == 0) {
            found = o;
            break;
        }
    }
    if (found == nullptr) return '?';
    if (longindex != nullptr) *longindex = index;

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

}  // namespace keel

KEEL_EXPORT(getopt)
KEEL_EXPORT(getopt_long)
