// getopt and getopt_long on generated argument vectors and option strings.
// Properties, not a comparison (the host's parsers reorder the vector):
// every result is -1, '?', ':', an option of the string or a long
// option's value; optind moves forward and stays within the vector;
// optarg always points into one of the words; the scan ends.
#include <string.h>

#include "fuzz_input.h"
#include "process/options.h"

extern "C" int optind;
extern "C" char *optarg;
extern "C" int optopt;

namespace {
const char *const words[] = {"-a", "-b", "-c", "-abc", "-bfoo", "-", "--", "x", "file", "--long",
                             "--long=v", "--lo", "--flag", "--opt", "--opt=", "--=x", "-:",
                             "-?", "--long=", "-cb", "-W"};
const char *const optstrings[] = {"abc", "ab:c", "a:b::c", ":ab:", "+ab:", "-ab", "", ":", "W;"};
const char *const pieces[] = {"a", "b", ":", "-", "x", "=", "long"};
int flag_target;
const keel::option longopts[] = {{"long", 1, nullptr, 'L'},
                                 {"flag", 0, &flag_target, 7},
                                 {"opt", 2, nullptr, 'O'},
                                 {nullptr, 0, nullptr, 0}};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz_input in(data, size);
    char storage[12][24];
    char *argv[13];
    int argc = 1 + static_cast<int>(in.below(10));
    argv[0] = strcpy(storage[0], "prog");
    for (int i = 1; i < argc; ++i) {
        if (in.byte() & 1) in.text(storage[i], sizeof storage[i], pieces);
        else strcpy(storage[i], in.pick(words));
        argv[i] = storage[i];
    }
    argv[argc] = nullptr;
    const char *optstring = in.pick(optstrings);
    bool use_long = in.byte() & 1;

    optind = 0;  // a new scan
    optarg = nullptr;
    int calls = 0, last_index = 1;
    for (;;) {
        int longindex = -1;
        int r = use_long ? keel::getopt_long(argc, argv, optstring, longopts, &longindex)
                         : keel::getopt(argc, argv, optstring);
        FUZZ_CHECK("getopt", optind >= last_index && optind <= argc + 1);
        last_index = optind;
        if (r == -1) break;
        bool known = r == '?' || r == ':' || r == 'L' || r == 'O' || r == 0 ||
                     (r > 0 && r < 256 && r != ':' && strchr(optstring, r) != nullptr);
        FUZZ_CHECK("getopt", known);
        if (optarg != nullptr) {
            bool inside = false;
            for (int i = 0; i < argc; ++i)
                if (optarg >= argv[i] && optarg <= argv[i] + strlen(argv[i])) inside = true;
            FUZZ_CHECK("getopt", inside);
        }
        FUZZ_CHECK("getopt", ++calls <= 12 * 24);
    }
    return 0;
}
