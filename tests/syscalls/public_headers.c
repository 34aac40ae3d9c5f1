/* Kernel calls used through the standard headers with the prototypes C
   programmers write against, and the kernel records those headers lay
   out, read back from real calls so that a field at a wrong offset shows. */
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <string.h>
#include <sys/capability.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysinfo.h>
#include <sys/uio.h>
#include <sys/utsname.h>
#include <time.h>
#include <unistd.h>
#include <utime.h>

#include "check.h"
#include "memory_total.h"

/* Filled in main before any test function uses them. */
static char path[256], other[256];

static void process_controls(void) {
    check_case("prctl with only the arguments the option needs");
    char name[16] = {0};
    /* PR_GET_NAME writes into a 16-byte buffer; "keel-headers" is 12 characters, so it comes back
       whole. */
    CHECK_INT(prctl(PR_SET_NAME, "keel-headers"), 0);
    CHECK_INT(prctl(PR_GET_NAME, name), 0);
    CHECK_STR(name, "keel-headers");

    check_case("sched_getaffinity and the CPU_ set macros");
    cpu_set_t set;
    CPU_ZERO(&set);
    /* Expects the byte count of the kernel's mask, which is positive and no larger than cpu_set_t. */
    int bytes = sched_getaffinity(0, sizeof set, &set);
    CHECK(bytes > 0 && bytes <= (int)sizeof set);
    int any = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE; cpu++) any |= CPU_ISSET(cpu, &set) != 0;
    CHECK(any);
    CPU_ZERO(&set);
    /* With 32-bit words, CPU 33 is bit 1 of word 1, so bits[1] must equal 2. */
    CPU_SET(33, &set);
    CPU_SET(5000, &set); /* out of range: ignored */
    CHECK_UINT(set.bits[1], 2);
    CHECK(CPU_ISSET(33, &set));
    CHECK(!CPU_ISSET(32, &set) && !CPU_ISSET(5000, &set));
    CPU_CLR(33, &set);
    CHECK(!CPU_ISSET(33, &set));
    CHECK_INT(sched_yield(), 0);

    check_case("capget with version 3 records");
    /* Version 3 uses _LINUX_CAPABILITY_U32S_3 data records, one per 32 capabilities, and the
       kernel must keep the version in the header. */
    struct __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    struct __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3];
    memset(data, 0xa5, sizeof data);
    CHECK_INT(capget(&header, data), 0);
    CHECK_UINT(header.version, _LINUX_CAPABILITY_VERSION_3);
    /* The effective set is always inside the permitted set. */
    CHECK_UINT(data[0].effective & ~data[0].permitted, 0);
    CHECK_UINT(data[1].effective & ~data[1].permitted, 0);

    check_case("getrusage");
    struct rusage usage;
    /* Filled with 0xff, so a field the call leaves alone reads as -1 and fails the range checks. */
    memset(&usage, 0xff, sizeof usage);
    CHECK_INT(getrusage(RUSAGE_SELF, &usage), 0);
    CHECK(usage.ru_utime.tv_usec >= 0 && usage.ru_utime.tv_usec < 1000000);
    CHECK(usage.ru_stime.tv_usec >= 0 && usage.ru_stime.tv_usec < 1000000);
    CHECK(usage.ru_maxrss > 0);
    CHECK(usage.ru_nivcsw >= 0 && usage.ru_nvcsw >= 0);

    check_case("sysinfo");
    struct sysinfo info;
    memset(&info, 0xff, sizeof info);
    CHECK_INT(sysinfo(&info), 0);
    CHECK(info.uptime > 0);
    CHECK(info.totalram > 0);
    /* freeram is compared with totalram only when totalram times mem_unit matches /proc/meminfo. */
    if (memory_total_is_whole(info.totalram, info.mem_unit)) CHECK(info.freeram <= info.totalram);
    CHECK(info.freeswap <= info.totalswap);
    /* 0xffff is what the 0xff fill leaves in procs if it goes unwritten. */
    CHECK(info.procs > 0 && info.procs != 0xffff);
    CHECK(info.mem_unit >= 1 && info.mem_unit <= 4096);

    check_case("uname fields");
    struct utsname u;
    CHECK_INT(uname(&u), 0);
    CHECK_STR(u.sysname, "Linux");
    CHECK(u.release[0] >= '0' && u.release[0] <= '9');
    CHECK_MEM(u.machine, "arm", 3);
}

