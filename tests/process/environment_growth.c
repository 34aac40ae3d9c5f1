/* How the environment array grows, watched through environ: the first
   append copies the current array into a heap array of n + 33 slots (n
   entries), later appends fill it, and each overflow doubles it. A move of
   environ marks a new array; a fresh block can never be the one still in
   use, so every growth is a move. */
#include <stdlib.h>
#include <unistd.h>

#include "check.h"

#define MAX_APPENDS 400
#define MAX_MOVES 8

static char names[MAX_APPENDS][16];

static int count_entries(char **array) {
    int n = 0;
    if (array != NULL)
        while (array[n] != NULL) n++;
    return n;
}

/* "<prefix><four hex digits of i>", no division needed. */
static char *make_name(char *buf, const char *prefix, unsigned i) {
    int n = 0;
    while (prefix[n]) {
        buf[n] = prefix[n];
        n++;
    }
    for (int shift = 12; shift >= 0; shift -= 4) buf[n++] = "0123456789abcdef"[(i >> shift) & 15];
    buf[n] = 0;
    return buf;
}

/* Appends `total` new variables; records in moves[] the 1-based number of
   each append after which environ pointed somewhere new. */
static int grow(const char *prefix, int total, int *moves) {
    int moved = 0;
    for (int i = 0; i < total; i++) {
        char **before = environ;
        make_name(names[i], prefix, (unsigned)i);
        if (setenv(names[i], names[i] + 2, 0) != 0) {
            CHECK(!"setenv of a new name failed");
            return moved;
        }
        if (environ != before && moved < MAX_MOVES) moves[moved++] = i + 1;
    }
    return moved;
}

/* Every appended variable readable, after the n entries that came first. */
static void check_contents(char *initial_copy[], int n, int total) {
    CHECK_INT(count_entries(environ), n + total);
    for (int i = 0; i < n; i++) CHECK_PTR(environ[i], initial_copy[i]);
    int wrong = 0;
    for (int i = 0; i < total; i++) {
        const char *v = getenv(names[i]);
        if (v == NULL || v[0] != names[i][2] || environ[n + i] == NULL ||
            environ[n + i][0] != names[i][0])
            wrong++;
    }
    CHECK_INT(wrong, 0);
}

/* Appends enough to pass three growths from an array of n entries that
   keel does not own, and checks where environ moved: append 1 (the copy
   into n + 33 slots), append 33 (n + 33 -> 2n + 66), append n + 66
   (-> 4n + 132), append 3n + 132 (-> 8n + 264). */
static void check_growth(const char *what, const char *prefix) {
    static char *initial[MAX_APPENDS];
    int moves[MAX_MOVES] = {0};
    char **start = environ;
    int n = count_entries(start);
    int total = 3 * n + 132 + 3;
    check_case(what);
    if (total > MAX_APPENDS) {
        CHECK(!"start-up environment too large for this test");
        return;
    }
    for (int i = 0; i <= n; i++) initial[i] = start != NULL ? start[i] : NULL;

    int moved = grow(prefix, total, moves);
    CHECK_INT(moved, 4);
    CHECK_INT(moves[0], 1);
    CHECK_INT(moves[1], 33);
    CHECK_INT(moves[2], n + 66);
    CHECK_INT(moves[3], 3 * n + 132);
    check_contents(initial, n, total);
    /* The array we started from was copied, not written. */
    if (start != NULL) {
        CHECK_PTR(start[n], NULL);
        for (int i = 0; i < n; i++) CHECK_PTR(start[i], initial[i]);
    }
}

int main(int argc, char **argv, char **envp) {
    (void)argc;
    (void)argv;
    check_case("start-up");
    CHECK_PTR(environ, envp);

    /* Replacements never grow the array, even a full one. Fill the first
       copy to its last slot: n + 31 appended after the first. */
    {
        check_case("replacement in a full array");
        int n = count_entries(environ);
        CHECK_INT(setenv("KEEL_FULL_FIRST", "1", 1), 0);
        char **owned = environ;
        CHECK(owned != envp);
        char name[16];
        for (unsigned i = 0; i < 31; i++) CHECK_INT(setenv(make_name(name, "KF", i), "x", 1), 0);
        CHECK_PTR(environ, owned);
        CHECK_INT(count_entries(environ), n + 32);
        CHECK_INT(setenv("KEEL_FULL_FIRST", "2", 1), 0);
        CHECK_INT(putenv("KEEL_FULL_FIRST=3"), 0);
        CHECK_INT(setenv("KEEL_FULL_FIRST", "4", 0), 0);
        CHECK_INT(unsetenv("KEEL_NOT_THERE"), 0);
        CHECK_PTR(environ, owned);
        CHECK_INT(count_entries(environ), n + 32);
        CHECK_STR(getenv("KEEL_FULL_FIRST"), "3");
        CHECK_INT(setenv("KEEL_FULL_NEXT", "5", 1), 0);
        CHECK(environ != owned);
        CHECK_INT(count_entries(environ), n + 33);
        CHECK_STR(getenv("KEEL_FULL_NEXT"), "5");
    }

    /* Back to the start-up array: keel's copy is no longer environ, so the
       next append starts a fresh n + 33 copy. */
    environ = envp;
    check_growth("growth from the start-up array", "GS");

    CHECK_INT(clearenv(), 0);
    check_case("clearenv");
    CHECK_INT(count_entries(environ), 0);
    CHECK_PTR(getenv("PATH"), NULL);
    CHECK_PTR(getenv("KEEL_FULL_NEXT"), NULL);
    check_growth("growth after clearenv", "GC");

    environ = NULL;
    check_case("null environ");
    CHECK_PTR(getenv("PATH"), NULL);
    CHECK_INT(unsetenv("PATH"), 0);
    check_growth("growth from a null environ", "GN");

    static char *client[] = {"ONE=1", "TWO=2", "THREE=3", NULL};
    environ = client;
    check_growth("growth from a client's array", "GA");
    check_case("client's array after growth");
    CHECK_STR(getenv("TWO"), "2");
    CHECK_PTR(client[3], NULL);

    return check_done();
}
