/* Fuzz targets for code that exists only in the ARM image (the stream
   layer: its FILE record is the 32-bit target's, so it has no host build
   beside host/fuzz/). A target defines fuzz_one(data, size), which checks
   its properties with FUZZ_CHECK; this driver feeds it
     - every file named, or every file of a folder named (the committed
       corpus tests/fuzz/corpus/<target>, replayed by <target>.sh);
     - with no arguments, a fixed series of pseudo-random inputs (what the
       kernel test tier runs);
     - with "--search N SEED", N pseudo-random inputs from SEED, stopping
       at the first that breaks a property and writing it to the file
       fuzz-failure (copy it into the corpus once the fault is mended).
   It prints "N inputs, no property failed" or the failures, and exits 0
   only when every property held. */
#ifndef KEEL_TEST_FUZZ_REPLAY_H
#define KEEL_TEST_FUZZ_REPLAY_H

#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

static void fuzz_one(const unsigned char *data, size_t size);

static int fuzz_failures;
static const char *fuzz_current = "";

#define FUZZ_CHECK(condition)                                                          \
    do {                                                                               \
        if (!(condition)) {                                                            \
            if (fuzz_failures++ < 20)                                                  \
                printf("%s:%d: property failed on %s: %s\n", __FILE__, __LINE__,        \
                       fuzz_current, #condition);                                      \
        }                                                                              \
    } while (0)

/* Reading the input as a sequence of choices; zeros once it runs out. */
struct fuzz_input {
    const unsigned char *data;
    size_t left;
};

static unsigned fuzz_byte(struct fuzz_input *in) {
    if (in->left == 0) return 0;
    in->left--;
    return *in->data++;
}

/* A number in [0, n), n > 0. */
static unsigned fuzz_below(struct fuzz_input *in, unsigned n) {
    unsigned v = fuzz_byte(in);
    if (n > 256) v = v << 8 | fuzz_byte(in);
    return v % n;
}

static unsigned fuzz_random_state;
static unsigned fuzz_random(void) {
    fuzz_random_state = fuzz_random_state * 1103515245u + 12345u;
    return fuzz_random_state >> 8;
}

static int fuzz_run_file(const char *path) {
    FILE *f = fopen(path, "rb");
    if (f == NULL) {
        perror(path);
        return 0;
    }
    static unsigned char bytes[65536];
    size_t n = fread(bytes, 1, sizeof bytes, f);
    fclose(f);
    fuzz_current = path;
    fuzz_one(bytes, n);
    return 1;
}

static int fuzz_random_inputs(unsigned count, unsigned seed, int save) {
    static unsigned char bytes[512];
    static char name[32];
    fuzz_random_state = seed;
    for (unsigned i = 0; i < count; i++) {
        size_t n = 1 + fuzz_random() % sizeof bytes;
        for (size_t k = 0; k < n; k++) bytes[k] = (unsigned char)fuzz_random();
        snprintf(name, sizeof name, "random input %u", i);
        fuzz_current = name;
        int before = fuzz_failures;
        fuzz_one(bytes, n);
        if (save && fuzz_failures != before) {
            FILE *f = fopen("fuzz-failure", "wb");
            if (f) {
                fwrite(bytes, 1, n, f);
                fclose(f);
            }
            return i + 1;
        }
    }
    return count;
}

int main(int argc, char **argv) {
    unsigned inputs = 0;
    if (argc == 1) {
        inputs = fuzz_random_inputs(300, 1, 0);
    } else if (argc == 4 && strcmp(argv[1], "--search") == 0) {
        inputs = fuzz_random_inputs((unsigned)atoi(argv[2]), (unsigned)atoi(argv[3]), 1);
    } else {
        for (int i = 1; i < argc; i++) {
            struct stat st;
            if (stat(argv[i], &st) != 0) {
                perror(argv[i]);
                return 1;
            }
            if (!S_ISDIR(st.st_mode)) {
                inputs += fuzz_run_file(argv[i]);
                continue;
            }
            DIR *dir = opendir(argv[i]);
            struct dirent *e;
            static char path[4096];
            while (dir && (e = readdir(dir)) != NULL) {
                if (e->d_name[0] == '.') continue;
                snprintf(path, sizeof path, "%s/%s", argv[i], e->d_name);
                inputs += fuzz_run_file(path);
            }
            if (dir) closedir(dir);
        }
    }
    if (inputs == 0) {
        printf("no inputs\n");
        return 1;
    }
    if (fuzz_failures != 0) {
        printf("%u inputs, %d properties failed\n", inputs, fuzz_failures);
        return 1;
    }
    printf("%u inputs, no property failed\n", inputs);
    return 0;
}

#endif
