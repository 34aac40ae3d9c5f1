/* getenv, setenv, putenv, unsetenv, clearenv: the matching rule, the
   overwrite rule, the refused names, the copies putenv takes, the strings
   freed when they leave (only those keel made), and the refusal of a null
   value. Each block
   runs on an environment the test sets up itself. */
#include <errno.h>
#include <keel/extras.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "check.h"
#include "heap_walk.h"

/* A null environ counts as zero entries; the "null environ" case relies on this before putenv
   builds an array of its own. */
static int count_entries(void) {
    int n = 0;
    if (environ != NULL)
        while (environ[n] != NULL) n++;
    return n;
}

/* Index of the entry that is exactly text, or -1. */
static int find_entry(const char *text) {
    /* Compares whole entries, name and value, byte by byte, and returns the first index that
       matches. The environ check in the loop condition makes a null environ give -1. */
    for (int i = 0; environ != NULL && environ[i] != NULL; i++) {
        int k = 0;
        while (text[k] && environ[i][k] == text[k]) k++;
        /* Both strings must end at the same byte, so "A=1" does not match an entry "A=10". */
        if (!text[k] && !environ[i][k]) return i;
    }
    return -1;
}

/* A fresh client-supplied array for each block (unsetenv edits in place). */
static char *fixture[8];
/* Null arguments are skipped, so the entries are packed from slot 0 and the terminator follows the
   last one. For example, ("A=x", "B=y", NULL, NULL) gives two entries and fixture[2] NULL. Because
   environ then points at this static array, the checks can tell whether keel kept it (environ ==
   fixture) or made a copy. */
static void use_fixture(const char *a, const char *b, const char *c, const char *d) {
    const char *src[4] = {a, b, c, d};
    int n = 0;
    for (int i = 0; i < 4; i++)
        if (src[i] != NULL) fixture[n++] = (char *)src[i];
    fixture[n] = NULL;
    environ = fixture;
}

/* One call that must fail with EINVAL; value is read only by setenv. */
struct refusal {
    const char *what;
    int kind; /* 0 setenv, 1 unsetenv, 2 putenv */
    const char *name;
    const char *value;
};

/* Each row runs on a fresh two-entry fixture. The null-value rows cover both a name that exists
   and one that does not, so a refusal may neither replace nor append. */
static const struct refusal refusals[] = {
    {"setenv name with '='", 0, "A=B", "1"},
    {"setenv empty name", 0, "", "1"},
    {"setenv null name", 0, NULL, "1"},
    {"setenv null value, existing name", 0, "A", NULL},
    {"setenv null value, new name", 0, "NEW", NULL},
    {"unsetenv name with '='", 1, "A=B", NULL},
    {"unsetenv empty name", 1, "", NULL},
    {"unsetenv null name", 1, NULL, NULL},
    {"putenv null", 2, NULL, NULL},
    {"putenv without '='", 2, "NOEQUALS", NULL},
};

