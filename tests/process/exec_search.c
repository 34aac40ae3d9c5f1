/* The PATH search of the exec family, each case in a child process. The
   order of attempts is matched in exec_search.strace; here each child's
   outcome is checked: the exit status of the program it ran, or the
   errno its exec call left. Fixtures live in the test's scratch
   directory, which is also every child's working directory:
     keel-here-*    executable scripts in the working directory (exit 42)
     noexec/keel-g  a script without execute permission
     badformat/keel-h  executable, but no format the kernel knows
     good/keel-*    executable scripts (exit 42) */
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "check.h"

static char scratch[512];

static void make_file(const char *relative, const char *text, int mode) {
    char path[700];
    int n = 0;
    for (const char *s = scratch; *s; s++) path[n++] = *s;
    path[n++] = '/';
    for (const char *s = relative; *s; s++) path[n++] = *s;
    path[n] = 0;
    int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, mode);
    if (fd < 0) {
        CHECK_STR(path, "(could not create)");
        return;
    }
    (void)!write(fd, text, check_length(text));
    close(fd);
    chmod(path, mode);
}

static void make_dir(const char *relative) {
    char path[700];
    int n = 0;
    for (const char *s = scratch; *s; s++) path[n++] = *s;
    path[n++] = '/';
    for (const char *s = relative; *s; s++) path[n++] = *s;
    path[n] = 0;
    mkdir(path, 0755);
}

/* path_value == NULL: PATH unset. A "@" in it stands for the scratch
   directory. Gives the child's wait status; a failed exec makes the
   child exit with its errno. */
static char path_entry[9000];
static char *extra_argument; /* a second argument when not null */
static int list_form;        /* execlp instead of execvp */
static int search_in_child(const char *path_value, const char *file) {
    pid_t pid = fork();
    if (pid == 0) {
        static char *environment[3];
        char *argv[] = {(char *)file, extra_argument, NULL};
        int n = 0;
        if (chdir(scratch) != 0) _exit(99);
        environment[0] = "KEEL_EXEC_SEARCH=1";
        if (path_value != NULL) {
            for (const char *s = "PATH="; *s; s++) path_entry[n++] = *s;
            for (const char *s = path_value; *s; s++) {
                if (*s == '@') {
                    for (const char *d = scratch; *d; d++) path_entry[n++] = *d;
                } else {
                    path_entry[n++] = *s;
                }
            }
            path_entry[n] = 0;
            environment[1] = path_entry;
        }
        environ = environment;
        errno = 0;
        int result = list_form ? execlp(file, file, extra_argument, (char *)NULL)
                               : execvp(file, argv);
        _exit(result == -1 ? errno : 98);
    }
    int status = -1;
    waitpid(pid, &status, 0);
    return status;
}

static char long_path[9000];
static char name_max[256], name_too_long[257], name_5000[5001];
/* Beyond the kernel's 128 KiB limit for one argument string. */
static char huge_argument[140000];

