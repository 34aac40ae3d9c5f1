// Runs a fuzz target over stored inputs without the fuzzing engine: every
// file named, or every file in a folder named, is fed once to the target.
// make test runs each target this way over its committed corpus, built
// with g++ and the sanitizers; make fuzz links the same target with
// libFuzzer instead to search for new inputs.
#include <dirent.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

bool run_file(const std::string &path) {
    FILE *f = fopen(path.c_str(), "rb");
    if (f == nullptr) {
        perror(path.c_str());
        return false;
    }
    std::vector<uint8_t> bytes;
    uint8_t chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    fclose(f);
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    return true;
}

}  // namespace

int main(int argc, char **argv) {
    unsigned inputs = 0;
    for (int i = 1; i < argc; ++i) {
        struct stat st;
        if (stat(argv[i], &st) != 0) {
            perror(argv[i]);
            return 1;
        }
        if (!S_ISDIR(st.st_mode)) {
            if (!run_file(argv[i])) return 1;
            ++inputs;
            continue;
        }
        DIR *dir = opendir(argv[i]);
        std::vector<std::string> names;
        while (dirent *e = dir ? readdir(dir) : nullptr)
            if (e->d_name[0] != '.') names.push_back(e->d_name);
        if (dir) closedir(dir);
        for (const std::string &name : names) {
            if (!run_file(std::string(argv[i]) + "/" + name)) return 1;
            ++inputs;
        }
    }
    if (inputs == 0) {
        fprintf(stderr, "no inputs\n");
        return 1;
    }
    printf("%u inputs, no property failed\n", inputs);
    return 0;
}
