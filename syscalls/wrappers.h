// The thin wrappers around kernel calls, as seen from keel's own code.
#pragma once

#include <poll.h>
#include <signal.h>
#include <stddef.h>
#include <sys/select.h>
#include <sys/types.h>
#include <time.h>

#include "syscalls/time_calls.h"

// These structs are used only behind pointers below, so declaring them is enough.
struct statfs;
struct utimbuf;
struct rlimit;

namespace keel {
// mode defaults to 0, so calls that create no file can leave it out.
int open(const char *path, int flags, mode_t mode = 0);
int creat(const char *path, mode_t mode);
int open_close_on_exec(const char *path, int flags, mode_t mode);
off_t lseek(int fd, off_t offset, int whence);
char *getcwd(char *buf, size_t size);
int remove(const char *path);
int statfs(const char *path, struct statfs *buf);
int fstatfs(int fd, struct statfs *buf);
int umount(const char *target);
int getpriority(int which, id_t who);
int setpgrp();
pid_t getpgrp();
int seteuid(uid_t uid);
int setegid(gid_t gid);
int reboot(int command);
int gethostname(char *name, size_t len);
int getdomainname(char *name, size_t len);
int faccessat(int dirfd, const char *path, int mode, int flags);
clock_t clock();
int getrlimit(int resource, struct rlimit *limit);
int setrlimit(int resource, const struct rlimit *limit);
// The remaining declarations keep the C library names inside namespace keel, so keel code calls
// them qualified, as keel::sysconf.
long sysconf(int name);
}  // namespace keel
