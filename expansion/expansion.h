// Shared by glob and wordexp: a growing list of heap strings, and the
// parts of the image the two expansions call.
#pragma once

#include <dirent.h>
#include <glob.h>
#include <stddef.h>
#include <sys/types.h>
#include <wordexp.h>

struct passwd;

namespace keel {
// A heap array of heap strings that the list owns.
struct name_list {
    char **names;
    size_t count;
    size_t capacity;
};

// Adds name (a heap string the list then owns); false when the array
// cannot grow, in which case name is freed.
bool name_list_add(name_list &list, char *name);
// Frees every name and the array, leaving an empty list.
void name_list_clear(name_list &list);
// Sorts the names in byte order.
void name_list_sort(name_list &list);

// A result array as glob and wordexp hand it out: `offsets` null slots,
// *count names, a closing null. result_append moves the names of `found`
// to its end (false, with nothing moved, when the array cannot grow);
// result_free frees the names and the array.
bool result_append(char ***vector, size_t *count, size_t offsets, name_list &found);
void result_free(char ***vector, size_t *count, size_t offsets);

// The heap (as memory/heap.h has it; that header brings keel/extras.h,
// whose getdents64 clashes with the host's <dirent.h> in host builds).
void *malloc(size_t n);
void free(void *p);
void *realloc(void *p, size_t n);

DIR *opendir(const char *path);
dirent *readdir(DIR *dir);
int closedir(DIR *dir);
struct passwd *getpwnam(const char *name);
struct passwd *getpwuid(uid_t uid);

int glob(const char *pattern, int flags, int (*errfunc)(const char *path, int error),
         glob_t *pglob);
void globfree(glob_t *pglob);
void wordfree(wordexp_t *we);
}  // namespace keel
