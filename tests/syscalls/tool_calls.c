/* The small kernel calls system tools use, and the library pieces around
   them: statvfs against statfs, descriptors with flags (pipe2, dup3),
   lengths (truncate, fallocate, posix_fallocate), the posix_ calls that
   return error numbers, fdopendir, the working directory's name, mktemp,
   getauxval, getdtablesize, heap block sizes, and the failure paths of
   the namespace calls (which must never succeed on the build machine). */
#define _GNU_SOURCE
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <malloc.h>
#include <sched.h>
#include <stdlib.h>
#include <string.h>
#include <sys/auxv.h>
#include <sys/personality.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "../check.h"

/* Compares statvfs with statfs on the same path field by field, with f_frsize expected to fall
   back to f_bsize when statfs reports 0. Free counts must run available ≤ free ≤ total. fstatvfs
   on an open descriptor must then agree with statvfs by path. */
static void statvfs_matches(const char *path) {
    struct statvfs v;
    struct statfs f;
    check_case(path);
    CHECK_INT(statvfs(path, &v), 0);
    CHECK_INT(statfs(path, &f), 0);
    CHECK_UINT(v.f_bsize, f.f_bsize);
    CHECK_UINT(v.f_frsize, f.f_frsize ? f.f_frsize : f.f_bsize);
    CHECK_UINT(v.f_blocks, f.f_blocks);
    CHECK_UINT(v.f_files, f.f_files);
    CHECK_UINT(v.f_namemax, f.f_namelen);
    CHECK_UINT(v.f_flag & 0x20, 0);
    CHECK(v.f_bavail <= v.f_bfree && v.f_bfree <= v.f_blocks);
    int fd = open(path, O_RDONLY);
    struct statvfs by_fd;
    CHECK_INT(fstatvfs(fd, &by_fd), 0);
    CHECK_UINT(by_fd.f_blocks, v.f_blocks);
    CHECK_UINT(by_fd.f_fsid, v.f_fsid);
    close(fd);
}

