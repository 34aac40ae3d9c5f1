/* The parent's half of running something in a child whose output comes
   back on a pipe: read it all, then wait for the child. */
#ifndef KEEL_TEST_CHILD_OUTPUT_H
#define KEEL_TEST_CHILD_OUTPUT_H

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

/* Reads from fd until end of file into out (at most size - 1 bytes, then
   a terminator), closes fd and returns the child's wait status. */
static int collect_child(pid_t pid, int fd, char *out, int size) {
    int n = 0, status = -1;
    for (int r; n < size - 1 && (r = (int)read(fd, out + n, (unsigned)(size - 1 - n))) > 0;)
        n += r;
    out[n] = 0;
    close(fd);
    waitpid(pid, &status, 0);
    return status;
}

#endif
