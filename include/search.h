/* Searching: a hash table of string keys (hsearch), balanced binary trees
   (tsearch), linear search in arrays (lsearch) and queue links (insque). */
#ifndef KEEL_SEARCH_H
#define KEEL_SEARCH_H

#include <keel/defs.h>
#include <stddef.h>

typedef struct entry {
    char *key;
    void *data;
} ENTRY;

typedef enum { FIND, ENTER } ACTION;
typedef enum { preorder, postorder, endorder, leaf } VISIT;

/* A table for the _r forms; zero it before hcreate_r. */
struct hsearch_data {
    struct entry *table;
    unsigned int size;
    unsigned int filled;
};
KEEL_STATIC_ASSERT(sizeof(struct hsearch_data) == 12, "hsearch_data is three words");

KEEL_BEGIN_DECLS
/* The table grows as entries come: nel is only a first size. */
int hcreate(size_t nel);
void hdestroy(void);
/* ENTER adds item unless its key is there (then the entry there is
   returned unchanged); FIND gives null with ESRCH for a missing key. */
ENTRY *hsearch(ENTRY item, ACTION action);
int hcreate_r(size_t nel, struct hsearch_data *table);
void hdestroy_r(struct hsearch_data *table);
int hsearch_r(ENTRY item, ACTION action, ENTRY **found, struct hsearch_data *table);

/* AVL trees: every operation is O(log n) and uses no recursion. A node
   pointer's first word is the key pointer. */
void *tsearch(const void *key, void **root, int (*compar)(const void *, const void *));
void *tfind(const void *key, void *const *root, int (*compar)(const void *, const void *));
void *tdelete(const void *key, void **root, int (*compar)(const void *, const void *));
void twalk(const void *root, void (*action)(const void *node, VISIT visit, int depth));
void tdestroy(void *root, void (*free_key)(void *key));

void *lfind(const void *key, const void *base, size_t *count, size_t size,
            int (*compar)(const void *, const void *));
void *lsearch(const void *key, void *base, size_t *count, size_t size,
              int (*compar)(const void *, const void *));

/* element's first two words are the forward and backward links. */
void insque(void *element, void *previous);
void remque(void *element);
KEEL_END_DECLS

#endif
