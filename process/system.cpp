// system: run a command through "/bin/sh -c" and wait for it.

#include <errno.h>
#include <signal.h>
#include <unistd.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "process/execution.h"
#include "process/signals.h"

namespace keel {

namespace {

// The shell's argument list; only a child process fills in the command,
// so the parent's copy never changes.
constinit const char *shell_arguments[4] = {"/bin/sh", "-c", nullptr, nullptr};

struct saved_signal_state {
    struct sigaction interrupt;
    struct sigaction quit;
    sigset_t mask;
};

void restore_signal_state(const saved_signal_state &saved) {
    keel::sigaction(SIGINT, &saved.interrupt, nullptr);
    keel::sigaction(SIGQUIT, &saved.quit, nullptr);
    keel::sigprocmask(SIG_SETMASK, &saved.mask, nullptr);
}

}  // namespace

int system(const char *command) {
    // While the command runs, the caller ignores the terminal's interrupt
    // and quit (the shell gets them) and holds SIGCHLD back, so that no
    // handler of its own reaps the shell before we do.
    struct sigaction ignore;
    ignore.sa_handler = SIG_IGN;
    ignore.sa_flags = 0;
    ignore.sa_restorer = nullptr;
    keel::sigemptyset(&ignore.sa_mask);

    saved_signal_state saved;
    keel::sigaction(SIGINT, &ignore, &saved.interrupt);
    keel::sigaction(SIGQUIT, &ignore, &saved.quit);
    sigset_t child_only;
    keel::sigemptyset(&child_only);
    keel::sigaddset(&child_only, SIGCHLD);
    keel::sigprocmask(SIG_BLOCK, &child_only, &saved.mask);

    pid_t pid = kernel::fork();
    if (pid == 0) {
        restore_signal_state(saved);
        shell_arguments[2] = command;
        kernel::execve(shell_arguments[0], const_cast<char *const *>(shell_arguments), environ);
        kernel::exit(127);
    }

    int status = 0;
    bool failed = pid < 0;
    // A signal with a handler of the caller's may interrupt the wait; the
    // shell is still running then, so wait on. Any other failure (the
    // child reaped behind our back, say) is reported as -1.
    while (!failed && kernel::wait4(pid, &status, 0, nullptr) < 0)
        if (errno != EINTR) failed = true;

    int error = errno;
    restore_signal_state(saved);
    if (failed) {
        errno = error;
        return -1;
    }
    return status;
}

}  // namespace keel

KEEL_EXPORT(system)