int main(void) {
    /* Kept so the start-up case can return to the environment the process began with. */
    char **initial = environ;
    check_case("matching rule");
    /* "AB=1" comes before "A=2", so a match that stopped at the length of the name would wrongly
       give "1" for A. "=3" has an empty name, and "PATHX" must not answer for "PATH". */
    use_fixture("AB=1", "A=2", "=3", "PATHX=4");
    CHECK_STR(getenv("A"), "2");
    CHECK_STR(getenv("AB"), "1");
    CHECK_PTR(getenv("ABC"), NULL);
    CHECK_PTR(getenv("PATH"), NULL);
    CHECK_STR(getenv(""), "3");
    /* The value is a pointer into the entry itself, two bytes past "A=", not a copy. */
    CHECK_PTR(getenv("A"), fixture[1] + 2);

    for (unsigned i = 0; i < sizeof refusals / sizeof refusals[0]; i++) {
        const struct refusal *r = &refusals[i];
        check_case(r->what);
        use_fixture("A=x", "B=y", NULL, NULL);
        /* Cleared so the check below sees only the errno set by this call. */
        errno = 0;
        int result = r->kind == 0   ? setenv(r->name, r->value, 1)
                     : r->kind == 1 ? unsetenv(r->name)
                                    : putenv(r->name);
        CHECK_INT(result, -1);
        CHECK_INT(errno, EINVAL);
        /* A refused call must not have copied or reallocated the array. */
        CHECK_PTR(environ, fixture);
        CHECK_INT(count_entries(), 2);
        CHECK_STR(getenv("A"), "x");
        /* The "null value, new name" row must not have appended NEW. */
        CHECK_PTR(getenv("NEW"), NULL);
    }

    check_case("setenv without overwrite keeps the old entry");
    use_fixture("A=x", "B=y", NULL, NULL);
    const char *old_value = getenv("A");
    CHECK_INT(setenv("A", "1", 0), 0);
    CHECK_PTR(environ, fixture);
    /* With overwrite 0 the existing entry is not rebuilt, yet the call still returns 0. */
    CHECK_PTR(getenv("A"), old_value);
    CHECK_INT(count_entries(), 2);

    check_case("setenv with overwrite replaces in the same slot");
    /* No entry is added, so the array is not copied: the new "A=1" goes into slot 0 of fixture. */
    CHECK_INT(setenv("A", "1", 1), 0);
    CHECK_PTR(environ, fixture);
    CHECK_INT(count_entries(), 2);
    CHECK_INT(find_entry("A=1"), 0);
    /* The replaced entry was a literal that keel did not make, so it is neither freed nor written. */
    CHECK_STR(old_value, "x"); /* the replaced string is still there */
    CHECK_STR(getenv("B"), "y");

    check_case("setenv of an empty value");
    /* The entry is stored as "EMPTY=", and getenv returns "" rather than NULL. */
    CHECK_INT(setenv("EMPTY", "", 1), 0);
    CHECK_STR(getenv("EMPTY"), "");
    CHECK(find_entry("EMPTY=") >= 0);

    check_case("putenv: name is a prefix of another");
    use_fixture("AB=2", NULL, NULL, NULL);
    /* Putenv's name ends at the '=', so "A" differs from "AB" and the entry is appended after
       "AB=2". */
    CHECK_INT(putenv("A=1"), 0);
    CHECK_INT(count_entries(), 2);
    CHECK_STR(getenv("A"), "1");
    CHECK_STR(getenv("AB"), "2");
    CHECK_INT(find_entry("AB=2"), 0);

    check_case("putenv: the name runs to the last '='");
    use_fixture("A=x", NULL, NULL, NULL);
    /* With the name "A=B" and the value "C", the entry does not replace "A=x" and lands in slot 1. */
    CHECK_INT(putenv("A=B=C"), 0);
    CHECK_INT(count_entries(), 2);
    CHECK_STR(getenv("A"), "x");
    CHECK_STR(getenv("A=B"), "C");
    CHECK_INT(find_entry("A=B=C"), 1);

    check_case("putenv always overwrites");
    /* Putenv has no overwrite flag, so "A=new" takes slot 0 without adding an entry. */
    CHECK_INT(putenv("A=new"), 0);
    CHECK_INT(count_entries(), 2);
    CHECK_STR(getenv("A"), "new");
    CHECK_INT(find_entry("A=new"), 0);

    check_case("putenv: empty name accepted");
    /* Unlike setenv, which the refusals table shows rejecting an empty name, putenv accepts "=v". */
    CHECK_INT(putenv("=v"), 0);
    CHECK_STR(getenv(""), "v");

    check_case("putenv stores a copy");
    {
        /* The stack buffer is changed after the call. Index 7 is the 'b' of "before" and index 0
           is the 'C'; neither change may reach the stored entry. */
        char buffer[] = "COPIED=before";
        CHECK_INT(putenv(buffer), 0);
        int slot = find_entry("COPIED=before");
        CHECK(slot >= 0);
        if (slot >= 0) CHECK(environ[slot] != buffer);
        buffer[7] = 'X';
        buffer[0] = 'Z';
        CHECK_STR(getenv("COPIED"), "before");
        CHECK_PTR(getenv("ZOPIED"), NULL);
    }

    check_case("strings keel made are freed when replaced or removed");
    CHECK_INT(setenv("KEEP", "first", 1), 0);
    /* Five is the length of "KEEP=". Stepping back from the value gives the start of the entry
       string that setenv allocated. */
    char *first = getenv("KEEP") - 5;
    CHECK_UINT(heap_block_of(first)->kind, BLOCK_IN_USE);
    CHECK_INT(setenv("KEEP", "second", 1), 0);
    /* Replacing with overwrite frees the string keel built for "KEEP=first". */
    CHECK_UINT(heap_block_of(first)->kind, BLOCK_FREE);
    char *second = getenv("KEEP") - 5;
    CHECK_STR(second, "KEEP=second");
    CHECK_INT(putenv("KEEP=third"), 0);
    /* A putenv replacement frees the earlier keel-made string as well. */
    CHECK_UINT(heap_block_of(second)->kind, BLOCK_FREE);
    char *third = getenv("KEEP") - 5;
    /* The declined setenv leaves the entry and its block alone. */
    CHECK_INT(setenv("KEEP", "declined", 0), 0);
    CHECK_UINT(heap_block_of(third)->kind, BLOCK_IN_USE);
    CHECK_INT(unsetenv("KEEP"), 0);
    CHECK_PTR(getenv("KEEP"), NULL);
    CHECK_UINT(heap_block_of(third)->kind, BLOCK_FREE);

    check_case("strings keel did not make are never freed");
    /* The start-up environment's strings lie on the initial stack: freeing
       one would end the process. */
    environ = initial;
    if (initial != NULL && initial[0] != NULL) {
        char name[64], before[256];
        int n = 0;
        while (initial[0][n] != '=' && n < 63) name[n] = initial[0][n], n++;
        name[n] = '\0';
        char *startup_entry = initial[0];
        /* A snapshot of at most 255 bytes of the start-up entry. After the replace and the unset,
           the check at the end of this block proves the string was neither freed nor overwritten. */
        strncpy(before, startup_entry, sizeof before - 1);
        before[sizeof before - 1] = '\0';
        CHECK_INT(setenv(name, "replaced", 1), 0);
        CHECK_INT(unsetenv(name), 0);
        CHECK(strncmp(startup_entry, before, sizeof before - 1) == 0);
    }
    /* These blocks come from the test's own malloc, not from keel. Eight bytes hold "MINE=1" (7
       with its NUL) and "INS=1" (6). */
    char *mine = malloc(8), *inserted = malloc(8);
    memcpy(mine, "MINE=1", 7);
    memcpy(inserted, "INS=1", 6);
    use_fixture(mine, NULL, NULL, NULL);
    /* After this, both the fixture entry and the inserted one are strings the test made. Replacing
       them below must leave both blocks allocated and unchanged. */
    CHECK_INT(environ_insert(inserted, 4, 1), 0);
    CHECK_INT(setenv("MINE", "2", 1), 0);
    CHECK_INT(setenv("INS", "2", 1), 0);
    CHECK_UINT(heap_block_of(mine)->kind, BLOCK_IN_USE);
    CHECK_UINT(heap_block_of(inserted)->kind, BLOCK_IN_USE);
    CHECK_STR(mine, "MINE=1");
    CHECK_STR(inserted, "INS=1");
    /* The test frees its own strings only after setenv has replaced them in environ. */
    free(mine);
    free(inserted);

    check_case("clearenv frees the strings keel made");
    CHECK_INT(setenv("GONE", "soon", 1), 0);
    char *gone = getenv("GONE") - 5;
    /* The keel-made "GONE=soon" entry must be freed along with the array's contents. */
    CHECK_INT(clearenv(), 0);
    CHECK_UINT(heap_block_of(gone)->kind, BLOCK_FREE);

    check_case("unsetenv removes the first of duplicates, in place");
    /* D appears twice. Only the first copy goes, and later entries shift down inside fixture
       itself rather than into a new array. */
    use_fixture("D=1", "X=2", "D=2", "Y=3");
    CHECK_INT(unsetenv("D"), 0);
    CHECK_PTR(environ, fixture);
    CHECK_INT(count_entries(), 3);
    CHECK_STR(getenv("D"), "2");
    CHECK_STR(fixture[0], "X=2");
    CHECK_STR(fixture[1], "D=2");
    CHECK_STR(fixture[2], "Y=3");
    CHECK_PTR(fixture[3], NULL);
    /* Removing the last entry moves the terminator into slot 2. */
    CHECK_INT(unsetenv("Y"), 0);
    CHECK_PTR(fixture[2], NULL);
    CHECK_INT(unsetenv("D"), 0);
    CHECK_INT(unsetenv("X"), 0);
    CHECK_PTR(fixture[0], NULL);
    /* Unsetting a name that is no longer present, here in an empty array, still returns 0. */
    CHECK_INT(unsetenv("X"), 0);

    check_case("unsetenv matches whole names");
    use_fixture("AB=1", "A=2", NULL, NULL);
    /* "AB=1" comes first, so a prefix match would remove the wrong entry. */
    CHECK_INT(unsetenv("A"), 0);
    CHECK_INT(count_entries(), 1);
    CHECK_STR(getenv("AB"), "1");

    check_case("clearenv");
    /* The array is emptied but environ stays non-null. The later setenv appends to keel's array,
       which is why fixture still holds "AB=1". */
    CHECK_INT(clearenv(), 0);
    CHECK(environ != NULL);
    CHECK_INT(count_entries(), 0);
    CHECK_PTR(getenv("AB"), NULL);
    CHECK_INT(unsetenv("AB"), 0);
    CHECK_INT(setenv("AFTER", "clear", 0), 0);
    CHECK_INT(count_entries(), 1);
    CHECK_STR(getenv("AFTER"), "clear");
    CHECK_STR(fixture[0], "AB=1"); /* the client's array was not touched */

    check_case("null environ");
    /* With no array, getenv and unsetenv succeed without creating one, and putenv builds a new
       array. */
    environ = NULL;
    CHECK_PTR(getenv("AFTER"), NULL);
    CHECK_INT(unsetenv("AFTER"), 0);
    CHECK_PTR(environ, NULL);
    CHECK_INT(putenv("P=1"), 0);
    CHECK(environ != NULL);
    CHECK_INT(count_entries(), 1);
    CHECK_STR(getenv("P"), "1");

    return check_done();
}
