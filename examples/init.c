/* init: early userspace for a small ARM Linux system, as pid 1.

     init          (started by the kernel, from an initramfs)

   Mounts the kernel's file systems (proc, sysfs, devtmpfs, devpts, tmpfs
   on /tmp and /dev/shm), names the host, logs through syslog into the kernel log, prints
   what it found: the kernel's version, the memory, the mount table and the
   devices; then runs the programs in /bin one after the other (the other
   examples), shows its own records read back from /dev/kmsg, and powers
   the machine off. `make boot` builds such an initramfs and boots it in
   qemu-system-arm.

   Started as anything but pid 1 it only says so and exits with status 2:
   mounting and powering off are for the machine's first process. */
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <mntent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mount.h>
#include <sys/reboot.h>
#include <sys/stat.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <syslog.h>
#include <unistd.h>

static void mount_one(const char *type, const char *target, unsigned long flags, const char *data) {
    mkdir(target, 0755);
    if (mount(type, target, type, flags, data) != 0)
        syslog(LOG_ERR, "mount %s on %s: %s", type, target, strerror(errno));
}

/* The kernel gives pid 1 the console only if the initramfs has a
   /dev/console node; one from devtmpfs always works. */
static void use_console(void) {
    int fd = open("/dev/console", O_RDWR | O_NOCTTY);
    if (fd < 0) return;
    for (int i = 0; i < 3; i++) dup2(fd, i);
    if (fd > 2) close(fd);
}

static void show_kernel(void) {
    struct utsname u;
    if (uname(&u) == 0) {
        printf("host:    %s\n", u.nodename);
        printf("kernel:  %s %s %s (%s)\n", u.sysname, u.release, u.machine, u.version);
    }
    struct sysinfo info;
    if (sysinfo(&info) == 0) {
        unsigned long unit = info.mem_unit ? info.mem_unit : 1;
        printf("memory:  %lu KiB, %lu KiB free; %u processes; up %ld s\n",
               info.totalram / 1024 * unit, info.freeram / 1024 * unit, info.procs, info.uptime);
    }
}

static void show_mounts(void) {
    FILE *table = setmntent("/proc/mounts", "r");
    struct mntent *e;
    printf("mounts:\n");
    while (table && (e = getmntent(table)) != NULL)
        printf("  %-10s %-10s %s\n", e->mnt_dir, e->mnt_type, e->mnt_opts);
    endmntent(table);
}

/* The character and block devices devtmpfs made, in one line. */
static void show_devices(void) {
    DIR *dev = opendir("/dev");
    struct dirent *d;
    int column = 9, count = 0;
    printf("devices:");
    while (dev && (d = readdir(dev)) != NULL) {
        char path[300];
        struct stat st;
        snprintf(path, sizeof path, "/dev/%s", d->d_name);
        if (lstat(path, &st) != 0 || !(S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))) continue;
        int n = (int)strlen(d->d_name) + 1;
        if (column + n > 78) {
            printf("\n        ");
            column = 8;
        }
        printf(" %s", d->d_name);
        column += n;
        count++;
    }
    printf("\n         (%d device nodes)\n", count);
    if (dev) closedir(dev);
}

/* Runs one program with its arguments and waits for it. */
static void run(char *const argv[]) {
    printf("\n$");
    for (int i = 0; argv[i]; i++) printf(" %s", argv[i]);
    printf("\n");
    fflush(stdout);
    pid_t pid = fork();
    if (pid == 0) {
        execv(argv[0], argv);
        perror(argv[0]);
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) {
        syslog(LOG_ERR, "%s: %s", argv[0], strerror(errno));
        return;
    }
    if (WIFSIGNALED(status))
        syslog(LOG_WARNING, "%s killed by signal %d", argv[0], WTERMSIG(status));
    else
        syslog(LOG_INFO, "%s exited with status %d", argv[0], WEXITSTATUS(status));
}

static void run_examples(void) {
    static char version[] = "/tmp/version";
    int in = open("/proc/version", O_RDONLY), out = open(version, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char buf[512];
    long n;
    while (in >= 0 && out >= 0 && (n = read(in, buf, sizeof buf)) > 0) (void)!write(out, buf, n);
    close(in);
    close(out);

    char *hello[] = {"/bin/hello", "init", NULL};
    char *ls[] = {"/bin/ls", "-l", "/bin", NULL};
    char *mounts[] = {"/bin/mounts", "-t", "tmpfs", NULL};
    char *pack[] = {"/bin/gz", "-v", "-9", version, NULL};
    char *unpack[] = {"/bin/gz", "-v", "-d", "/tmp/version.gz", NULL};
    char *supervise[] = {"/bin/supervise", "-n", "1", "/bin/hello", "supervised", NULL};
    char *const *programs[] = {hello, ls, mounts, pack, unpack, supervise};
    for (unsigned i = 0; i < sizeof programs / sizeof programs[0]; i++)
        if (access(programs[i][0], X_OK) == 0) run(programs[i]);
}

/* Our own records in the kernel log: "prio,seq,usec,flags;text". */
static void show_own_records(void) {
    int fd = open("/dev/kmsg", O_RDONLY | O_NONBLOCK);
    static char record[2048];
    long n;
    printf("\nkernel log, the records of init:\n");
    while (fd >= 0 && ((n = read(fd, record, sizeof record - 1)) > 0 || (n < 0 && errno == EPIPE))) {
        if (n <= 0) continue;
        record[n] = 0;
        char *text = strchr(record, ';');
        if (text && strncmp(text + 1, "init[1]: ", 9) == 0) printf("  %s", text + 1);
    }
    if (fd >= 0) close(fd);
}

int main(void) {
    if (getpid() != 1) {
        fprintf(stderr, "init: must be the first process (pid 1) of a machine\n");
        return 2;
    }
    mount_one("devtmpfs", "/dev", MS_NOSUID, "mode=0755");
    use_console();
    mount_one("proc", "/proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, NULL);
    mount_one("sysfs", "/sys", MS_NOSUID | MS_NODEV | MS_NOEXEC, NULL);
    mount_one("devpts", "/dev/pts", MS_NOSUID | MS_NOEXEC, "mode=0620,ptmxmode=0666");
    mount_one("tmpfs", "/dev/shm", MS_NOSUID | MS_NODEV, NULL);
    mount_one("tmpfs", "/tmp", MS_NOSUID | MS_NODEV, "mode=1777");
    if (sethostname("keel", 4) != 0) syslog(LOG_ERR, "sethostname: %s", strerror(errno));

    openlog("init", LOG_PID, LOG_DAEMON);
    syslog(LOG_NOTICE, "keel init started; file systems mounted");
    printf("keel init: pid %d on the real kernel\n\n", getpid());
    show_kernel();
    show_mounts();
    show_devices();
    run_examples();
    syslog(LOG_NOTICE, "powering off");
    show_own_records();
    closelog();

    printf("\ninit: powering off\n");
    fflush(stdout);
    sync();
    reboot(RB_POWER_OFF);
    perror("init: reboot");
    return 1;
}
