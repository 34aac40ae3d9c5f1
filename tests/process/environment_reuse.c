/* The environment reuses its memory: a million updates of one variable,
   with values of changing length, putenv and unsetenv among them, leave
   the heap's bytes in use where they were after the first round. */
#include <keel/extras.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "check.h"
#include "heap_walk.h"

/* Bytes in blocks in use, walked from the sentinel. */
static unsigned long heap_in_use(void) {
    unsigned long bytes = 0;
    for (struct heap_block *b = heap_sentinel.next; b != &heap_sentinel; b = b->next)
        if (b->kind == BLOCK_IN_USE) bytes += b->size;
    return bytes;
}

/* One update: the value's length follows i, so blocks of many sizes come
   and go. Only a failure is counted, so that a million calls do not make
   a million checks. */
static void update(unsigned i, char *value) {
    int result;
    unsigned length = 1 + i % 97;
    memset(value, 'a' + i % 26, length);
    value[length] = '\0';
    if (i % 1000 == 500) {
        char entry[128] = "CHURN=";
        memcpy(entry + 6, value, length + 1);
        result = putenv(entry);
    } else if (i % 1000 == 999) {
        result = unsetenv("CHURN");
    } else {
        result = setenv("CHURN", value, 1);
    }
    if (result != 0) CHECK_INT(result, 0);
}

int main(void) {
    static char value[128];
    CHECK_INT(setenv("STEADY", "1", 1), 0);
    for (unsigned i = 0; i < 1000; i++) update(i, value);
    unsigned long settled = heap_in_use();

    check_case("a million updates of one variable");
    for (unsigned i = 1000; i < 1000000; i++) update(i, value);
    CHECK_UINT(heap_in_use(), settled);
    CHECK_STR(getenv("STEADY"), "1");
    update(1000000, value);
    CHECK_STR(getenv("CHURN"), value);
    return check_done();
}
