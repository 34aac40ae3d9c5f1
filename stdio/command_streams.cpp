// popen and pclose: a stream on a pipe to or from "/bin/sh -c command".

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "stdio/stream.h"

namespace keel {

FILE *popen(const char *command, const char *mode) {
    bool reading = *mode == 'r';
    if (!reading && *mode != 'w') {
        errno = EINVAL;
        return nullptr;
    }
    bool close_on_exec = false;
    for (const char *m = mode + 1; *m != 0; ++m) close_on_exec |= *m == 'e';

    int ends[2];
    if (kernel::pipe(ends) != 0) return nullptr;
    int ours = reading ? ends[0] : ends[1];
    int theirs = reading ? ends[1] : ends[0];
    int target = reading ? 1 : 0;
    if (close_on_exec) kernel::fcntl64(ours, F_SETFD, FD_CLOEXEC);

    FILE *stream = keel::stream_create_with(ours, true, true);
    if (stream == nullptr) {
        kernel::close(theirs);
        return nullptr;
    }
    stream->flags |= STREAM_CHILD;
    const char *arguments[] = {"sh", "-c", command, nullptr};

    // The child shares our memory until execve: it only makes system
    // calls, and writes nothing but errno.
    pid_t pid = keel::vfork();
    if (pid == 0) {
        if (theirs != target) {
            kernel::dup2(theirs, target);
            kernel::close(theirs);
        }
        if (ours != target) kernel::close(ours);
        // Streams of earlier popen calls are not the new command's.
        for (FILE *s = stream_list.next; s != &stream_list; s = s->next)
            if (s != stream && (s->flags & STREAM_CHILD) && s->fd != target) kernel::close(s->fd);
        kernel::execve("/bin/sh", const_cast<char *const *>(arguments), environ);
        kernel::exit(127);
    }
    int error = errno;
    kernel::close(theirs);
    if (pid < 0) {
        keel::fclose(stream);
        errno = error;
        return nullptr;
    }
    side_of(stream)->child = pid;
    return stream;
}

int pclose(FILE *stream) {
    if ((stream->flags & STREAM_CHILD) == 0) {
        errno = ECHILD;
        return -1;
    }
    pid_t pid = side_of(stream)->child;
    // Closing our end first lets a command that reads its input finish.
    keel::fclose(stream);
    int status;
    for (;;) {
        if (kernel::wait4(pid, &status, 0, nullptr) == pid) return status;
        if (errno != EINTR) return -1;
    }
}

}  // namespace keel

KEEL_EXPORT(popen)
KEEL_EXPORT(pclose)
