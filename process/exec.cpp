// The exec family and the PATH search.

#include <errno.h>
#include <limits.h>
#include <stdarg.h>
#include <stddef.h>
#include <unistd.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "process/environment.h"
#include "process/execution.h"
#include "string/string_routines.h"

namespace keel {

namespace {

// Searched when PATH is unset. The current directory is deliberately not
// in it: a file planted wherever a program happens to run must not stand
// in for a system command. An explicit PATH may still name "." or an
// empty entry.
constexpr char default_search_list[] = "/bin:/usr/bin";

// Candidates are built on the stack; with its terminator one must fit.
constexpr size_t candidate_buffer_size = 4096;

// Errors after which another directory would not help: the file was found
// but cannot be run as given, or the machine is short of something.
bool search_must_stop(int error) {
    return error == E2BIG || error == ENOEXEC || error == ENOMEM || error == ETXTBSY;
}

// Vector length for a list form: the first string and those after it up
// to the null, plus the null. A null first string is the whole list;
// nothing after it is read as an argument.
size_t count_list_arguments(const char *first, va_list *rest) {
    size_t count = 1;
    if (first == nullptr) return count;
    for (++count; va_arg(*rest, const char *) != nullptr; ++count) {
    }
    return count;
}

// Fills the vector; leaves rest just after the terminating null, where
// the e forms find their environment.
void fill_list_arguments(char **vector, const char *first, va_list *rest) {
    size_t i = 0;
    if (first != nullptr) {
        vector[i++] = const_cast<char *>(first);
        for (const char *s; (s = va_arg(*rest, const char *)) != nullptr;)
            vector[i++] = const_cast<char *>(s);
    }
    vector[i] = nullptr;
}

}  // namespace

int execv(const char *path, char *const argv[]) { return kernel::execve(path, argv, environ); }

int execvp(const char *file, char *const argv[]) { return execvpe(file, argv, environ); }

int execvpe(const char *file, char *const argv[], char *const envp[]) {
    for (const char *p = file; *p != 0; ++p)
        if (*p == '/') return kernel::execve(file, argv, envp);

    // No name is no file; one longer than a directory entry can hold
    // cannot be found anywhere.
    size_t file_length = strlen(file);
    if (file_length == 0 || file_length > NAME_MAX) {
        errno = file_length == 0 ? ENOENT : ENAMETOOLONG;
        return -1;
    }
    const char *list = getenv("PATH");
    if (list == nullptr) list = default_search_list;

    char candidate[candidate_buffer_size];
    // A file found but not executable (EACCES) is the better answer than
    // a later directory's ENOENT: it says the program exists.
    bool refused = false;
    errno = ENOENT;
    for (const char *entry = list, *end;; entry = end + 1) {
        end = entry;
        while (*end != 0 && *end != ':') ++end;
        size_t n = static_cast<size_t>(end - entry);
        // An empty entry means the current directory: the file name alone.
        bool needs_slash = n != 0 && entry[n - 1] != '/';
        size_t length = n + (needs_slash ? 1 : 0) + file_length;
        if (length < candidate_buffer_size) {
            memcpy(candidate, entry, n);
            if (needs_slash) candidate[n] = '/';
            memcpy(candidate + n + (needs_slash ? 1 : 0), file, file_length);
            candidate[length] = 0;
            kernel::execve(candidate, argv, envp);
            if (search_must_stop(errno)) return -1;
            refused |= errno == EACCES;
        }
        if (*end == 0) break;
    }
    if (refused) errno = EACCES;
    return -1;
}

namespace {

enum class list_form { plain, with_environment };

// The list forms: gather the strings up to their null into a vector on
// this frame's stack (a successful exec replaces the frame anyway), take
// the environment that follows the null for the e forms, and run the
// vector form with or without the PATH search.
int exec_list(const char *target, bool search, const char *first, va_list rest,
              list_form form) {
    va_list counting;
    va_copy(counting, rest);
    size_t count = count_list_arguments(first, &counting);
    va_end(counting);
    auto **vector = static_cast<char **>(__builtin_alloca(count * sizeof(char *)));
    fill_list_arguments(vector, first, &rest);
    char *const *envp =
        form == list_form::with_environment ? va_arg(rest, char *const *) : environ;
    return search ? execvpe(target, vector, envp) : kernel::execve(target, vector, envp);
}

}  // namespace

int execl(const char *path, const char *argument, ...) {
    va_list rest;
    va_start(rest, argument);
    int result = exec_list(path, false, argument, rest, list_form::plain);
    va_end(rest);
    return result;
}

int execle(const char *path, const char *argument, ...) {
    va_list rest;
    va_start(rest, argument);
    int result = exec_list(path, false, argument, rest, list_form::with_environment);
    va_end(rest);
    return result;
}

int execlp(const char *file, const char *argument, ...) {
    va_list rest;
    va_start(rest, argument);
    int result = exec_list(file, true, argument, rest, list_form::plain);
    va_end(rest);
    return result;
}

int execlp_env(const char *file, const char *argument, ...) {
    va_list rest;
    va_start(rest, argument);
    int result = exec_list(file, true, argument, rest, list_form::with_environment);
    va_end(rest);
    return result;
}

}  // namespace keel

KEEL_EXPORT(execv)
KEEL_EXPORT(execvp)
KEEL_EXPORT(execvpe)
KEEL_EXPORT(execl)
KEEL_EXPORT(execle)
KEEL_EXPORT(execlp)
KEEL_EXPORT(execlp_env)
