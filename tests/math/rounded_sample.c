/* Reads lines "name x y result" (the doubles' bits in hex; y only for
   pow) that the host build of the same math source computed, and checks
   that the image gives the same bits for each call. */
#define _GNU_SOURCE
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "check.h"

static const struct { const char *name; double (*f)(double); } functions[] = {
    {"exp", exp},     {"exp2", exp2}, {"exp10", exp10}, {"expm1", expm1},
    {"log", log},     {"log2", log2}, {"log10", log10}, {"log1p", log1p},
    {"sinh", sinh},   {"cosh", cosh}, {"tanh", tanh},   {"asinh", asinh},
    {"acosh", acosh}, {"atanh", atanh},
};

int main(void) {
    char line[128], name[16];
    unsigned long long input, second, expected;
    int lines = 0;
    while (fgets(line, sizeof line, stdin)) {
        if (sscanf(line, "%15s %llx %llx %llx", name, &input, &second, &expected) != 4) continue;
        lines++;
        line[strcspn(line, "\n")] = 0;
        double (*f)(double) = NULL;
        for (unsigned i = 0; i < sizeof functions / sizeof functions[0]; i++)
            if (strcmp(functions[i].name, name) == 0) f = functions[i].f;
        check_case(line);
        double x, y, result;
        memcpy(&x, &input, sizeof x);
        memcpy(&y, &second, sizeof y);
        if (strcmp(name, "pow") == 0) {
            result = pow(x, y);
        } else {
            CHECK(f != NULL);
            if (!f) continue;
            result = f(x);
        }
        unsigned long long got;
        memcpy(&got, &result, sizeof got);
        /* NaNs may differ in payload between the machines. */
        if (!(isnan(result) && (expected & 0x7ff0000000000000ull) == 0x7ff0000000000000ull &&
              (expected & 0xfffffffffffffull) != 0))
            CHECK_UINT(got, expected);
    }
    check_case("the sample was read");
    CHECK(lines >= 15);
    return check_done();
}