int main(void) {
    static const char script[] = "#!/bin/sh\nexit 42\n";
    check_temp_path(scratch, sizeof scratch, "");
    scratch[check_length(scratch) - 1] = 0; /* no trailing '/' */

    make_dir("noexec");
    make_dir("badformat");
    make_dir("good");
    make_dir("sub");
    make_file("keel-here-a", script, 0755);
    make_file("keel-here-d", script, 0755);
    make_file("keel-here-e", script, 0755);
    make_file("keel-here-k", script, 0755);
    make_file("noexec/keel-g", script, 0644);
    make_file("good/keel-g", script, 0755);
    make_file("badformat/keel-h", "\001\002\003 no known format\n", 0755);
    make_file("good/keel-h", script, 0755);
    make_dir("good2");
    make_file("good/keel-l", script, 0755);
    make_file("good2/keel-l", script, 0755);

    /* Over-long entries: "/bbb...b" (4084 bytes, no trailing '/') makes a
       candidate of 4084 + 1 + 11 = 4096 bytes, one too many, skipped;
       "/ccc...c/" (also 4084 bytes) makes 4084 + 11 = 4095, the longest
       that is tried (the kernel refuses its 4082-byte name component). */
    {
        int n = 0;
        long_path[n++] = '/';
        for (int i = 0; i < 4083; i++) long_path[n++] = 'b';
        long_path[n++] = ':';
        long_path[n++] = '/';
        for (int i = 0; i < 4082; i++) long_path[n++] = 'c';
        long_path[n++] = '/';
        for (const char *s = ":/nonexistent-keel"; *s; s++) long_path[n++] = *s;
        long_path[n] = 0;
    }

    for (int i = 0; i < 5000; i++) name_5000[i] = 'n';
    for (int i = 0; i < 255; i++) name_max[i] = name_too_long[i] = 'm';
    name_too_long[255] = 'm';

    static const struct {
        const char *name, *path, *file;
        int exit_code; /* 42: a script ran; otherwise the exec's errno */
    } cases[] = {
        /* Unset PATH: /bin, /usr/bin, never the working directory, even
           though keel-here-a waits there. */
        {"PATH unset", NULL, "keel-here-a", ENOENT},
        {"trailing '/' in an entry", "/nonexistent-keel/:/nonexistent-keel2", "keel-b", ENOENT},
        {"empty first entry", ":/nonexistent-keel", "keel-c", ENOENT},
        {"empty last entry finds the working directory", "/nonexistent-keel:", "keel-here-d", 42},
        {"'.' entry", "/nonexistent-keel:.:/bin", "keel-here-e", 42},
        {"PATH empty", "", "keel-here-k", 42},
        {"over-long entries skipped", long_path, "keel-f-long", ENOENT},
        {"no execute permission: search goes on", "@/noexec:@/good", "keel-g", 42},
        /* A file found but not executable outranks a later miss. */
        {"EACCES before a later ENOENT", "@/noexec:/nonexistent-keel", "keel-g", EACCES},
        {"EACCES after an ENOENT", "/nonexistent-keel:@/noexec", "keel-g", EACCES},
        {"EACCES between misses", "/nonexistent-keel:@/noexec:/nonexistent-keel2", "keel-g",
         EACCES},
        {"empty name", "@/good:@", "", ENOENT},
        {"name of NAME_MAX bytes", "/nonexistent-keel", name_max, ENOENT},
        {"name of NAME_MAX + 1 bytes", "/nonexistent-keel", name_too_long, ENAMETOOLONG},
        {"name of 5000 bytes", "/nonexistent-keel:@/good", name_5000, ENAMETOOLONG},
        {"unknown format stops the search", "@/badformat:@/good", "keel-h", ENOEXEC},
        {"'/' in the name: no search", "@/good", "./keel-i", ENOENT},
        {"'/' inside the name: no search", "@/good:@", "sub/keel-j", ENOENT},
    };
    for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        check_case(cases[i].name);
        int status = search_in_child(cases[i].path, cases[i].file);
        CHECK(WIFEXITED(status));
        CHECK_INT(WEXITSTATUS(status), cases[i].exit_code);
    }

    /* execlp searches the same way. */
    list_form = 1;
    static const struct {
        const char *name, *path, *file;
        int exit_code;
    } list_cases[] = {
        {"execlp runs what it finds", "/nonexistent-keel:@/good", "keel-g", 42},
        {"execlp: EACCES before ENOENT", "@/noexec:/nonexistent-keel", "keel-g", EACCES},
        {"execlp: name too long", "@/good", name_5000, ENAMETOOLONG},
    };
    for (unsigned i = 0; i < sizeof list_cases / sizeof list_cases[0]; i++) {
        check_case(list_cases[i].name);
        int status = search_in_child(list_cases[i].path, list_cases[i].file);
        CHECK(WIFEXITED(status));
        CHECK_INT(WEXITSTATUS(status), list_cases[i].exit_code);
    }
    list_form = 0;

    /* The file is there, but no directory can help an argument list the
       kernel will not take. */
    check_case("argument list too long stops the search");
    for (unsigned i = 0; i < sizeof huge_argument - 1; i++) huge_argument[i] = 'x';
    extra_argument = huge_argument;
    int status = search_in_child("@/good:@/good2", "keel-l");
    extra_argument = NULL;
    CHECK(WIFEXITED(status));
    CHECK_INT(WEXITSTATUS(status), E2BIG);
    return check_done();
}
