/* The calls a test may not make on the machine that builds keel, made for
   real inside the ARM virtual machine of the kernel test tier: mounts and
   bind mounts, pivot_root and chroot, swap on a file, host and domain
   names, dropping root and capabilities, device nodes, the kernel log,
   a pseudo-terminal as controlling terminal with job control, shared
   memory on /dev/shm, the live mount table, kernel modules and reboot's
   harmless commands. (The machine's init makes the last call,
   reboot(RB_POWER_OFF), when every client has run.)

   Anywhere else it refuses before its first such call: it runs only as a
   child of pid 1 in a machine booted with keel.test=system, whose init
   handed it the kernel's boot id. */
#include <errno.h>
#include <fcntl.h>
#include <keel/extras.h>
#include <mntent.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/capability.h>
#include <sys/ioctl.h>
#include <sys/klog.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/reboot.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/swap.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <syslog.h>
#include <unistd.h>

#include "check.h"

enum { TMPFS_MAGIC = 0x01021994, CAP_SYS_ADMIN = 21 };

/* Whole small file into buf (at most max - 1 bytes, NUL-terminated). */
static long read_text(const char *path, char *buf, long max) {
    int fd = open(path, O_RDONLY);
    if (fd < 0) return -1;
    long total = 0, n;
    while (total < max - 1 && (n = read(fd, buf + total, max - 1 - total)) > 0) total += n;
    close(fd);
    buf[total] = 0;
    return total;
}

/* Returns NULL only when all four conditions hold, otherwise the reason for the first one that
   fails, in this order: parentage, command line, boot id, pid 1's program. The static text buffer
   is reused, so each read overwrites the one before. */
static const char *refusal(void) {
    static char text[4096];
    if (getpid() == 1 || getppid() != 1) return "its parent is not pid 1";
    /* The leading space makes the option match only where a space comes before it, so it cannot
       match as the first word of the command line. */
    if (read_text("/proc/cmdline", text, sizeof text) < 0 || !strstr(text, " keel.test=system"))
        return "the kernel was not booted with keel.test=system";
    const char *given = getenv("KEEL_VM_BOOT_ID");
    /* A boot id is a 36-character UUID followed by a newline. The read must yield at least 36
       bytes, the first 36 must equal the variable, and the variable must be exactly 36 long, so a
       longer value with the right prefix is refused. */
    if (!given || read_text("/proc/sys/kernel/random/boot_id", text, sizeof text) < 36 ||
        strncmp(given, text, 36) != 0 || strlen(given) != 36)
        return "KEEL_VM_BOOT_ID is not this kernel's boot id";
    /* readlink does not add a terminator; the length must be exactly 5, so a target such as
       "/init2" fails on its length alone. */
    if (readlink("/proc/1/exe", text, sizeof text - 1) != 5 || strncmp(text, "/init", 5) != 0)
        return "pid 1 is not /init";
    return NULL;
}

/* The live table's entry for a mount point, copied; NULL when absent. */
static struct mntent *mounted_at(const char *dir) {
    static struct mntent found;
    static char fields[4][256];
    FILE *table = setmntent("/proc/mounts", "r");
    struct mntent *e, *result = NULL;
    while (table && (e = getmntent(table)) != NULL) {
        if (strcmp(e->mnt_dir, dir) != 0) continue;
        /* the last one counts: mounts stack */
        strcpy(fields[0], e->mnt_fsname);
        strcpy(fields[1], e->mnt_dir);
        strcpy(fields[2], e->mnt_type);
        strcpy(fields[3], e->mnt_opts);
        /* The struct copy carries mnt_freq and mnt_passno, which live_mount_table checks; the four
           string pointers are then redirected to the copies. */
        found = *e;
        found.mnt_fsname = fields[0];
        found.mnt_dir = fields[1];
        found.mnt_type = fields[2];
        found.mnt_opts = fields[3];
        result = &found;
    }
    endmntent(table);
    return result;
}

/* Matches whole comma-separated options only: the byte after the match must be ',' or the end.
   Example: in "rw,nosuid", "nosuid" fails at "rw", strchr finds the comma, p steps past it, and
   the match ends at the terminator, giving 1. A NULL entry searches "" and gives 0, so a missing
   mount just fails the check. */
static int has_option(const struct mntent *e, const char *option) {
    size_t n = strlen(option);
    for (const char *p = e ? e->mnt_opts : ""; *p;) {
        if (strncmp(p, option, n) == 0 && (p[n] == ',' || p[n] == 0)) return 1;
        p = strchr(p, ',');
        if (!p) break;
        p++;
    }
    return 0;
}

/* Makes one write, and a short write counts as failure. On failure errno is left by open or write;
   the bind-mount case relies on EROFS from open. */
