// The thin wrappers around kernel calls, as seen from keel's own code.
#pragma once

#include <poll.h>
#include <signal.h>
#include <stddef.h>
#include <sys/select.h>
#include <sys/types.h>
#include <time.h>

struct statfs;
struct utimbuf;
struct rlimit;

namespace keel {
int open(const char *path, int flags, mode_t mode = 0);
int creat(const char *path, mode_t mode);
int open_close_on_exec(const char *path, int flags, mode_t mode);
off_t lseek(int fd, off_t offset, int whence);
char *getcwd(char *buf, size_t size);
int remove(const char *path);
int statfs(const char *path, struct statfs *buf);
int fstatfs(int fd, struct statfs *buf);
int utime(const char *path, const struct utimbuf *times);
int umount(const char *target);
int getpriority(int which, id_t who);
int setpgrp();
pid_t getpgrp();
int seteuid(uid_t uid);
int setegid(gid_t gid);
int reboot(int command);
time_t time(time_t *seconds);
int gethostname(char *name, size_t len);
int getdomainname(char *name, size_t len);
int pselect(int nfds, fd_set *readfds, fd_set *writefds, fd_set *errorfds,
            const struct timespec *timeout, const void *sigmask);
int ppoll(struct pollfd *fds, nfds_t nfds, const struct timespec *timeout,
          const void *sigmask);
int faccessat(int dirfd, const char *path, int mode, int flags);
int futimens(int fd, const struct timespec times[2]);
clock_t clock();
int getrlimit(int resource, struct rlimit *limit);
int setrlimit(int resource, const struct rlimit *limit);
long sysconf(int name);
}  // namespace keel