int main(void) {
    char dir[256], file[256], link[300];
    /* The readdir check below expects file to be found inside dir, and the mktemp check expects
       the template to match file's length up to its six placeholder characters. */
    check_temp_path(dir, sizeof dir, "");
    check_temp_path(file, sizeof file, "tool_calls_file");

    statvfs_matches("/");
    statvfs_matches(dir);
    check_case("statvfs of a missing path");
    struct statvfs v;
    errno = 0;
    CHECK_INT(statvfs("/no/such/path", &v), -1);
    CHECK_INT(errno, ENOENT);
    check_case("read-only flag");
    /* Each flag check runs only when statvfs on that path succeeds. */
    if (statvfs("/proc", &v) == 0) CHECK_UINT(v.f_flag & ST_RDONLY, 0);
    if (statvfs("/proc/sys", &v) == 0) CHECK((v.f_flag & ~0x7fffUL) == 0);

    check_case("pipe2");
    int fds[2];
    /* Both ends get both flags. The empty non-blocking read end then fails with EAGAIN instead of
       waiting. */
    CHECK_INT(pipe2(fds, O_CLOEXEC | O_NONBLOCK), 0);
    CHECK_INT(fcntl(fds[0], F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
    CHECK_INT(fcntl(fds[1], F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
    CHECK(fcntl(fds[0], F_GETFL) & O_NONBLOCK);
    char byte;
    errno = 0;
    CHECK_INT(read(fds[0], &byte, 1), -1);
    CHECK_INT(errno, EAGAIN);
    errno = 0;
    /* pipe2 refuses this flag with EINVAL. The dup3 calls below still use the first pair in fds. */
    CHECK_INT(pipe2(fds, 0x1), -1);
    CHECK_INT(errno, EINVAL);

    check_case("dup3");
    /* dup3 places the copy at exactly the given number and sets close-on-exec only when asked.
       Duplicating a descriptor onto itself is EINVAL. */
    int copy = dup3(fds[1], 60, O_CLOEXEC);
    CHECK_INT(copy, 60);
    CHECK_INT(fcntl(60, F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
    CHECK_INT(dup3(fds[1], 61, 0), 61);
    CHECK_INT(fcntl(61, F_GETFD) & FD_CLOEXEC, 0);
    errno = 0;
    CHECK_INT(dup3(60, 60, 0), -1);
    CHECK_INT(errno, EINVAL);
    close(60);
    close(61);
    close(fds[0]);
    close(fds[1]);

    check_case("truncate beyond 4 GiB");
    int fd = open(file, O_RDWR | O_CREAT | O_TRUNC, 0600);
    CHECK(fd >= 0);
    struct stat st;
    /* 0x100000010 is 4 GiB plus 16, so the length needs the high word. Resizing by path is seen
       both through stat and through fstat on the open descriptor. */
    CHECK_INT(truncate(file, 0x100000010LL), 0);
    CHECK_INT(stat(file, &st), 0);
    CHECK_INT(st.st_size, 0x100000010LL);
    CHECK_INT(truncate(file, 5), 0);
    CHECK_INT(fstat(fd, &st), 0);
    CHECK_INT(st.st_size, 5);

    check_case("fallocate and posix_fallocate");
    /* 4096 bytes at 4 GiB grow the size to 0x100001000. With FALLOC_FL_KEEP_SIZE, allocating at 8
       GiB leaves the size alone. A file system that lacks the call must report EOPNOTSUPP. */
    int r = fallocate(fd, 0, 0x100000000LL, 4096);
    if (r == 0) {
        CHECK_INT(fstat(fd, &st), 0);
        CHECK_INT(st.st_size, 0x100001000LL);
        CHECK_INT(fallocate(fd, FALLOC_FL_KEEP_SIZE, 0x200000000LL, 4096), 0);
        CHECK_INT(fstat(fd, &st), 0);
        CHECK_INT(st.st_size, 0x100001000LL);
    } else {
        CHECK_INT(errno, EOPNOTSUPP);
    }
    CHECK_INT(ftruncate(fd, 0), 0);
    /* posix_fallocate and posix_fadvise return the error number instead of setting errno. errno is
       set to the marker 1234 and must come out unchanged through these calls and the failing ones
       below. */
    errno = 1234;
    r = posix_fallocate(fd, 100, 8000);
    CHECK_INT(errno, 1234);
    if (r == 0) {
        CHECK_INT(fstat(fd, &st), 0);
        /* After truncation to 0, offset 100 plus length 8000 gives a size of 8100. */
        CHECK_INT(st.st_size, 8100);
    } else {
        CHECK_INT(r, EOPNOTSUPP);
    }
    CHECK_INT(posix_fallocate(fd, 0, 0), EINVAL);
    CHECK_INT(posix_fallocate(-1, 0, 10), EBADF);
    CHECK_INT(errno, 1234);

    check_case("posix_fadvise and readahead");
    CHECK_INT(posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL), 0);
    CHECK_INT(posix_fadvise(fd, 0x100000000LL, 4096, POSIX_FADV_DONTNEED), 0);
    CHECK_INT(posix_fadvise(fd, 0, 0, 99), EINVAL);
    CHECK_INT(posix_fadvise(-1, 0, 0, POSIX_FADV_NORMAL), EBADF);
    CHECK_INT(errno, 1234);
    r = readahead(fd, 0, 4096);
    /* readahead may succeed or fail with EINVAL; only a bad descriptor must fail with EBADF. */
    CHECK(r == 0 || errno == EINVAL);
    errno = 0;
    CHECK_INT(readahead(-1, 0, 4096), -1);
    CHECK_INT(errno, EBADF);

    check_case("syncfs");
    CHECK_INT(syncfs(fd), 0);
    errno = 0;
    CHECK_INT(syncfs(-1), -1);
    CHECK_INT(errno, EBADF);
    close(fd);

    check_case("fdopendir and dirfd");
    int dfd = open(dir, O_RDONLY | O_DIRECTORY);
    /* fdopendir takes dfd over: dirfd returns the same number, and closedir closes it, so a later
       fcntl on dfd fails with EBADF. */
    DIR *d = fdopendir(dfd);
    CHECK(d != 0);
    CHECK_INT(dirfd(d), dfd);
    int seen = 0;
    for (struct dirent *e; (e = readdir(d)) != 0;)
        if (strcmp(e->d_name, "tool_calls_file") == 0) seen++;
    CHECK_INT(seen, 1);
    CHECK_INT(closedir(d), 0);
    errno = 0;
    CHECK_INT(fcntl(dfd, F_GETFD), -1);
    CHECK_INT(errno, EBADF);
    fd = open(file, O_RDONLY);
    errno = 0;
    /* A descriptor for a regular file is refused with ENOTDIR. */
    CHECK_PTR(fdopendir(fd), 0);
    CHECK_INT(errno, ENOTDIR);
    close(fd);
    errno = 0;
    CHECK_PTR(fdopendir(-1), 0);
    CHECK_INT(errno, EBADF);

    check_case("get_current_dir_name");
    check_temp_path(link, sizeof link, "tool_calls_link");
    unlink(link);
    CHECK_INT(symlink(dir, link), 0);
    /* The directory is entered through a symlink, so getcwd gives the resolved path while PWD can
       name the link. */
    CHECK_INT(chdir(link), 0);
    char real[256];
    CHECK(getcwd(real, sizeof real) != 0);
    setenv("PWD", link, 1);
    /* PWD is returned only when it is absolute and names the current directory. "/" names another
       directory and "relative" is not absolute, so both give getcwd's answer, as does an unset
       PWD. Each result is heap memory freed after the check. */
    char *name = get_current_dir_name();
    CHECK_STR(name, link);
    free(name);
    setenv("PWD", "/", 1);
    name = get_current_dir_name();
    CHECK_STR(name, real);
    free(name);
    setenv("PWD", "relative", 1);
    name = get_current_dir_name();
    CHECK_STR(name, real);
    free(name);
    unsetenv("PWD");
    name = get_current_dir_name();
    CHECK_STR(name, real);
    free(name);
    unlink(link);

    check_case("mktemp");
    char template[300];
    check_temp_path(template, sizeof template, "tool_calls_fileXXXXXX");
    char *made = mktemp(template);
    /* mktemp rewrites the Xs in place and returns the same buffer. The name must not exist yet,
       since mktemp creates nothing. */
    CHECK_PTR(made, template);
    CHECK(strstr(template, "XXXXXX") == 0);
    CHECK_INT(strlen(template), strlen(file) + 6);
    errno = 0;
    CHECK_INT(lstat(template, &st), -1);
    CHECK_INT(errno, ENOENT);
    char bad[] = "noplaceholder";
    /* A template without the XXXXXX suffix is emptied and errno becomes EINVAL. */
    CHECK_STR(mktemp(bad), "");
    CHECK_INT(errno, EINVAL);
    unlink(file);

    check_case("getauxval");
    CHECK_UINT(getauxval(AT_PAGESZ), (unsigned long)getpagesize());
    CHECK_UINT(getauxval(AT_UID), getuid());
    CHECK(getauxval(AT_RANDOM) != 0);
    /* The entry address is accepted as main's address with bit 0 either set or cleared. */
    CHECK(getauxval(AT_ENTRY) == (unsigned long)&main || getauxval(AT_ENTRY) == ((unsigned long)&main & ~1UL));
    errno = 0;
    /* An unknown type returns 0 with ENOENT, which tells it apart from a real value of 0. */
    CHECK_UINT(getauxval(12345), 0);
    CHECK_INT(errno, ENOENT);

    check_case("getdtablesize");
    struct rlimit limit;
    CHECK_INT(getrlimit(RLIMIT_NOFILE, &limit), 0);
    CHECK_INT(getdtablesize(), (long long)limit.rlim_cur);

    check_case("malloc_usable_size");
    CHECK_UINT(malloc_usable_size(0), 0);
    /* n runs 1, 4, 13, 40, … up to 88573. The whole usable size is written, and realloc to that
       size must keep the block where it is. */
    for (size_t n = 1; n < 200000; n = n * 3 + 1) {
        char *p = malloc(n);
        size_t usable = malloc_usable_size(p);
        CHECK(usable >= n);
        memset(p, 1, usable);
        unsigned long before = (unsigned long)p;
        p = realloc(p, usable);
        CHECK_PTR(p, before);
        free(p);
    }
    CHECK_INT(mallopt(M_MMAP_THRESHOLD, 4096), 0);

    check_case("personality reads");
    /* 0xffffffff only queries the persona without changing it, so two calls agree. */
    int persona = personality(0xffffffff);
    CHECK(persona >= 0);
    CHECK_INT(personality(0xffffffff), persona);

    check_case("namespace calls fail safely");
    errno = 0;
    CHECK_INT(unshare(0x1), -1); /* not a namespace or sharing flag */
    CHECK_INT(errno, EINVAL);
    errno = 0;
    /* Each call is refused before any namespace change: descriptor -1 gives EBADF, and /dev/null
       is not a namespace file, so it gives EINVAL. */
    CHECK_INT(setns(-1, 0), -1);
    CHECK_INT(errno, EBADF);
    fd = open("/dev/null", O_RDONLY);
    errno = 0;
    CHECK_INT(setns(fd, CLONE_NEWNET), -1);
    CHECK_INT(errno, EINVAL);
    close(fd);
    return check_done();
}