static void files(void) {
    check_case("struct stat against what was written");
    /* The file gets 5000 zero bytes, fixed access and modification times, and a second hard link,
       so the stat below can check size, times and a link count of 2. */
    int fd = open(path, O_RDWR | O_CREAT | O_TRUNC, 0640);
    CHECK(fd >= 0);
    static char block[5000];
    CHECK_INT(write(fd, block, sizeof block), 5000);
    /* The first member is the access time and the second the modification time. */
    struct utimbuf times = {1000000001, 1234567890};
    CHECK_INT(utime(path, &times), 0);
    CHECK_INT(link(path, other), 0);
    struct stat st, fst;
    memset(&st, 0xff, sizeof st);
    CHECK_INT(stat(path, &st), 0);
    CHECK_INT(st.st_size, 5000);
    CHECK(S_ISREG(st.st_mode));
    CHECK_UINT(st.st_mode & 07777, 0640);
    CHECK_UINT(st.st_nlink, 2);
    CHECK_UINT(st.st_uid, getuid());
    CHECK_UINT(st.st_gid, getgid());
    CHECK_INT(st.st_atime, 1000000001);
    CHECK_INT(st.st_mtime, 1234567890);
    /* utime sets whole seconds, so both nanosecond fields must be zero. */
    CHECK_INT(st.st_atim.tv_nsec, 0);
    CHECK_INT(st.st_mtim.tv_nsec, 0);
    /* The link and utime just above changed ctime, so it falls within the last minute. */
    CHECK(st.st_ctime >= time(0) - 60 && st.st_ctime <= time(0));
    CHECK(st.st_blksize > 0);
    CHECK(st.st_blocks * 512 >= 4096);
    CHECK_UINT(st.st_rdev, 0);
    CHECK(st.st_ino != 0);
    CHECK_INT(fstat(fd, &fst), 0);
    CHECK(fst.st_ino == st.st_ino && fst.st_dev == st.st_dev);
    CHECK_INT(fstatat(AT_FDCWD, other, &fst, 0), 0);
    CHECK(fst.st_ino == st.st_ino);

    /* Eight 0xee bytes follow the struct and must survive the call untouched. */
    check_case("struct statfs: 88 bytes, the kernel writes within them");
    struct {
        struct statfs fs;
        unsigned char after[8];
    } record;
    memset(&record, 0xee, sizeof record);
    CHECK_INT(fstatfs(fd, &record.fs), 0);
    /* 0xeeeeeeee is the fill value, which would mean f_bsize was not written. */
    CHECK(record.fs.f_bsize > 0 && record.fs.f_bsize != 0xeeeeeeee);
    CHECK(record.fs.f_namelen > 0 && record.fs.f_namelen <= 4096);
    CHECK(record.fs.f_bfree <= record.fs.f_blocks);
    CHECK(record.fs.f_bavail <= record.fs.f_bfree);
    CHECK(record.fs.f_ffree <= record.fs.f_files);
    CHECK_UINT(record.after[0], 0xee);
    CHECK_UINT(record.after[7], 0xee);

    check_case("readv and writev");
    CHECK_INT(lseek(fd, 0, SEEK_SET), 0);
    struct iovec out[2] = {{(void *)"head-", 5}, {(void *)"tail", 4}};
    CHECK_INT(writev(fd, out, 2), 9);
    CHECK_INT(lseek(fd, 0, SEEK_SET), 0);
    char a[3], b[6] = {0};
    /* readv fills a before b: the first 3 of the 9 bytes go to a and the next 6 to b. */
    struct iovec in[2] = {{a, 3}, {b, 6}};
    CHECK_INT(readv(fd, in, 2), 9);
    CHECK_MEM(a, "hea", 3);
    CHECK_MEM(b, "d-tail", 6);

    check_case("flock");
    CHECK_INT(flock(fd, LOCK_EX | LOCK_NB), 0);
    CHECK_INT(flock(fd, LOCK_UN), 0);
    sync();

    check_case("inotify");
    int watcher = inotify_init();
    CHECK(watcher >= 0);
    /* The watch is added after the earlier writes, so the event read below comes from the single
       write that follows. */
    int wd = inotify_add_watch(watcher, path, IN_MODIFY);
    CHECK(wd >= 0);
    CHECK_INT(write(fd, "x", 1), 1);
    union {
        struct inotify_event event;
        char bytes[sizeof(struct inotify_event) + 256];
    } events;
    CHECK(read(watcher, &events, sizeof events) >= (ssize_t)sizeof(struct inotify_event));
    CHECK_INT(events.event.wd, wd);
    CHECK_UINT(events.event.mask, IN_MODIFY);
    CHECK_INT(inotify_rm_watch(watcher, wd), 0);
    close(watcher);
    close(fd);
    unlink(other);
    unlink(path);
}

