// What every fuzz target shares, in both builds (replay and libFuzzer).
#include <stdio.h>
#include <stdlib.h>

#include "fuzz_input.h"

void fuzz_fail(const char *target, const char *what) {
    fprintf(stderr, "%s: property failed: %s\n", target, what);
    abort();
}
