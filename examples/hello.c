/* The smallest keel client: greets whoever is named on the command line
   and says a little about the process it runs in. */
#include <stdio.h>
#include <keel/extras.h>
#include <unistd.h>

int main(int argc, char **argv) {
    const char *who = argc > 1 ? argv[1] : "world";
    printf("hello, %s\n", who);
    printf("pid %d, %d argument%s, page size %ld\n", getpid(), argc - 1,
           argc == 2 ? "" : "s", (long)page_size);
    return 0;
}