static int write_file(const char *path, const char *text) {
    int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return -1;
    long n = write(fd, text, strlen(text));
    close(fd);
    return n == (long)strlen(text) ? 0 : -1;
}

/* Runs fn in a child; returns its exit status (or 128 + signal). */
static int in_child(int (*fn)(void)) {
    pid_t pid = fork();
    if (pid == 0) {
        /* the child counts its own checks */
        check_passed_count = check_failed_count = 0;
        _exit(fn());
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

static void mounts(void) {
    check_case("mount a tmpfs with flags and data");
    mkdir("/tmp/m", 0755);
    /* size=1m must appear as 1048576 bytes from statfs and as size=1024k in /proc/mounts;
       mode=0700 sets the root directory's mode, shown there as mode=700. */
    CHECK_INT(mount("tmpfs", "/tmp/m", "tmpfs", MS_NOSUID | MS_NODEV, "size=1m,mode=0700"), 0);
    struct statfs fs;
    CHECK_INT(statfs("/tmp/m", &fs), 0);
    CHECK_UINT(fs.f_type, TMPFS_MAGIC);
    /* Example: 256 blocks of 4096 bytes give 1048576. */
    CHECK_UINT((unsigned)fs.f_blocks * fs.f_bsize, 1024 * 1024);
    struct stat st;
    CHECK_INT(stat("/tmp/m", &st), 0);
    CHECK_UINT(st.st_mode & 07777, 0700);
    struct mntent *e = mounted_at("/tmp/m");
    CHECK(e != NULL);
    if (e) {
        CHECK_STR(e->mnt_fsname, "tmpfs");
        CHECK_STR(e->mnt_type, "tmpfs");
        CHECK(has_option(e, "rw") && has_option(e, "nosuid") && has_option(e, "nodev"));
        CHECK(has_option(e, "size=1024k") && has_option(e, "mode=700"));
    }
    CHECK_INT(write_file("/tmp/m/note", "on the tmpfs\n"), 0);

    check_case("bind mount, then made read-only");
    mkdir("/tmp/b", 0755);
    CHECK_INT(mount("/tmp/m", "/tmp/b", NULL, MS_BIND, NULL), 0);
    char text[64];
    CHECK_INT(read_text("/tmp/b/note", text, sizeof text), 13);
    CHECK_STR(text, "on the tmpfs\n");
    /* A remount with MS_BIND changes only this mount point's flags, so /tmp/m stays writable,
       which the next checks show. */
    CHECK_INT(mount(NULL, "/tmp/b", NULL, MS_REMOUNT | MS_BIND | MS_RDONLY, NULL), 0);
    CHECK(has_option(mounted_at("/tmp/b"), "ro"));
    errno = 0;
    CHECK_INT(write_file("/tmp/b/other", "x"), -1);
    CHECK_INT(errno, EROFS);
    /* The file written through /tmp/m appears under /tmp/b because both show the same tmpfs. */
    CHECK_INT(write_file("/tmp/m/other", "x"), 0);
    CHECK_INT(access("/tmp/b/other", F_OK), 0);

    check_case("umount2: busy, lazy, not a mount point");
    CHECK_INT(umount2("/tmp/b", 0), 0);
    CHECK(mounted_at("/tmp/b") == NULL);
    /* The open file keeps the tmpfs busy, so a plain unmount fails with EBUSY, while MNT_DETACH
       removes it from the tree at once. */
    int held = open("/tmp/m/note", O_RDONLY);
    errno = 0;
    CHECK_INT(umount2("/tmp/m", 0), -1);
    CHECK_INT(errno, EBUSY);
    CHECK_INT(umount2("/tmp/m", MNT_DETACH), 0);
    CHECK(mounted_at("/tmp/m") == NULL);
    CHECK_INT(read(held, text, 2), 2); /* a lazy unmount keeps open files */
    close(held);
    /* After the detach /tmp/m is the plain directory on /tmp again: note is gone, and unmounting
       it gives EINVAL because nothing is mounted there. */
    CHECK_INT(access("/tmp/m/note", F_OK), -1);
    errno = 0;
    CHECK_INT(umount2("/tmp/m", 0), -1);
    CHECK_INT(errno, EINVAL);
    errno = 0;
    CHECK_INT(mount("none", "/tmp/m", "keel-no-such-fs", 0, NULL), -1);
    CHECK_INT(errno, ENODEV);
}

/* In a child of its own: chroot into one tmpfs, then pivot_root into a
   second one mounted inside it. (The initramfs root itself cannot be
   pivoted: it is the kernel's rootfs.) */
static int pivot_child(void) {
    check_case("chroot");
    mkdir("/tmp/outer", 0755);
    /* Fork does not give the child a mount table of its own, so these mounts outlive it, and
       root_changes detaches them. */
    CHECK_INT(mount("tmpfs", "/tmp/outer", "tmpfs", 0, NULL), 0);
    mkdir("/tmp/outer/inner", 0755);
    CHECK_INT(mount("tmpfs", "/tmp/outer/inner", "tmpfs", 0, NULL), 0);
    mkdir("/tmp/outer/inner/old", 0755);
    CHECK_INT(write_file("/tmp/outer/here-outer", "outer\n"), 0);
    CHECK_INT(write_file("/tmp/outer/inner/here-inner", "inner\n"), 0);
    CHECK_INT(chdir("/tmp/outer"), 0);
    /* chdir comes first so that chroot(".") leaves the working directory at the new root; getcwd
       then gives "/", and /tests from the real root is out of reach. */
    CHECK_INT(chroot("."), 0);
    CHECK_INT(access("/here-outer", F_OK), 0);
    CHECK_INT(access("/tests", F_OK), -1);
    char cwd[64];
    CHECK(getcwd(cwd, sizeof cwd) != NULL);
    CHECK_STR(cwd, "/");

    check_case("pivot_root");
    errno = 0;
    CHECK_INT(pivot_root("/inner", "/no-such-dir"), -1);
    CHECK_INT(errno, ENOENT);
    /* The old root must go to a directory under the new one; /inner/old was made for this.
       Afterwards the outer tmpfs is reached as /old, and chdir("/") moves onto the new root. */
    CHECK_INT(pivot_root("/inner", "/inner/old"), 0);
    CHECK_INT(chdir("/"), 0);
    CHECK_INT(access("/here-inner", F_OK), 0);
    CHECK_INT(access("/old/here-outer", F_OK), 0);
    CHECK_INT(umount2("/old", MNT_DETACH), 0);
    CHECK_INT(access("/old/here-outer", F_OK), -1);
    /* This result becomes the child's exit status through in_child. */
    return check_done();
}

static void root_changes(void) {
    check_case("chroot and pivot_root in a child");
    CHECK_INT(in_child(pivot_child), 0);
    CHECK_INT(access("/tests", F_OK), 0); /* this process kept its root */
    /* Inner goes first because it is mounted inside outer; the results are not checked. */
    umount2("/tmp/outer/inner", MNT_DETACH);
    umount2("/tmp/outer", MNT_DETACH);
}

/* Loads the whole file into a static 256 KiB buffer and passes it with empty parameters. read_text
   keeps one byte for its terminator, so at most 262143 bytes are loaded. It returns -1 for a
   missing or empty file; otherwise init_module's result and errno are passed on. */
static int load_module(const char *path) {
    static char image[256 * 1024];
    long n = read_text(path, image, sizeof image);
    if (n <= 0) return -1;
    return init_module(image, (unsigned long)n, "");
}

/* Swap on a file: a minix file system (the one in /fixtures, made empty
   on the host) on a loop device holds it; minix maps file blocks, which
   swapping to a file needs, and tmpfs does not. */
static void swap_file(void) {
    enum { LOOP_SET_FD = 0x4C00, LOOP_CLR_FD = 0x4C01, LOOP_CTL_GET_FREE = 0x4C82 };
    check_case("modules for the swap file");
    CHECK_INT(load_module("/modules/loop.ko"), 0);
    CHECK_INT(load_module("/modules/minix.ko"), 0);
    errno = 0;
    /* A second load of the same module fails with EEXIST, which shows that the first one
       registered it. */
    CHECK_INT(load_module("/modules/minix.ko"), -1);
    CHECK_INT(errno, EEXIST);

    check_case("a loop device over the image");
    int control = open("/dev/loop-control", O_RDWR);
    CHECK(control >= 0);
    int number = ioctl(control, LOOP_CTL_GET_FREE);
    CHECK(number >= 0);
    char device[32];
    snprintf(device, sizeof device, "/dev/loop%d", number);
    int loop = open(device, O_RDWR);
    int image = open("/fixtures/minix.img", O_RDWR);
    CHECK(loop >= 0 && image >= 0);
    /* The loop device keeps its own reference to the image, so the descriptor can be closed right
       away. */
    CHECK_INT(ioctl(loop, LOOP_SET_FD, image), 0);
    close(image);
    mkdir("/tmp/disk", 0755);
    CHECK_INT(mount(device, "/tmp/disk", "minix", MS_NOATIME, NULL), 0);
    struct mntent *e = mounted_at("/tmp/disk");
    CHECK(e != NULL && strcmp(e->mnt_type, "minix") == 0 && strcmp(e->mnt_fsname, device) == 0);

    check_case("swapon and swapoff on a file");
    /* 256 pages; the first holds the header: version 1 at byte 1024,
       then the last page's number, and the signature at its end. */
    static unsigned char page[4096];
    /* page is static and therefore zero at first use, so the header page holds only the version
       and last-page words and the signature. That page is written first, then it is cleared and
       written 255 times: 256 pages, 1 MiB in all. */
    int fd = open("/tmp/disk/swapfile", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    CHECK(fd >= 0);
    /* Pages are numbered 0 to 255, so the last page's number is 255. */
    unsigned header[2] = {1, 255};
    memcpy(page + 1024, header, sizeof header);
    memcpy(page + 4096 - 10, "SWAPSPACE2", 10);
    CHECK_INT(write(fd, page, sizeof page), 4096);
    memset(page, 0, sizeof page);
    for (int i = 1; i < 256; i++) CHECK_INT(write(fd, page, sizeof page), 4096);
    /* Flushes the written pages to the minix image before swapon reads the file. */
    CHECK_INT(fsync(fd), 0);
    close(fd);
    CHECK_INT(write_file("/tmp/disk/not-swap", "plain text\n"), 0);
    errno = 0;
    /* A file without the swap signature is refused with EINVAL. */
    CHECK_INT(swapon("/tmp/disk/not-swap", 0), -1);
    CHECK_INT(errno, EINVAL);

    CHECK_INT(swapon("/tmp/disk/swapfile", 0), 0);
    static char swaps[1024];
    read_text("/proc/swaps", swaps, sizeof swaps);
    const char *entry = strstr(swaps, "/tmp/disk/swapfile");
    CHECK(entry != NULL);
    /* "path file size used priority": at most the 255 pages after the
       header (pages whose blocks the file system did not lay out in one
       aligned run are left out), and what sysinfo counts */
    char kind[16] = "";
    unsigned long kib = 0;
    /* %*s skips the path, kind takes the type column and kib the size column. Example: if all 255
       pages after the header are usable, kib is 1020. */
    if (entry) sscanf(entry, "%*s %15s %lu", kind, &kib);
    CHECK_STR(kind, "file");
    CHECK(kib > 0 && kib <= 255 * 4);
    struct sysinfo info;
    CHECK_INT(sysinfo(&info), 0);
    /* totalswap times mem_unit is in bytes, and dividing by 1024 gives KiB, matching /proc/swaps
       while this file is the only swap area. */
    CHECK_UINT(info.totalswap * info.mem_unit / 1024, kib);
    errno = 0;
    /* Turning on the same file twice gives EBUSY; after swapoff, turning off a file that is not in
       use gives EINVAL. */
    CHECK_INT(swapon("/tmp/disk/swapfile", 0), -1);
    CHECK_INT(errno, EBUSY);
    CHECK_INT(swapoff("/tmp/disk/swapfile"), 0);
    read_text("/proc/swaps", swaps, sizeof swaps);
    CHECK(strstr(swaps, "/tmp/disk/swapfile") == NULL);
    errno = 0;
    CHECK_INT(swapoff("/tmp/disk/swapfile"), -1);
    CHECK_INT(errno, EINVAL);

    check_case("unmount, free the loop device, remove a module");
    /* Order matters: the file system comes off the loop device before the backing file is
       detached, and minix can only be removed once nothing is mounted with it. The second delete
       gives ENOENT because the module is gone. */
    CHECK_INT(umount("/tmp/disk"), 0);
    CHECK_INT(ioctl(loop, LOOP_CLR_FD, 0), 0);
    close(loop);
    close(control);
    CHECK_INT(delete_module("minix", O_NONBLOCK), 0);
    errno = 0;
    CHECK_INT(delete_module("minix", O_NONBLOCK), -1);
    CHECK_INT(errno, ENOENT);
}

static void names(void) {
    check_case("sethostname and setdomainname, seen by uname");
    /* The lengths leave out terminators: 7 for "keel-vm" and 9 for "keel.test". */
    CHECK_INT(sethostname("keel-vm", 7), 0);
    CHECK_INT(setdomainname("keel.test", 9), 0);
    struct utsname u;
    CHECK_INT(uname(&u), 0);
    CHECK_STR(u.nodename, "keel-vm");
    CHECK_STR(u.domainname, "keel.test");
    CHECK_STR(u.machine, "armv7l");
    char name[65];
    CHECK_INT(gethostname(name, sizeof name), 0);
    CHECK_STR(name, "keel-vm");
    CHECK_INT(getdomainname(name, sizeof name), 0);
    CHECK_STR(name, "keel.test");
    /* the length given counts, not a terminator */
    CHECK_INT(sethostname("keel-vm-long", 7), 0);
    CHECK_INT(gethostname(name, sizeof name), 0);
    CHECK_STR(name, "keel-vm");
    /* The string has 65 characters, one more than the kernel's 64-byte limit, so the call fails
       with EINVAL; name[65] has room for 64 bytes and a terminator. */
    static const char long_name[] = "a-name-of-sixty-five-characters-is-one-more-than-the-kernel-takes";
    errno = 0;
    CHECK_INT(sethostname(long_name, 65), -1);
    CHECK_INT(errno, EINVAL);
}

/* Runs through in_child because the drop cannot be undone. Version 3 capabilities use two 32-bit
   words, and CAP_SYS_ADMIN (bit 21) is in data[0]. Clearing it from the permitted set as well
   makes it permanent: capset cannot add a bit that is not permitted, so the attempt to restore it
   gets EPERM even though the uid is still 0. */
static int without_sys_admin(void) {
    check_case("capset drops CAP_SYS_ADMIN, root stays");
    struct __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    struct __user_cap_data_struct data[2];
    CHECK_INT(capget(&header, data), 0);
    CHECK(data[0].effective & (1u << CAP_SYS_ADMIN));
    data[0].effective &= ~(1u << CAP_SYS_ADMIN);
    data[0].permitted &= ~(1u << CAP_SYS_ADMIN);
    CHECK_INT(capset(&header, data), 0);
    CHECK_INT(capget(&header, data), 0);
    CHECK(!(data[0].effective & (1u << CAP_SYS_ADMIN)));
    CHECK_INT(getuid(), 0);
    errno = 0;
    CHECK_INT(sethostname("no", 2), -1);
    CHECK_INT(errno, EPERM);
    errno = 0;
    CHECK_INT(mount("tmpfs", "/tmp", "tmpfs", 0, NULL), -1);
    CHECK_INT(errno, EPERM);
    /* given up for good: not even root can take it back */
    data[0].effective |= 1u << CAP_SYS_ADMIN;
    data[0].permitted |= 1u << CAP_SYS_ADMIN;
    errno = 0;
    CHECK_INT(capset(&header, data), -1);
    CHECK_INT(errno, EPERM);
    return check_done();
}

/* The order is forced: setgroups and setgid need privilege, so they come before setuid. Changing
   all uids from 0 to 1000 clears the permitted and effective capabilities, which is checked in
   both words; afterwards setuid(0), setgroups and sethostname fail with EPERM. */
static int without_root(void) {
    check_case("setgroups, setgid, setuid leave root behind");
    gid_t groups[2] = {5, 6}, got[4] = {0};
    CHECK_INT(setgroups(2, groups), 0);
    CHECK_INT(getgroups(4, got), 2);
    CHECK_UINT(got[0], 5);
    CHECK_UINT(got[1], 6);
    CHECK_INT(setgid(1000), 0);
    CHECK_INT(setuid(1000), 0);
    CHECK_UINT(getuid(), 1000);
    CHECK_UINT(geteuid(), 1000);
    CHECK_UINT(getgid(), 1000);
    CHECK_UINT(getegid(), 1000);
    struct __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    struct __user_cap_data_struct data[2];
    CHECK_INT(capget(&header, data), 0);
    CHECK_UINT(data[0].effective | data[0].permitted | data[1].effective | data[1].permitted, 0);
    errno = 0;
    CHECK_INT(setuid(0), -1);
    CHECK_INT(errno, EPERM);
    errno = 0;
    CHECK_INT(setgroups(0, groups), -1);
    CHECK_INT(errno, EPERM);
    errno = 0;
    CHECK_INT(sethostname("no", 2), -1);
    CHECK_INT(errno, EPERM);
    errno = 0;
    CHECK_INT(open("/dev/kmsg", O_RDONLY), -1); /* dmesg_restrict: root only */
    CHECK_INT(errno, EPERM);
    return check_done();
}

static void identities(void) {
    check_case("dropping privileges in children");
    CHECK_INT(in_child(without_sys_admin), 0);
    CHECK_INT(in_child(without_root), 0);
    CHECK_INT(getuid(), 0); /* the parent is untouched */
}

/* (1 << 8) | 5 is major 1, minor 5 in the encoding st_rdev is compared with. On the nodev /tmp the
   node is created but cannot be opened. The tmpfs on /tmp/nodes is mounted without MS_NODEV, so
   its node opens and reads zero bytes. */
static void device_nodes(void) {
    check_case("mknod");
    /* /tmp is mounted nodev: a node there exists but cannot be opened */
    CHECK_INT(mknod("/tmp/zero", S_IFCHR | 0666, (1 << 8) | 5), 0);
    errno = 0;
    CHECK_INT(open("/tmp/zero", O_RDONLY), -1);
    CHECK_INT(errno, EACCES);
    unlink("/tmp/zero");
    mkdir("/tmp/nodes", 0755);
    CHECK_INT(mount("tmpfs", "/tmp/nodes", "tmpfs", 0, "size=64k"), 0);
    CHECK_INT(mknod("/tmp/nodes/zero", S_IFCHR | 0666, (1 << 8) | 5), 0);
    struct stat st;
    CHECK_INT(stat("/tmp/nodes/zero", &st), 0);
    CHECK(S_ISCHR(st.st_mode));
    CHECK_UINT((unsigned)st.st_rdev, (1 << 8) | 5);
    int fd = open("/tmp/nodes/zero", O_RDONLY);
    /* The bytes start out nonzero, so the comparison shows that read really wrote the zeros. */
    char bytes[4] = {1, 2, 3, 4};
    CHECK_INT(read(fd, bytes, 4), 4);
    CHECK_MEM(bytes, "\0\0\0\0", 4);
    close(fd);
    CHECK_INT(mknod("/tmp/nodes/fifo", S_IFIFO | 0600, 0), 0);
    CHECK_INT(stat("/tmp/nodes/fifo", &st), 0);
    CHECK(S_ISFIFO(st.st_mode));
    errno = 0;
    CHECK_INT(mknod("/tmp/nodes/zero", S_IFCHR | 0666, (1 << 8) | 5), -1);
    CHECK_INT(errno, EEXIST);
    CHECK_INT(umount2("/tmp/nodes", MNT_DETACH), 0);
}

/* The /dev/kmsg record whose text starts with text: "prio,seq,...;text". */
static int kmsg_find(const char *text, int *priority, char *message, size_t size) {
    int fd = open("/dev/kmsg", O_RDONLY | O_NONBLOCK);
    if (fd < 0) return 0;
    static char record[8192];
    int found = 0;
    long n;
    /* With O_NONBLOCK the end of the buffer gives -1 with EAGAIN, which ends the loop; any error
       other than EPIPE ends it too. */
    while ((n = read(fd, record, sizeof record - 1)) > 0 || (n < 0 && errno == EPIPE)) {
        if (n <= 0) continue; /* EPIPE: records overwritten while reading */
        record[n] = 0;
        char *body = strchr(record, ';');
        if (!body || strncmp(body + 1, text, strlen(text)) != 0) continue;
        *priority = atoi(record);
        body[strcspn(body, "\n")] = 0;
        snprintf(message, size, "%s", body + 1);
        found = 1;
    }
    close(fd);
    return found;
}

static void kernel_log(void) {
    check_case("syslog into /dev/kmsg, read back");
    char marker[48], message[1100], want[96];
    /* The pid in the marker keeps this run's records apart from any older ones in the kernel
       buffer. */
    snprintf(marker, sizeof marker, "marker %d", getpid());
    openlog("keel-vm-test", LOG_PID, LOG_USER);
    syslog(LOG_NOTICE, "%s from syslog", marker);
    closelog();
    int priority = -1;
    snprintf(want, sizeof want, "keel-vm-test[%d]: %s", getpid(), marker);
    CHECK(kmsg_find(want, &priority, message, sizeof message));
    /* Example: LOG_NOTICE is 5, so the record carries 8 + 5 = 13. */
    CHECK_INT(priority, 8 + LOG_NOTICE); /* the kernel adds the user facility */
    snprintf(want, sizeof want, "keel-vm-test[%d]: %s from syslog", getpid(), marker);
    CHECK_STR(message, want);

    check_case("a long message is cut to one record the kernel takes");
    static char longer[2000];
    /* 1999 'k' bytes with the marker at the front; the static buffer's last byte stays 0 as the
       terminator. */
    memset(longer, 'k', sizeof longer - 1);
    memcpy(longer, marker, strlen(marker));
    syslog(LOG_INFO, "%s", longer); /* no identity: closelog forgot it */
    closelog();
    CHECK(kmsg_find(marker, &priority, message, sizeof message));
    CHECK_INT(priority, 8 + LOG_INFO);
    /* 992 bytes, the most /dev/kmsg takes at once, less "<6>" and the
       newline */
    CHECK_UINT(strlen(message), 992 - 3 - 1);

    check_case("klogctl");
    int size = kernel_log_control(10, NULL, 0); /* size of the buffer */
    CHECK(size >= 4096);
    static char all[1 << 17];
    /* The length is capped at sizeof all - 1 so that all[n] = 0 stays in range. Example: a buffer
       size of 131072 or more reads at most 131071 bytes. */
    int n = kernel_log_control(3, all, size < (int)sizeof all ? size : (int)sizeof all - 1);
    CHECK(n > 0);
    if (n > 0) {
        all[n] = 0;
        CHECK(strstr(all, "Linux version") != NULL);
        /* The marker sent through syslog shows up in klogctl's copy of the log as well. */
        CHECK(strstr(all, marker) != NULL);
    }
    errno = 0;
    CHECK_INT(kernel_log_control(12345, NULL, 0), -1);
    CHECK_INT(errno, EINVAL);
}

/* Set only by on_interrupt; the type keeps a store made in the handler visible to the loop in
   terminal_session. */
static volatile sig_atomic_t interrupted;
static void on_interrupt(int sig) { interrupted = sig; }

/* The session leader on the slave side; reports on the pipe "report". */
static int terminal_session(const char *slave_name, int ready) {
    check_case("a session with a controlling terminal");
    pid_t me = getpid();
    /* setsid returns the new session id, equal to the caller's pid; it succeeds because a forked
       child does not lead a process group. */
    CHECK_INT(setsid(), me);
    int tty = open(slave_name, O_RDWR | O_NOCTTY);
    CHECK(tty >= 0);
    CHECK_INT(isatty(tty), 1);
    errno = 0;
    CHECK_INT(open("/dev/tty", O_RDWR), -1); /* none yet */
    CHECK_INT(errno, ENXIO);
    CHECK_INT(ioctl(tty, TIOCSCTTY, 0), 0);
    int own = open("/dev/tty", O_RDWR);
    CHECK(own >= 0);
    CHECK_INT(isatty(own), 1);
    pid_t group = -1;
    CHECK_INT(ioctl(tty, TIOCGPGRP, &group), 0);
    CHECK_INT(group, me);
    CHECK_INT(getsid(0), me);

    check_case("job control: a background read stops with SIGTTIN");
    pid_t back = fork();
    if (back == 0) {
        /* Both processes call setpgid, so the child is in its own group whichever one runs first.
           That group is not in the foreground, so reading the terminal stops it with SIGTTIN, and
           WUNTRACED lets waitpid report the stop. */
        setpgid(0, 0);
        char c;
        (void)!read(own, &c, 1);
        _exit(0);
    }
    setpgid(back, back);
    int status = 0;
    CHECK_INT(waitpid(back, &status, WUNTRACED), back);
    CHECK(WIFSTOPPED(status) && WSTOPSIG(status) == SIGTTIN);
    kill(back, SIGKILL);
    waitpid(back, &status, 0);

    check_case("^C from the master interrupts the foreground group");
    signal(SIGINT, on_interrupt);
    sigset_t block, old;
    sigemptyset(&block);
    sigaddset(&block, SIGINT);
    /* SIGINT is blocked before the ready byte goes out, so a ^C that arrives before sigsuspend
       stays pending instead of being lost; sigsuspend then waits with the old mask, which lets it
       in. */
    sigprocmask(SIG_BLOCK, &block, &old);
    (void)!write(ready, "r", 1);
    while (!interrupted) sigsuspend(&old);
    CHECK_INT(interrupted, SIGINT);

    check_case("a line typed on the master is read on the slave");
    char line[32] = {0};
    /* In canonical mode the read returns the whole line once its newline arrives: the 6 bytes of
       "hello\n". */
    CHECK_INT(read(tty, line, sizeof line - 1), 6);
    CHECK_STR(line, "hello\n");
    return check_done();
}

static void terminals(void) {
    check_case("posix_openpt on devpts");
    /* O_NOCTTY keeps the master from becoming this process's controlling terminal. The slave can
       be opened only after unlockpt, and ptsname's static result is copied before the fork. */
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    CHECK(master >= 0);
    CHECK_INT(unlockpt(master), 0);
    char slave[32];
    const char *name = ptsname(master);
    CHECK(name != NULL && strncmp(name, "/dev/pts/", 9) == 0);
    snprintf(slave, sizeof slave, "%s", name ? name : "?");
    struct statfs fs;
    CHECK_INT(statfs("/dev/pts", &fs), 0);
    CHECK_UINT(fs.f_type, 0x1cd1); /* devpts */
    CHECK_INT(isatty(master), 1);

    int ready[2];
    pipe(ready);
    pid_t leader = fork();
    if (leader == 0) {
        /* The same counter reset that in_child does, written out here because terminal_session
           takes arguments. */
        check_passed_count = check_failed_count = 0;
        close(ready[0]);
        _exit(terminal_session(slave, ready[1]));
    }
    close(ready[1]);
    char c;
    /* Blocks until the leader has its handler in place and SIGINT blocked, so the ^C cannot come
       too early. */
    CHECK_INT(read(ready[0], &c, 1), 1);
    /* Byte 3 is ^C. The leader's group is in the foreground of the slave's session, so the
       terminal turns this byte into SIGINT for that group. */
    CHECK_INT(write(master, "\003", 1), 1);
    CHECK_INT(write(master, "hello\n", 6), 6);
    int status = 0;
    CHECK_INT(waitpid(leader, &status, 0), leader);
    CHECK(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    /* the echo: ^C, then the line with its newline turned into CR LF */
    char echo[64] = {0};
    /* echo is zero-filled and the read leaves a byte free, so strstr sees a terminated string. */
    long n = read(master, echo, sizeof echo - 1);
    CHECK(n > 0 && strstr(echo, "hello\r\n") != NULL);
    close(ready[0]);
    close(master);
}

static void shared_memory(void) {
    check_case("shm_open on /dev/shm, shared with a child");
    /* Removes any object left from an earlier run so that the O_EXCL create can succeed; its
       result is not checked. */
    shm_unlink("/keel-vm");
    int fd = shm_open("/keel-vm", O_CREAT | O_EXCL | O_RDWR, 0600);
    CHECK(fd >= 0);
    /* shm_open opens with close-on-exec set, which this check shows. */
    CHECK_INT(fcntl(fd, F_GETFD), FD_CLOEXEC);
    struct statfs fs;
    CHECK_INT(statfs("/dev/shm", &fs), 0);
    CHECK_UINT(fs.f_type, TMPFS_MAGIC);
    CHECK_INT(ftruncate(fd, 8192), 0);
    char *shared = mmap(NULL, 8192, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    CHECK(shared != MAP_FAILED);
    pid_t pid = fork();
    if (pid == 0) {
        int other = shm_open("/keel-vm", O_RDWR, 0);
        char *mine = mmap(NULL, 8192, PROT_READ | PROT_WRITE, MAP_SHARED, other, 0);
        if (mine == MAP_FAILED) _exit(1);
        /* Offset 4096 is in the second page; the parent sees the write through its own MAP_SHARED
           mapping of the same object. */
        strcpy(mine + 4096, "written by the child");
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    /* The raw wait status is 0 only for a normal exit with code 0, so a failed mapping (exit 1)
       fails here. */
    CHECK_INT(status, 0);
    if (shared != MAP_FAILED) CHECK_STR(shared + 4096, "written by the child");
    struct stat st;
    CHECK_INT(stat("/dev/shm/keel-vm", &st), 0);
    CHECK_INT((int)st.st_size, 8192);
    errno = 0;
    CHECK_INT(shm_open("/keel-vm", O_CREAT | O_EXCL | O_RDWR, 0600), -1);
    CHECK_INT(errno, EEXIST);
    CHECK_INT(shm_unlink("/keel-vm"), 0);
    errno = 0;
    CHECK_INT(shm_unlink("/keel-vm"), -1);
    CHECK_INT(errno, ENOENT);
    close(fd);
}

static void live_mount_table(void) {
    check_case("getmntent on the live /proc/mounts");
    static const struct {
        const char *dir, *type, *option;
    } want[] = {
        {"/proc", "proc", "noexec"},  {"/sys", "sysfs", "nosuid"},  {"/dev", "devtmpfs", "mode=755"},
        {"/dev/pts", "devpts", "mode=620"}, {"/dev/shm", "tmpfs", "nosuid"}, {"/tmp", "tmpfs", "nodev"},
    };
    /* Each entry is a mount made by the machine's init. The options are checked as the kernel
       reports them, for example mode=755 for /dev. Entries from /proc/mounts have 0 in both the
       freq and passno fields. */
    for (unsigned i = 0; i < sizeof want / sizeof want[0]; i++) {
        check_case(want[i].dir);
        struct mntent *e = mounted_at(want[i].dir);
        CHECK(e != NULL);
        if (!e) continue;
        CHECK_STR(e->mnt_type, want[i].type);
        CHECK(has_option(e, want[i].option));
        CHECK_INT(e->mnt_freq, 0);
        CHECK_INT(e->mnt_passno, 0);
    }
    check_case("every line of /proc/mounts is one entry");
    static char raw[16384];
    long n = read_text("/proc/mounts", raw, sizeof raw);
    int lines = 0;
    for (long i = 0; i < n; i++) lines += raw[i] == '\n';
    FILE *table = setmntent("/proc/mounts", "r");
    int entries = 0;
    while (getmntent(table)) entries++;
    /* getmntent returns NULL both at the end and on error; feof shows that the loop stopped at the
       end. */
    CHECK(feof(table));
    endmntent(table);
    CHECK(lines >= 7);
    /* A line that getmntent could not read as one entry would make the two counts differ. */
    CHECK_INT(entries, lines);
}

static void reboot_commands(void) {
    check_case("reboot: harmless commands only (the init powers off)");
    /* RB_DISABLE_CAD changes only how ctrl-alt-del is handled; an unrecognised command value is
       refused with EINVAL. */
    CHECK_INT(reboot(RB_DISABLE_CAD), 0);
    errno = 0;
    CHECK_INT(reboot(0x12345678), -1);
    CHECK_INT(errno, EINVAL);
}

int main(void) {
    /* Exits with 77 before making any privileged call when refusal gives a reason. */
    const char *why = refusal();
    if (why) {
        printf("privileged: refused: %s; these calls run only inside the kernel test machine\n", why);
        return 77;
    }
    /* Every privilege drop happens in a child, so the later sections still run as root with full
       capabilities, and each section unmounts what it mounted. */
    mounts();
    root_changes();
    swap_file();
    names();
    identities();
    device_nodes();
    kernel_log();
    terminals();
    shared_memory();
    live_mount_table();
    reboot_commands();
    return check_done();
}
