// tsearch and its kin over AVL trees. Every node records its height, and
// after an insertion or a removal the nodes on the path back to the root
// are rebalanced by at most two rotations each, so a tree of n nodes is
// never taller than 1.44 log2(n + 2): with nodes of 16 bytes in a 32-bit
// address space that is under 45 levels. The path down is kept in an
// array of max_height links, and twalk keeps its stack the same way: no
// recursion, stack use fixed. tdestroy frees by rotating left children
// up, needing no stack at all.
//
// A node's first word is the key pointer, as POSIX requires of the
// pointers these functions return.

#include <search.h>

#include "internal/export.h"
#include "memory/heap.h"

namespace keel {

namespace {
struct tree_node {
    const void *key;
    tree_node *left;
    tree_node *right;
    int height;
};
static_assert(sizeof(tree_node) == 16 || sizeof(void *) != 4);

// Room for the tallest AVL tree that fits in memory (see above).
constexpr int max_height = 64;

using compare_function = int (*)(const void *, const void *);

int height_of(const tree_node *n) { return n != nullptr ? n->height : 0; }

void update_height(tree_node *n) {
    int l = height_of(n->left), r = height_of(n->right);
    n->height = (l > r ? l : r) + 1;
}

// Turns *link's left child into the subtree's root.
void rotate_right(tree_node **link) {
    tree_node *n = *link, *l = n->left;
    n->left = l->right;
    l->right = n;
    update_height(n);
    update_height(l);
    *link = l;
}

void rotate_left(tree_node **link) {
    tree_node *n = *link, *r = n->right;
    n->right = r->left;
    r->left = n;
    update_height(n);
    update_height(r);
    *link = r;
}

// Restores the AVL property at *link, whose subtrees differ in height by
// at most two and are balanced themselves.
void rebalance(tree_node **link) {
    tree_node *n = *link;
    int balance = height_of(n->left) - height_of(n->right);
    if (balance > 1) {
        if (height_of(n->left->right) > height_of(n->left->left)) rotate_left(&n->left);
        rotate_right(link);
    } else if (balance < -1) {
        if (height_of(n->right->left) > height_of(n->right->right)) rotate_right(&n->right);
        rotate_left(link);
    } else {
        update_height(n);
    }
}

void rebalance_path(tree_node **path[], int depth) {
    while (depth-- > 0) rebalance(path[depth]);
}
}  // namespace

void *tfind(const void *key, void *const *root, compare_function compar) {
    if (root == nullptr) return nullptr;
    for (auto *n = static_cast<tree_node *>(*root); n != nullptr;) {
        int c = compar(key, n->key);
        if (c == 0) return n;
        n = c < 0 ? n->left : n->right;
    }
    return nullptr;
}

void *tsearch(const void *key, void **root, compare_function compar) {
    if (root == nullptr) return nullptr;
    tree_node **path[max_height];
    int depth = 0;
    auto **link = reinterpret_cast<tree_node **>(root);
    while (*link != nullptr) {
        int c = compar(key, (*link)->key);
        if (c == 0) return *link;
        path[depth++] = link;
        link = c < 0 ? &(*link)->left : &(*link)->right;
    }
    auto *n = static_cast<tree_node *>(keel::malloc(sizeof(tree_node)));
    if (n == nullptr) return nullptr;
    *n = {key, nullptr, nullptr, 1};
    *link = n;
    rebalance_path(path, depth);
    return n;
}

// The parent of the node that held key, or root itself when that node
// was the root; null when key is not in the tree. A node with two
// children takes its successor's key, and the successor's node goes.
void *tdelete(const void *key, void **root, compare_function compar) {
    if (root == nullptr || *root == nullptr) return nullptr;
    tree_node **path[max_height];
    int depth = 0;
    auto **link = reinterpret_cast<tree_node **>(root);
    while (true) {
        if (*link == nullptr) return nullptr;
        int c = compar(key, (*link)->key);
        if (c == 0) break;
        path[depth++] = link;
        link = c < 0 ? &(*link)->left : &(*link)->right;
    }
    void *parent = depth > 0 ? static_cast<void *>(*path[depth - 1]) : static_cast<void *>(root);
    tree_node *found = *link;
    if (found->left != nullptr && found->right != nullptr) {
        path[depth++] = link;
        tree_node **successor = &found->right;
        while ((*successor)->left != nullptr) {
            path[depth++] = successor;
            successor = &(*successor)->left;
        }
        tree_node *gone = *successor;
        found->key = gone->key;
        *successor = gone->right;
        keel::free(gone);
    } else {
        *link = found->left != nullptr ? found->left : found->right;
        keel::free(found);
    }
    rebalance_path(path, depth);
    return parent;
}

void twalk(const void *root, void (*action)(const void *, VISIT, int)) {
    if (root == nullptr || action == nullptr) return;
    // Each stack entry is a node and how far its visit has got: 0 before
    // its left subtree, 1 between the subtrees, 2 after them.
    const tree_node *nodes[max_height];
    int stages[max_height];
    int top = 0;
    nodes[0] = static_cast<const tree_node *>(root);
    stages[0] = 0;
    while (top >= 0) {
        const tree_node *n = nodes[top];
        if (n->left == nullptr && n->right == nullptr) {
            action(n, leaf, top);
            --top;
            continue;
        }
        switch (stages[top]++) {
        case 0:
            action(n, preorder, top);
            if (n->left != nullptr) {
                nodes[++top] = n->left;
                stages[top] = 0;
            }
            break;
        case 1:
            action(n, postorder, top);
            if (n->right != nullptr) {
                nodes[++top] = n->right;
                stages[top] = 0;
            }
            break;
        default:
            action(n, endorder, top);
            --top;
        }
    }
}

void tdestroy(void *root, void (*free_key)(void *)) {
    auto *n = static_cast<tree_node *>(root);
    while (n != nullptr) {
        if (n->left != nullptr) {
            // Lift the left child: the tree keeps its order, and the left
            // spine shrinks until the root has none.
            tree_node *l = n->left;
            n->left = l->right;
            l->right = n;
            n = l;
            continue;
        }
        tree_node *next = n->right;
        if (free_key != nullptr) free_key(const_cast<void *>(n->key));
        keel::free(n);
        n = next;
    }
}

}  // namespace keel

KEEL_EXPORT(tsearch)
KEEL_EXPORT(tfind)
KEEL_EXPORT(tdelete)
KEEL_EXPORT(twalk)
KEEL_EXPORT(tdestroy)
