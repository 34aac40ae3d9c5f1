// The pass/fail count of the host checks: check() counts a result and
// prints the first 20 failures with the case that failed.
#pragma once

#include <stdio.h>

namespace {

int passed, failed;

void check(bool ok, const char *what, unsigned long long detail = 0) {
    if (ok) {
        ++passed;
        return;
    }
    if (++failed <= 20) printf("FAIL: %s (case %llu)\n", what, detail);
}

}  // namespace