static void pipes_and_sockets(void) {
    check_case("tee and splice through <fcntl.h>");
    int source[2], copy[2], sink[2];
    CHECK_INT(pipe(source), 0);
    CHECK_INT(pipe(copy), 0);
    CHECK_INT(pipe(sink), 0);
    CHECK_INT(write(source[1], "hello", 5), 5);
    /* tee copies the five bytes into copy without consuming them from source. splice then moves
       those same bytes to sink, so both reads see "hello". */
    CHECK_INT(tee(source[0], copy[1], 5, 0), 5);
    CHECK_INT(splice(source[0], NULL, sink[1], NULL, 5, SPLICE_F_MOVE), 5);
    char got[5];
    CHECK_INT(read(copy[0], got, 5), 5);
    CHECK_MEM(got, "hello", 5);
    CHECK_INT(read(sink[0], got, 5), 5);
    CHECK_MEM(got, "hello", 5);
    for (int i = 0; i < 2; i++) {
        close(source[i]);
        close(copy[i]);
        close(sink[i]);
    }

    check_case("mremap grows a mapping");
    char *area = mmap(NULL, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    CHECK(area != MAP_FAILED);
    area[0] = 'k';
    /* MREMAP_MAYMOVE lets the mapping move. The first byte must survive, and a write to the last
       byte of the new size touches the third page. */
    char *bigger = mremap(area, 4096, 3 * 4096, MREMAP_MAYMOVE);
    CHECK(bigger != MAP_FAILED);
    CHECK_INT(bigger[0], 'k');
    bigger[3 * 4096 - 1] = 1;
    CHECK_INT(munmap(bigger, 3 * 4096), 0);

    check_case("sendmsg and recvmsg with msghdr and iovec");
    int pair[2];
    CHECK_INT(socketpair(AF_UNIX, SOCK_DGRAM, 0, pair), 0);
    struct iovec parts[2] = {{(void *)"one,", 4}, {(void *)"two", 3}};
    struct msghdr message;
    memset(&message, 0, sizeof message);
    message.msg_iov = parts;
    message.msg_iovlen = 2;
    CHECK_INT(sendmsg(pair[0], &message, 0), 7);
    /* The 7-byte datagram is scattered: 2 bytes to first and 5 to rest. rest starts zeroed, so
       CHECK_STR finds a terminator after "e,two". */
    char first[2], rest[8] = {0};
    struct iovec into[2] = {{first, 2}, {rest, 8}};
    struct msghdr received;
    memset(&received, 0, sizeof received);
    received.msg_iov = into;
    received.msg_iovlen = 2;
    /* Preset to -1 so the check shows that recvmsg wrote the flags, with none set, not even
       truncation. */
    received.msg_flags = -1;
    CHECK_INT(recvmsg(pair[1], &received, 0), 7);
    CHECK_MEM(first, "on", 2);
    CHECK_STR(rest, "e,two");
    CHECK_INT(received.msg_flags, 0);

    check_case("a descriptor passed with SCM_RIGHTS and the CMSG_ macros");
    int passed[2];
    CHECK_INT(pipe(passed), 0);
    union {
        struct cmsghdr align;
        unsigned char bytes[CMSG_SPACE(sizeof(int))];
    } control;
    memset(&control, 0, sizeof control);
    struct iovec one = {(void *)"!", 1};
    memset(&message, 0, sizeof message);
    message.msg_iov = &one;
    message.msg_iovlen = 1;
    message.msg_control = control.bytes;
    message.msg_controllen = sizeof control.bytes;
    struct cmsghdr *c = CMSG_FIRSTHDR(&message);
    CHECK_PTR(c, control.bytes);
    c->cmsg_level = SOL_SOCKET;
    c->cmsg_type = SCM_RIGHTS;
    c->cmsg_len = CMSG_LEN(sizeof(int));
    /* With the 12-byte header this layout gives, 4 bytes of data make 16. Five bytes round up to
       8, giving 12+8 = 20. */
    CHECK_UINT(c->cmsg_len, 16);
    CHECK_UINT(CMSG_SPACE(sizeof(int)), 16);
    CHECK_UINT(CMSG_SPACE(5), 20);
    memcpy(CMSG_DATA(c), &passed[1], sizeof(int));
    /* The buffer holds exactly one header, so there is no next one. */
    CHECK_PTR(CMSG_NXTHDR(&message, c), NULL);
    CHECK_INT(sendmsg(pair[0], &message, 0), 1);
    /* Closing the sender's copy is fine because the descriptor in the message refers to the same
       pipe write end. */
    close(passed[1]);
    char mark;
    union {
        struct cmsghdr align;
        unsigned char bytes[64];
    } incoming;
    struct iovec back = {&mark, 1};
    memset(&received, 0, sizeof received);
    received.msg_iov = &back;
    received.msg_iovlen = 1;
    received.msg_control = incoming.bytes;
    received.msg_controllen = sizeof incoming.bytes;
    CHECK_INT(recvmsg(pair[1], &received, 0), 1);
    c = CMSG_FIRSTHDR(&received);
    CHECK(c != NULL);
    int arrived = -1;
    if (c != NULL) {
        CHECK_INT(c->cmsg_level, SOL_SOCKET);
        CHECK_INT(c->cmsg_type, SCM_RIGHTS);
        memcpy(&arrived, CMSG_DATA(c), sizeof arrived);
        CHECK_PTR(CMSG_NXTHDR(&received, c), NULL);
    }
    /* arrived is a new descriptor in this process for that write end, so bytes written to it come
       out of passed[0]. */
    CHECK(arrived >= 0 && write(arrived, "via", 3) == 3);
    char via[3];
    CHECK_INT(read(passed[0], via, 3), 3);
    CHECK_MEM(via, "via", 3);
    close(arrived);
    close(passed[0]);

    check_case("CMSG_NXTHDR walks two headers and stops at the end");
    union {
        struct cmsghdr align;
        unsigned char bytes[2 * CMSG_SPACE(sizeof(int))];
    } two;
    memset(&two, 0, sizeof two);
    memset(&message, 0, sizeof message);
    message.msg_control = two.bytes;
    message.msg_controllen = sizeof two.bytes;
    c = CMSG_FIRSTHDR(&message);
    c->cmsg_len = CMSG_LEN(sizeof(int));
    /* The second header starts CMSG_SPACE(sizeof(int)), 16 bytes, after the first. */
    struct cmsghdr *second = CMSG_NXTHDR(&message, c);
    CHECK_PTR(second, two.bytes + CMSG_SPACE(sizeof(int)));
    if (second != NULL) {
        second->cmsg_len = CMSG_LEN(sizeof(int));
        CHECK_PTR(CMSG_NXTHDR(&message, second), NULL);
        /* Starting from the first header, the walk must refuse a second header whose length runs
           past the 32-byte buffer. */
        second->cmsg_len = CMSG_LEN(sizeof(int)) + 1; /* claims more than is there */
        CHECK_PTR(CMSG_NXTHDR(&message, c), NULL);
    }
    /* Fewer bytes than one header leaves no first header. */
    message.msg_controllen = sizeof(struct cmsghdr) - 1;
    CHECK_PTR(CMSG_FIRSTHDR(&message), NULL);

    check_case("getsockname fills a sockaddr");
    struct sockaddr_storage name;
    socklen_t length = sizeof name;
    memset(&name, 0xff, sizeof name);
    /* Neither end of the pair is bound, so the name is only the family and the length is
       sizeof(sa_family_t). */
    CHECK_INT(getsockname(pair[0], (struct sockaddr *)&name, &length), 0);
    CHECK_UINT(name.ss_family, AF_UNIX);
    CHECK_UINT(length, sizeof(sa_family_t));
    close(pair[0]);
    close(pair[1]);
}

int main(void) {
    /* Both paths point into the test's scratch directory. files() creates the first and hard-links
       the second to it. */
    check_temp_path(path, sizeof path, "headers-file");
    check_temp_path(other, sizeof other, "headers-link");
    process_controls();
    files();
    pipes_and_sockets();
    return check_done();
}
