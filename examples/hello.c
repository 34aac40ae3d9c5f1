/* The smallest keel client: greets whoever is named on the command line. */
#include <string.h>
#include <unistd.h>

int main(int argc, char **argv) {
    const char *who = argc > 1 ? argv[1] : "world";
    write(1, "hello, ", 7);
    write(1, who, strlen(who));
    write(1, "\n", 1);
    return 0;
}
