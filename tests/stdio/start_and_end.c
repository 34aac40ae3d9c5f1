/* The standard streams at both ends of a process; start_and_end.sh runs
   it with different descriptors and reads what came out.
     errno PATH       main's first act: errno as the exit status
     return PATH      pending output on stdout, stderr and a file, then
     exit PATH        main returns, calls exit, or calls _exit
     _exit PATH */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

static int same(const char *a, const char *b) {
    while (*a && *a == *b) a++, b++;
    return *a == *b;
}

static void leave_from_deep_inside(void) { exit(0); }

int main(int argc, char **argv) {
    int first_errno = errno;
    if (argc < 3) return 100;
    if (same(argv[1], "errno")) return first_errno;

    FILE *f = fopen(argv[2], "w");
    if (f == NULL) return 101;
    /* All of it stays pending: no newline, buffers far from full. */
    if (fputs("file tail", f) != 9) return 102;
    if (fputs("stdout tail", stdout) != 11) return 103;
    if (stdout->count != 11 || f->count != 9) return 104;
    if (same(argv[1], "exit")) leave_from_deep_inside();
    if (same(argv[1], "_exit")) _exit(0);
    return 0;
}
