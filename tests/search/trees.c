/* tsearch, tfind, tdelete, twalk and tdestroy against a model: 20000
   pseudo-random inserts and deletes over 4096 keys, then the in-order
   walk equals the model's members, every depth stays within the AVL
   bound, and tdestroy hands every key back exactly once. Also inserting
   keys in order (the worst case for an unbalanced tree). */
#include <search.h>
#include <stdlib.h>
#include <string.h>

#include "../check.h"

#define KEYS 4096
/* Each key sits at a fixed address; the tree stores these pointers, so results compare with
   &keys[k] and free_key counts by value. */
static int keys[KEYS];
static char present[KEYS];
static int walked[KEYS + 1], walked_count, deepest, walk_order_broken;
static int freed[KEYS];

static int compare(const void *a, const void *b) {
    int x = *(const int *)a, y = *(const int *)b;
    /* Gives -1, 0 or 1 by comparing rather than subtracting: 3 against 7 gives 0 - 1 = -1. */
    return (x > y) - (x < y);
}

static void record(const void *node, VISIT visit, int depth) {
    /* node points at a tree node whose first member is the stored key pointer. */
    int key = **(int *const *)node;
    if (depth > deepest) deepest = depth;
    /* Each node gets exactly one postorder or leaf visit, between its subtrees, so recording those
       gives in-order, strictly rising keys. */
    if (visit == postorder || visit == leaf) {
        if (walked_count > 0 && walked[walked_count - 1] >= key) walk_order_broken = 1;
        walked[walked_count++] = key;
    }
}

static void free_key(void *key) { freed[*(int *)key]++; }

/* Largest depth (root 0) an AVL tree of n nodes can have. */
static int avl_depth_bound(int n) {
    /* N(h+1) = N(h) + N(h-1) + 1; for n = 4 the loop stops at h = 3, bound 2; for 4096 at h = 16,
       bound 15. */
    int a = 1, b = 2, h = 1; /* fewest nodes of AVL trees of height h, h+1 */
    while (b <= n) {
        int c = a + b + 1;
        a = b;
        b = c;
        h++;
    }
    return h - 1;
}

int main(void) {
    void *root = 0;
    unsigned seed = 12345;
    int count = 0;
    for (int i = 0; i < KEYS; i++) keys[i] = i;

    check_case("random inserts and deletes");
    int faults = 0;
    for (int step = 0; step < 20000; step++) {
        /* Linear congruential step: bits from 8 up pick the key, and bit 28 picks insert or
           delete. */
        seed = seed * 1103515245u + 12345u;
        int k = (int)((seed >> 8) % KEYS);
        if ((seed >> 28) & 1) {
            int *const *node = tsearch(&keys[k], &root, compare);
            if (node == 0 || *node != &keys[k]) faults++;
            if (!present[k]) count++;
            present[k] = 1;
        } else {
            void *parent = tdelete(&keys[k], &root, compare);
            if ((parent != 0) != present[k]) faults++;
            if (present[k]) count--;
            present[k] = 0;
        }
        if (step % 997 == 0) {
            int probe = (int)((seed >> 4) % KEYS);
            int *const *found = tfind(&probe, &root, compare);
            if ((found != 0) != present[probe] || (found && **found != probe)) faults++;
        }
    }
    CHECK_INT(faults, 0);

    check_case("walk in order within the bound");
    walked_count = deepest = walk_order_broken = 0;
    twalk(root, record);
    CHECK_INT(walked_count, count);
    CHECK_INT(walk_order_broken, 0);
    CHECK(deepest <= avl_depth_bound(count));
    int members = 0;
    /* Strict order rules out repeats, so equal counts plus every walked key being in the model
       means the two sets are equal. */
    for (int i = 0; i < walked_count; i++) members += present[walked[i]];
    CHECK_INT(members, count);

    check_case("tdestroy frees every key once");
    tdestroy(root, free_key);
    int once = 0, never = 0;
    for (int i = 0; i < KEYS; i++) {
        if (present[i]) once += freed[i] == 1;
        else never += freed[i] == 0;
    }
    CHECK_INT(once, count);
    CHECK_INT(never, KEYS - count);

    check_case("sorted inserts stay shallow");
    root = 0;
    for (int i = 0; i < KEYS; i++) tsearch(&keys[i], &root, compare);
    walked_count = deepest = walk_order_broken = 0;
    twalk(root, record);
    CHECK_INT(walked_count, KEYS);
    CHECK(deepest <= avl_depth_bound(KEYS));
    /* A tree no deeper than 11 holds at most 2^12 - 1 = 4095 nodes. */
    CHECK(deepest >= 11);
    check_case("a second insert finds the first");
    int again = 5;
    /* An equal key finds the existing node, whose key is &keys[5], not &again. */
    CHECK_PTR(*(int **)tsearch(&again, &root, compare), &keys[5]);
    check_case("deleting the root");
    int *const *top = (int *const *)root;
    int top_key = **top;
    CHECK_PTR(tdelete(&top_key, &root, compare), &root);
    CHECK_PTR(tfind(&top_key, &root, compare), 0);
    for (int i = 0; i < KEYS; i++)
        if (i != top_key) tdelete(&keys[i], &root, compare);
    CHECK_PTR(root, 0);
    check_case("empty and null");
    CHECK_PTR(tfind(&again, &root, compare), 0);
    CHECK_PTR(tdelete(&again, &root, compare), 0);
    CHECK_PTR(tsearch(&again, 0, compare), 0);
    twalk(0, record);
    tdestroy(0, free_key);
    return check_done();
}
