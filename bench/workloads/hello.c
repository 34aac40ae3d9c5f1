/* hello: start-up, one line out, exit. */
#include <stdio.h>

int main(void) {
    puts("hello");
    return 0;
}
