/* keel-run PROGRAM ARGS...: runs a keel client. Elsewhere than on ARM it
   becomes qemu-arm with the SDK's sysroot (where the image sits at its
   interpreter path); on ARM it becomes the client itself. A small program
   of the build machine rather than a script, so that no shell sets PWD,
   drops PS1 or reads SHELLOPTS on the way: the client gets exactly the
   environment keel-run was given, and the only cost is one exec.
   KEEL_STRACE=FILE writes qemu's system-call trace of the run to FILE. */
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char **argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: keel-run PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
#if defined(__arm__)
    execvp(argv[1], argv + 1);
    fprintf(stderr, "keel-run: %s: cannot run it\n", argv[1]);
    return 127;
#else
    /* The SDK is the parent of the directory this program is in; the
       kernel's name for it has every link resolved. */
    static char sysroot[PATH_MAX + 16];
    ssize_t n = readlink("/proc/self/exe", sysroot, PATH_MAX);
    if (n <= 0) {
        perror("keel-run: /proc/self/exe");
        return 127;
    }
    sysroot[n] = 0;
    for (int up = 0; up < 2; up++) {
        char *slash = strrchr(sysroot, '/');
        if (slash == NULL) return 127;
        *slash = 0;
    }
    strcat(sysroot, "/sysroot");

    char **args = calloc((size_t)argc + 6, sizeof *args);
    if (args == NULL) return 127;
    int k = 0;
    args[k++] = "qemu-arm";
    args[k++] = "-L";
    args[k++] = sysroot;
    const char *trace = getenv("KEEL_STRACE");
    if (trace != NULL && *trace != 0) {
        args[k++] = "-strace";
        args[k++] = "-D";
        args[k++] = (char *)trace;
    }
    for (int i = 1; i < argc; i++) args[k++] = argv[i];
    args[k] = NULL;
    /* qemu-arm from PATH; the client's PATH may not lead to it, which
       must not stop the run, so Debian's place is tried after. */
    execvp("qemu-arm", args);
    execv("/usr/bin/qemu-arm", args);
    perror("keel-run: qemu-arm");
    return 127;
#endif
}
