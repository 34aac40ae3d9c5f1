/* hsearch (growing past its first size, finding every key, refusing
   duplicates), the _r forms on two tables at once, lfind/lsearch, and
   insque/remque. */
#include <errno.h>
#include <search.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "../check.h"

static int compare_int(const void *a, const void *b) {
    /* Subtraction is enough here because the values are small and lfind and lsearch look only at
       zero versus non-zero. */
    return *(const int *)a - *(const int *)b;
}

struct element {
    /* The two links come first because insque and remque work on an element's first two pointers. */
    struct element *next, *previous;
    int value;
};

int main(void) {
    /* The table keeps these very pointers, not copies (checked below as e->key == names[i]), so
       the keys must outlive the table. */
    static char names[5000][8];
    check_case("hsearch grows");
    /* Four slots for 5000 entries: the table must grow. */
    CHECK_INT(hcreate(4), 1);
    int faults = 0;
    for (int i = 0; i < 5000; i++) {
        snprintf(names[i], sizeof names[i], "k%d", i);
        ENTRY item = {names[i], (void *)(long)i};
        ENTRY *e = hsearch(item, ENTER);
        if (e == 0 || e->key != names[i]) faults++;
    }
    CHECK_INT(faults, 0);
    for (int i = 0; i < 5000; i++) {
        char key[8];
        /* The lookup key is a fresh buffer, so a match goes by contents. */
        snprintf(key, sizeof key, "k%d", i);
        ENTRY item = {key, 0};
        ENTRY *e = hsearch(item, FIND);
        if (e == 0 || (long)e->data != i) faults++;
    }
    CHECK_INT(faults, 0);
    check_case("hsearch duplicate and missing");
    /* Entering an existing key returns the old entry, and its data stays 7 rather than 99. */
    ENTRY again = {"k7", (void *)99};
    ENTRY *e = hsearch(again, ENTER);
    CHECK(e != 0);
    CHECK_INT((long)e->data, 7);
    ENTRY missing = {"nothere", 0};
    errno = 0;
    CHECK_PTR(hsearch(missing, FIND), 0);
    CHECK_INT(errno, ESRCH);
    hdestroy();
    /* A new table after hdestroy starts empty, so "k7" is gone. */
    CHECK_INT(hcreate(0), 1);
    CHECK_PTR(hsearch(again, FIND), 0);
    hdestroy();

    check_case("two tables");
    struct hsearch_data a, b;
    /* The _r forms are given zeroed records. */
    memset(&a, 0, sizeof a);
    memset(&b, 0, sizeof b);
    CHECK_INT(hcreate_r(10, &a), 1);
    CHECK_INT(hcreate_r(10, &b), 1);
    /* The same key with different data in each table shows that the tables are independent. */
    ENTRY x = {"x", (void *)1}, y = {"x", (void *)2};
    ENTRY *found;
    CHECK_INT(hsearch_r(x, ENTER, &found, &a), 1);
    CHECK_INT(hsearch_r(y, ENTER, &found, &b), 1);
    CHECK_INT(hsearch_r(x, FIND, &found, &a), 1);
    CHECK_INT((long)found->data, 1);
    CHECK_INT(hsearch_r(x, FIND, &found, &b), 1);
    CHECK_INT((long)found->data, 2);
    ENTRY z = {"z", 0};
    CHECK_INT(hsearch_r(z, FIND, &found, &a), 0);
    CHECK_PTR(found, 0);
    hdestroy_r(&a);
    hdestroy_r(&b);

    check_case("lfind and lsearch");
    /* Room for 8 with n = 3 leaves space for lsearch to append. */
    int array[8] = {5, 3, 9};
    size_t n = 3;
    int key = 9;
    CHECK_PTR(lfind(&key, array, &n, sizeof(int), compare_int), &array[2]);
    key = 4;
    CHECK_PTR(lfind(&key, array, &n, sizeof(int), compare_int), 0);
    /* The missing 4 is appended at index 3 and n rises to 4. The second lsearch finds it and adds
       nothing. */
    CHECK_PTR(lsearch(&key, array, &n, sizeof(int), compare_int), &array[3]);
    CHECK_INT(n, 4);
    CHECK_INT(array[3], 4);
    CHECK_PTR(lsearch(&key, array, &n, sizeof(int), compare_int), &array[3]);
    CHECK_INT(n, 4);

    check_case("insque and remque");
    struct element first = {0, 0, 1}, second = {0, 0, 2}, third = {0, 0, 3};
    /* A null predecessor starts a list with null links. Inserting third, then second after first,
       gives the order first, second, third. */
    insque(&first, 0);
    insque(&third, &first);
    insque(&second, &first);
    CHECK_PTR(first.next, &second);
    CHECK_PTR(second.next, &third);
    CHECK_PTR(third.previous, &second);
    CHECK_PTR(third.next, 0);
    CHECK_PTR(first.previous, 0);
    remque(&second);
    CHECK_PTR(first.next, &third);
    CHECK_PTR(third.previous, &first);
    /* Removing the head clears the new head's back link. */
    remque(&first);
    CHECK_PTR(third.previous, 0);
    return check_done();
}
