/* supervise: runs a command and starts it again when it ends.

     supervise [-n restarts] [-d seconds] [-i ident] command [argument...]

   The command (found along PATH) is restarted each time it exits or is
   killed, at most `restarts` times (default 3), after a pause of
   `seconds` (default 0). SIGTERM, SIGINT and SIGHUP sent to supervise are
   passed on to the command, and it is not restarted after that.
   supervise ends with the command's last exit status, or 128 plus the
   number of the signal that ended it.

   Every event is logged through syslog under `ident` (default
   "supervise") with the process id: into the kernel log, and with
   LOG_PERROR also on standard error (keel's syslog writes to descriptor 2
   by itself when /dev/kmsg cannot be opened). */
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <syslog.h>
#include <unistd.h>

static volatile pid_t child;
static volatile sig_atomic_t stop_signal;

/* Runs on SIGTERM, SIGINT and SIGHUP: remember, and pass it on. */
static void pass_on(int sig) {
    stop_signal = sig;
    if (child > 0) kill(child, sig);
}

/* Starts the command with the stop signals held back until `child` names
   it, so that none can slip in between fork and the assignment. */
static void start(char **command, const sigset_t *stops) {
    sigset_t old;
    sigprocmask(SIG_BLOCK, stops, &old);
    pid_t pid = fork();
    if (pid == 0) {
        /* The handlers would be reset by exec anyway; the mask is not. */
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, NULL);
        execvp(command[0], command);
        fprintf(stderr, "supervise: %s: %s\n", command[0], strerror(errno));
        _exit(127);
    }
    child = pid;
    sigprocmask(SIG_SETMASK, &old, NULL);
}

/* Waits for the child, through interruptions by the forwarded signals. */
static int wait_for(pid_t pid) {
    int status;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            syslog(LOG_ERR, "waitpid: %s", strerror(errno));
            return 1;
        }
    }
    return status;
}

int main(int argc, char **argv) {
    int restarts = 3, pause_seconds = 0, bad = 0, c;
    const char *ident = "supervise";
    while ((c = getopt(argc, argv, "n:d:i:")) != -1) {
        switch (c) {
        case 'n': restarts = atoi(optarg); break;
        case 'd': pause_seconds = atoi(optarg); break;
        case 'i': ident = optarg; break;
        default: bad = 1; break;
        }
    }
    if (bad || optind >= argc) {
        fprintf(stderr, "usage: supervise [-n restarts] [-d seconds] [-i ident] command [argument...]\n");
        return 2;
    }
    char **command = argv + optind;
    openlog(ident, LOG_PID | LOG_PERROR, LOG_DAEMON);

    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = pass_on;
    sigemptyset(&action.sa_mask);
    int stop_numbers[] = {SIGTERM, SIGINT, SIGHUP};
    sigset_t stops;
    sigemptyset(&stops);
    for (int i = 0; i < 3; i++) {
        sigaction(stop_numbers[i], &action, NULL);
        sigaddset(&stops, stop_numbers[i]);
    }

    int result = 0;
    for (int round = 0;; round++) {
        start(command, &stops);
        if (child < 0) {
            syslog(LOG_ERR, "cannot fork: %s", strerror(errno));
            return 1;
        }
        syslog(LOG_INFO, "started %s (pid %d)", command[0], (int)child);
        int status = wait_for(child);
        child = 0;
        if (WIFSIGNALED(status)) {
            int sig = WTERMSIG(status);
            syslog(LOG_WARNING, "%s was killed by signal %d (%s)", command[0], sig, strsignal(sig));
            result = 128 + sig;
        } else {
            result = WEXITSTATUS(status);
            syslog(result ? LOG_WARNING : LOG_INFO, "%s exited with status %d", command[0], result);
        }
        if (round == restarts && !stop_signal) {
            syslog(LOG_ERR, "giving up on %s after %d restart%s", command[0], restarts,
                   restarts == 1 ? "" : "s");
            break;
        }
        if (pause_seconds > 0 && !stop_signal) sleep((unsigned)pause_seconds);
        if (stop_signal) {
            syslog(LOG_NOTICE, "stopping on signal %d", (int)stop_signal);
            break;
        }
        syslog(LOG_NOTICE, "restarting %s (%d of %d)", command[0], round + 1, restarts);
    }
    closelog();
    return result;
}
