/* What start-up hands to main: argc, argv, envp straight from the
   kernel's stack, environ equal to envp, the page size and its log2.
   Run by initial_stack.sh with known arguments and environment. */
#include <keel/extras.h>
#include <stdlib.h>
#include <unistd.h>

#include "check.h"

int main(int argc, char **argv, char **envp) {
    check_case("arguments");
    CHECK_INT(argc, 4);
    CHECK_STR(argv[1], "one");
    CHECK_STR(argv[2], "");
    CHECK_STR(argv[3], "three words");
    CHECK_PTR(argv[4], 0);

    check_case("environment");
    CHECK_PTR(environ, envp);
    /* The kernel lays envp directly after argv's terminating null. */
    CHECK_PTR(envp, argv + argc + 1);
    int found = 0;
    for (char **e = envp; *e; e++) {
        const char *want = "KEEL_PROBE=42";
        int i = 0;
        while (want[i] && (*e)[i] == want[i]) i++;
        if (!want[i] && !(*e)[i]) found = 1;
    }
    CHECK(found);

    check_case("page size");
    CHECK_UINT(page_size, 4096);
    CHECK_INT(page_shift, 12);
    return check_done();
}
