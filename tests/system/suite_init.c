/* The init of the kernel test tier: pid 1 of an ARM virtual machine whose
   initramfs holds the keel image, every test client under /tests and the
   list of runs in /etc/suite. It mounts the kernel file systems, runs each
   client as a child with a time limit, reports on the console in lines the
   host reads back (tests/system/vm/run-suite.sh), and powers the machine
   off.

   Console protocol, each on a line of its own:
     @@keel-vm begin NAME
     ...everything the client wrote to standard output and error...
     @@keel-vm end NAME pass|fail WHY
     @@keel-vm done N      (after the last run; N runs in all)

   /etc/suite holds one run a line, fields split by tabs: the client's name
   (area/name, the program being /tests/area/name), the exit status it must
   give, then its arguments; an argument "env:NAME=VALUE" adds to the
   environment instead. An empty field is an empty argument.

   Anywhere but as pid 1 it refuses to do anything. */
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mount.h>
#include <sys/ioctl.h>
#include <sys/reboot.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { TIME_LIMIT_MS = 90000, DRAIN_MS = 300, MAX_FIELDS = 32, MAX_ENV = 16 };

static char boot_id_entry[64] = "KEEL_VM_BOOT_ID=";
static char scratch_entry[64];

static void say(const char *format, const char *a, const char *b) {
    /* One write per line, so a kernel message cannot cut it. */
    char line[512];
    int n = snprintf(line, sizeof line, format, a, b);
    if (n > (int)sizeof line - 1) n = sizeof line - 1;
    (void)!write(1, line, n);
}

static void mount_or_say(const char *source, const char *target, const char *type,
                         unsigned long flags, const char *data) {
    mkdir(target, 0755);
    if (mount(source, target, type, flags, data) != 0)
        say("@@keel-vm mount %s: %s\n", target, strerror(errno));
}

