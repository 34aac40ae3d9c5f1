/* Prints its environment, one variable a line, for keel_run.sh. */
#include <string.h>
#include <unistd.h>

int main(void) {
    for (char **e = environ; *e; e++) {
        write(1, *e, strlen(*e));
        write(1, "\n", 1);
    }
    return 0;
}
