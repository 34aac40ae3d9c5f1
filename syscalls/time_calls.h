// The 64-bit-time calls (syscalls/time_calls.cpp) as seen from keel's own
// code, and the conversion the old entries share.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <time.h>

#include "internal/kernel_time.h"

// Declared only, so utime below can take a pointer to it without this header including utime.h.
struct utimbuf;

namespace keel {
int clock_gettime(clockid_t clock, struct timespec *now);
int clock_getres(clockid_t clock, struct timespec *resolution);
int clock_settime(clockid_t clock, const struct timespec *time);
int clock_nanosleep(clockid_t clock, int flags, const struct timespec *request,
                    struct timespec *remaining);
int nanosleep(const struct timespec *request, struct timespec *remaining);
time_t time(time_t *seconds);
int gettimeofday(struct timeval *tv, struct timezone *tz);
int stat(const char *path, struct stat *st);
int lstat(const char *path, struct stat *st);
int fstat(int fd, struct stat *st);
int fstatat(int dirfd, const char *path, struct stat *st, int flags);
// The [2] shows that two timestamps are expected, but as a parameter it is only a pointer, so the
// compiler checks no length.
int utimensat(int dirfd, const char *path, const struct timespec times[2], int flags);
int futimens(int fd, const struct timespec times[2]);
int utime(const char *path, const struct utimbuf *times);
// The signal mask is an untyped pointer here and in ppoll, while sigtimedwait takes a sigset_t.
int pselect(int nfds, fd_set *readfds, fd_set *writefds, fd_set *errorfds,
            const struct timespec *timeout, const void *sigmask);
int ppoll(struct pollfd *fds, nfds_t nfds, const struct timespec *timeout,
          const void *sigmask);
int sigtimedwait(const sigset_t *set, siginfo_t *info, const struct timespec *timeout);
pid_t wait4(pid_t pid, int *status, int options, struct rusage *usage);
// Reads the kernel's rusage32 record and fills the caller's struct rusage; from is only read, and
// to receives the whole result.
void widen_rusage(const kernel::rusage32 &from, struct rusage *to);
}  // namespace keel