static void mount_kernel_file_systems(void) {
    mount_or_say("devtmpfs", "/dev", "devtmpfs", MS_NOSUID, "mode=0755");
    /* The initramfs holds no device nodes: the console comes from devtmpfs. */
    int console = open("/dev/console", O_RDWR | O_NOCTTY);
    if (console >= 0) {
        for (int fd = 0; fd < 3; fd++) dup2(console, fd);
        if (console > 2) close(console);
    }
    mount_or_say("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, 0);
    mount_or_say("sysfs", "/sys", "sysfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, 0);
    mount_or_say("devpts", "/dev/pts", "devpts", MS_NOSUID | MS_NOEXEC, "mode=0620,ptmxmode=0666");
    mount_or_say("tmpfs", "/dev/shm", "tmpfs", MS_NOSUID | MS_NODEV, "mode=1777");
    mount_or_say("tmpfs", "/tmp", "tmpfs", MS_NOSUID | MS_NODEV, "mode=1777");
}

/* The machine has no network card, but the loopback interface is down
   until someone raises it, as on any system: the socket tests talk over
   127.0.0.1. */
static void raise_loopback(void) {
    enum { GET_FLAGS = 0x8913, SET_FLAGS = 0x8914, INTERFACE_UP = 1 };
    struct {
        char name[16];
        short flags;
        char rest[14];
    } request = {"lo", 0, {0}};
    int s = socket(AF_INET, SOCK_DGRAM, 0);
    if (s < 0 || ioctl(s, GET_FLAGS, &request) != 0) {
        say("@@keel-vm loopback: %s%s\n", strerror(errno), "");
    } else {
        request.flags |= INTERFACE_UP;
        if (ioctl(s, SET_FLAGS, &request) != 0) say("@@keel-vm loopback up: %s%s\n", strerror(errno), "");
    }
    if (s >= 0) close(s);
}

/* The boot id goes to every client: the tests that may only run inside
   this machine compare it with the kernel's own. */
/* "keel.clock=SECONDS" on the kernel's command line sets the machine's
   clock before any run (the kernel sets none from the board's RTC): the
   second machine of the tier starts past 2038 this way. Only pid 1 of the
   test machine gets here. */
static void set_clock_from_command_line(void) {
    char line[1024];
    int fd = open("/proc/cmdline", O_RDONLY);
    if (fd < 0) return;
    ssize_t n = read(fd, line, sizeof line - 1);
    close(fd);
    line[n > 0 ? n : 0] = 0;
    const char *at = strstr(line, " keel.clock=");
    if (at == NULL) return;
    struct timespec when = {0, 0};
    for (at += sizeof " keel.clock=" - 1; *at >= '0' && *at <= '9'; at++) when.tv_sec = when.tv_sec * 10 + (*at - '0');
    if (clock_settime(CLOCK_REALTIME, &when) != 0)
        say("@@keel-vm clock_settime: %s%s\n", strerror(errno), "");
}

static void read_boot_id(void) {
    int fd = open("/proc/sys/kernel/random/boot_id", O_RDONLY);
    if (fd < 0) return;
    size_t at = strlen(boot_id_entry);
    ssize_t n = read(fd, boot_id_entry + at, sizeof boot_id_entry - at - 1);
    close(fd);
    if (n > 0 && boot_id_entry[at + n - 1] == '\n') n--;
    boot_id_entry[at + (n > 0 ? n : 0)] = 0;
}

static long long now_ms(void) {
    /* Nothing sets the clock in this machine, so the wall clock serves. */
    struct timeval t;
    gettimeofday(&t, 0);
    return (long long)t.tv_sec * 1000 + t.tv_usec / 1000;
}

/* Reaps whatever has ended: as pid 1 this process inherits every orphan. */
static void reap_orphans(void) {
    int status;
    while (waitpid(-1, &status, WNOHANG) > 0) {
    }
}

/* Runs one client; returns its wait status, or -1 when the time ran out. */
static int run_client(char **argv, char **envp, int *timed_out) {
    int out[2];
    *timed_out = 0;
    if (pipe(out) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        /* A session of its own: no controlling terminal, and one kill
           reaches everything it started. */
        setsid();
        int null = open("/dev/null", O_RDONLY);
        dup2(null, 0);
        dup2(out[1], 1);
        dup2(out[1], 2);
        close(out[0]);
        close(out[1]);
        if (null > 2) close(null);
        chdir(scratch_entry + sizeof "KEEL_TEST_TMP=" - 1);
        execve(argv[0], argv, envp);
        say("@@keel-vm cannot start %s: %s\n", argv[0], strerror(errno));
        _exit(127);
    }
    close(out[1]);
    if (pid < 0) {
        close(out[0]);
        return -1;
    }
    long long deadline = now_ms() + TIME_LIMIT_MS;
    long long drain_until = -1;
    int status = -1, ended = 0;
    for (;;) {
        long long left = (drain_until >= 0 ? drain_until : deadline) - now_ms();
        if (left <= 0) {
            if (!ended) *timed_out = 1;
            break;
        }
        struct pollfd p = {out[0], POLLIN, 0};
        int ready = poll(&p, 1, left < 50 ? (int)left : 50);
        if (ready > 0) {
            char buf[4096];
            ssize_t n = read(out[0], buf, sizeof buf);
            if (n > 0) {
                (void)!write(1, buf, n);
                continue;
            }
            if (n == 0 || errno != EINTR) {
                if (ended) break;
                drain_until = -1;
                /* End of output: only the exit is still to come. */
                if (waitpid(pid, &status, 0) == pid) ended = 1;
                break;
            }
        }
        /* A client may leave a process behind that keeps the pipe open
           (a daemon): once the client itself has ended, read on only
           briefly. */
        if (!ended && waitpid(pid, &status, WNOHANG) == pid) {
            ended = 1;
            drain_until = now_ms() + DRAIN_MS;
        }
    }
    close(out[0]);
    kill(-pid, SIGKILL);
    if (!ended && waitpid(pid, &status, 0) != pid) status = -1;
    reap_orphans();
    return *timed_out ? -1 : status;
}

/* Cuts a line of /etc/suite at its tabs, in place; returns the count. */
static int split_fields(char *line, char **fields) {
    int n = 0;
    fields[n++] = line;
    for (char *p = line; *p && n < MAX_FIELDS; p++) {
        if (*p == '\t') {
            *p = 0;
            fields[n++] = p + 1;
        }
    }
    return n;
}

static void make_scratch_directory(int run) {
    snprintf(scratch_entry, sizeof scratch_entry, "KEEL_TEST_TMP=/tmp/run-%d", run);
    mkdir(scratch_entry + sizeof "KEEL_TEST_TMP=" - 1, 0700);
}

static int run_suite(void) {
    FILE *list = fopen("/etc/suite", "r");
    if (!list) {
        say("@@keel-vm no /etc/suite: %s%s\n", strerror(errno), "");
        return 0;
    }
    static char line[4096];
    int runs = 0;
    while (fgets(line, sizeof line, list)) {
        line[strcspn(line, "\n")] = 0;
        if (line[0] == 0 || line[0] == '#') continue;
        char *fields[MAX_FIELDS];
        int n = split_fields(line, fields);
        if (n < 2) continue;
        make_scratch_directory(++runs);

        static char program[256];
        snprintf(program, sizeof program, "/tests/%s", fields[0]);
        char *argv[MAX_FIELDS + 1];
        char *envp[MAX_ENV + 1];
        int argc = 0, envc = 0;
        argv[argc++] = program;
        envp[envc++] = "PATH=/bin:/usr/bin";
        envp[envc++] = "HOME=/";
        envp[envc++] = "TMPDIR=/tmp";
        envp[envc++] = boot_id_entry;
        envp[envc++] = scratch_entry;
        for (int i = 2; i < n; i++) {
            if (strncmp(fields[i], "env:", 4) == 0) {
                if (envc < MAX_ENV) envp[envc++] = fields[i] + 4;
            } else {
                argv[argc++] = fields[i];
            }
        }
        argv[argc] = 0;
        envp[envc] = 0;

        say("\n@@keel-vm begin %s%s\n", fields[0], "");
        int timed_out;
        int status = run_client(argv, envp, &timed_out);
        int want = atoi(fields[1]);
        char why[96];
        if (timed_out)
            snprintf(why, sizeof why, "fail no result after %d s", TIME_LIMIT_MS / 1000);
        else if (status == -1)
            snprintf(why, sizeof why, "fail could not be started");
        else if (WIFSIGNALED(status))
            snprintf(why, sizeof why, "fail killed by signal %d (%s)", WTERMSIG(status),
                     strsignal(WTERMSIG(status)));
        else if (WEXITSTATUS(status) != want)
            snprintf(why, sizeof why, "fail exit status %d, expected %d", WEXITSTATUS(status), want);
        else
            snprintf(why, sizeof why, "pass exit status %d", want);
        say("\n@@keel-vm end %s %s\n", fields[0], why);
    }
    fclose(list);
    return runs;
}

int main(void) {
    if (getpid() != 1) {
        fprintf(stderr, "suite_init: only runs as pid 1 of the test machine\n");
        return 2;
    }
    mount_kernel_file_systems();
    set_clock_from_command_line();
    raise_loopback();
    read_boot_id();
    say("@@keel-vm start %s%s\n", boot_id_entry, "");
    int runs = run_suite();
    char count[16];
    snprintf(count, sizeof count, "%d", runs);
    say("@@keel-vm done %s%s\n", count, "");
    sync();
    reboot(RB_POWER_OFF);
    say("@@keel-vm power-off failed: %s%s\n", strerror(errno), "");
    return 1;
}
