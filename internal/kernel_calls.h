// The kernel-call stubs as seen from keel's own code: keel::read(...) calls
// the stub keel_sys_read directly. Arguments are the kernel's own, in its
// order; results follow the error rule (-1 and errno on failure).
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <sys/types.h>

#include "internal/kernel_time.h"

// These stub parameters are only pointers, so incomplete global struct types are enough; a caller
// that fills one in includes the full header for that struct.
struct stat;
struct utsname;
struct timeval;
struct timezone;
struct timespec;
struct statfs;
struct pollfd;
struct sigaction;
struct sysinfo;

// Declares the function under keel::kernel but binds it, through an assembler label, to the
// unmangled symbol keel_sys_<name>. For example, KEEL_KERNEL_CALL(ssize_t, read, (int, void *,
// size_t)) makes a call to keel::kernel::read link straight to keel_sys_read, with no C++ mangling
// in between. The macro stays defined for every file that includes this header.
#define KEEL_KERNEL_CALL(ret, name, args) ret name args asm("keel_sys_" #name)

namespace keel::kernel {
// The attribute is written before the macro so it applies to the whole declaration; the compiler
// may then treat code after a call as unreachable.
[[noreturn]] KEEL_KERNEL_CALL(void, exit, (int status));
KEEL_KERNEL_CALL(pid_t, getpid, ());
KEEL_KERNEL_CALL(pid_t, fork, ());
// Time-bearing calls take the kernel_time.h records (rusage32, timeval32, timespec32/64,
// itimerval32) rather than the public structs, so the caller converts to and from the public
// layouts.
KEEL_KERNEL_CALL(pid_t, wait4, (pid_t, int *, int, rusage32 *));
KEEL_KERNEL_CALL(int, execve, (const char *, char *const *, char *const *));
KEEL_KERNEL_CALL(int, kill, (pid_t, int));
// The mode is a fixed parameter, not variadic, so every call passes three arguments, a mode
// included even when no file is created.
KEEL_KERNEL_CALL(int, open, (const char *, int, unsigned));
KEEL_KERNEL_CALL(int, openat, (int, const char *, int, unsigned));
KEEL_KERNEL_CALL(ssize_t, read, (int, void *, size_t));
KEEL_KERNEL_CALL(ssize_t, write, (int, const void *, size_t));
KEEL_KERNEL_CALL(int, close, (int));
// The 64-bit offset travels as two unsigned long words, and the resulting position comes back
// through the int64_t pointer rather than as the return value, which carries only 0 or -1.
KEEL_KERNEL_CALL(int, _llseek, (int, unsigned long, unsigned long, int64_t *, int));
// Variadic like the public calls: the type of the third argument depends on the command.
KEEL_KERNEL_CALL(int, fcntl64, (int, int, ...));
KEEL_KERNEL_CALL(int, ioctl, (int, unsigned long, ...));
KEEL_KERNEL_CALL(int, dup2, (int, int));
KEEL_KERNEL_CALL(int, unlink, (const char *));
KEEL_KERNEL_CALL(int, rmdir, (const char *));
KEEL_KERNEL_CALL(int, mkdir, (const char *, unsigned));
KEEL_KERNEL_CALL(int, getcwd, (char *, size_t));
KEEL_KERNEL_CALL(int, getpriority, (int, int));
KEEL_KERNEL_CALL(int, uname, (struct utsname *));
KEEL_KERNEL_CALL(int, gettimeofday, (timeval32 *, struct timezone *));
KEEL_KERNEL_CALL(int, settimeofday, (const timeval32 *, const struct timezone *));
// Calls with a time argument come in pairs, one taking the 32-bit record and one the _time64
// record. Each is a separate kernel call, and the caller picks which to make.
KEEL_KERNEL_CALL(int, pselect6, (int, void *, void *, void *, timespec32 *, void *));
KEEL_KERNEL_CALL(int, pselect6_time64, (int, void *, void *, void *, timespec64 *, void *));
KEEL_KERNEL_CALL(int, _newselect, (int, void *, void *, void *, timeval32 *));
KEEL_KERNEL_CALL(int, ppoll, (struct pollfd *, unsigned, timespec32 *, const void *, size_t));
KEEL_KERNEL_CALL(int, ppoll_time64, (struct pollfd *, unsigned, timespec64 *, const void *, size_t));
// The second argument is the size of the caller's struct statfs, which tells the kernel which
// record layout to fill.
KEEL_KERNEL_CALL(int, statfs64, (const char *, size_t, struct statfs *));
KEEL_KERNEL_CALL(int, fstatfs64, (int, size_t, struct statfs *));
KEEL_KERNEL_CALL(int, umount2, (const char *, int));
KEEL_KERNEL_CALL(int, setpgid, (pid_t, pid_t));
KEEL_KERNEL_CALL(pid_t, getpgid, (pid_t));
KEEL_KERNEL_CALL(int, setreuid32, (uid_t, uid_t));
KEEL_KERNEL_CALL(int, setregid32, (gid_t, gid_t));
KEEL_KERNEL_CALL(int, reboot, (unsigned, unsigned, unsigned, void *));
KEEL_KERNEL_CALL(int, brk, (void *));
// The last argument of mmap2 counts 4096-byte units, not bytes: a byte offset of 8192 is passed as
// 2.
KEEL_KERNEL_CALL(void *, mmap2, (void *, size_t, int, int, int, unsigned long));
KEEL_KERNEL_CALL(int, munmap, (void *, size_t));
KEEL_KERNEL_CALL(void *, mremap, (void *, size_t, size_t, int, void *));
// The real-time signal calls: their last argument is the size of a signal
// set, 8 bytes (two words, signals 1-64).
KEEL_KERNEL_CALL(int, rt_sigaction, (int, const void *, void *, size_t));
KEEL_KERNEL_CALL(int, rt_sigprocmask, (int, const void *, void *, size_t));
KEEL_KERNEL_CALL(int, rt_sigpending, (void *, size_t));
KEEL_KERNEL_CALL(int, rt_sigsuspend, (const void *, size_t));
KEEL_KERNEL_CALL(int, setitimer, (int, const itimerval32 *, itimerval32 *));
KEEL_KERNEL_CALL(int, getitimer, (int, itimerval32 *));
KEEL_KERNEL_CALL(int, getrusage, (int, rusage32 *));
KEEL_KERNEL_CALL(int, nanosleep, (const timespec32 *, timespec32 *));
KEEL_KERNEL_CALL(int, stat64, (const char *, struct stat *));
KEEL_KERNEL_CALL(int, fstat64, (int, struct stat *));
KEEL_KERNEL_CALL(int, fstatat64, (int, const char *, struct stat *, int));
// statx fills keel's own statx_record; the unsigned argument is the mask of fields wanted, and the
// int before it holds the lookup flags.
KEEL_KERNEL_CALL(int, statx, (int, const char *, int, unsigned, statx_record *));
KEEL_KERNEL_CALL(int, getdents64, (int, void *, unsigned));
KEEL_KERNEL_CALL(int, socket, (int, int, int));
KEEL_KERNEL_CALL(int, bind, (int, const void *, unsigned));
KEEL_KERNEL_CALL(ssize_t, sendto, (int, const void *, size_t, int, const void *, unsigned));
KEEL_KERNEL_CALL(ssize_t, recvfrom, (int, void *, size_t, int, void *, unsigned *));
KEEL_KERNEL_CALL(int, syslog, (int, char *, int));
KEEL_KERNEL_CALL(int, setsid, ());
KEEL_KERNEL_CALL(int, chdir, (const char *));
KEEL_KERNEL_CALL(int, pipe, (int *));
KEEL_KERNEL_CALL(int, lstat64, (const char *, struct stat *));
KEEL_KERNEL_CALL(ssize_t, readlink, (const char *, char *, size_t));
// The three-argument faccessat has no flags word, so a request with AT_EACCESS or
// AT_SYMLINK_NOFOLLOW has to go through faccessat2.
KEEL_KERNEL_CALL(int, faccessat, (int, const char *, int));
KEEL_KERNEL_CALL(int, faccessat2, (int, const char *, int, int));
KEEL_KERNEL_CALL(int, utimensat, (int, const char *, const timespec32 *, int));
KEEL_KERNEL_CALL(int, utimensat_time64, (int, const char *, const timespec64 *, int));
KEEL_KERNEL_CALL(int, clock_gettime, (int, timespec32 *));
KEEL_KERNEL_CALL(int, clock_getres, (int, timespec32 *));
KEEL_KERNEL_CALL(int, clock_settime, (int, const timespec32 *));
KEEL_KERNEL_CALL(int, clock_nanosleep, (int, int, const timespec32 *, timespec32 *));
KEEL_KERNEL_CALL(int, clock_gettime64, (int, timespec64 *));
KEEL_KERNEL_CALL(int, clock_getres_time64, (int, timespec64 *));
KEEL_KERNEL_CALL(int, clock_settime64, (int, const timespec64 *));
KEEL_KERNEL_CALL(int, clock_nanosleep_time64, (int, int, const timespec64 *, timespec64 *));
KEEL_KERNEL_CALL(int, timer_create, (int, void *, int *));
KEEL_KERNEL_CALL(int, timer_settime, (int, int, const itimerspec32 *, itimerspec32 *));
KEEL_KERNEL_CALL(int, timer_gettime, (int, itimerspec32 *));
KEEL_KERNEL_CALL(int, timer_settime64, (int, int, const itimerspec64 *, itimerspec64 *));
KEEL_KERNEL_CALL(int, timer_gettime64, (int, itimerspec64 *));
KEEL_KERNEL_CALL(int, timerfd_settime, (int, int, const itimerspec32 *, itimerspec32 *));
KEEL_KERNEL_CALL(int, timerfd_gettime, (int, itimerspec32 *));
KEEL_KERNEL_CALL(int, timerfd_settime64, (int, int, const itimerspec64 *, itimerspec64 *));
KEEL_KERNEL_CALL(int, timerfd_gettime64, (int, itimerspec64 *));
KEEL_KERNEL_CALL(int, sched_rr_get_interval, (pid_t, timespec32 *));
KEEL_KERNEL_CALL(int, sched_rr_get_interval_time64, (pid_t, timespec64 *));
KEEL_KERNEL_CALL(int, prlimit64, (pid_t, int, const void *, void *));
KEEL_KERNEL_CALL(int, sched_getaffinity, (pid_t, size_t, void *));
KEEL_KERNEL_CALL(int, sysinfo, (struct sysinfo *));
KEEL_KERNEL_CALL(uid_t, getuid32, ());
KEEL_KERNEL_CALL(uid_t, geteuid32, ());
KEEL_KERNEL_CALL(gid_t, getgid32, ());
KEEL_KERNEL_CALL(gid_t, getegid32, ());
// The count returned can be smaller than the size asked for, so a caller that needs every byte
// must check it.
KEEL_KERNEL_CALL(ssize_t, getrandom, (void *, size_t, unsigned));
KEEL_KERNEL_CALL(int, madvise, (void *, size_t, int));
KEEL_KERNEL_CALL(int, fstatat64, (int, const char *, struct stat *, int));
KEEL_KERNEL_CALL(int, fchdir, (int));
KEEL_KERNEL_CALL(int, shmctl, (int, int, void *));
KEEL_KERNEL_CALL(int, semctl, (int, int, int, unsigned long));
KEEL_KERNEL_CALL(int, msgctl, (int, int, void *));
// Offset and length are whole int64_t values here, so the caller does no splitting into words.
KEEL_KERNEL_CALL(int, fallocate, (int, int, int64_t, int64_t));
// The advice comes second, ahead of the two 64-bit values, rather than last as in posix_fadvise; a
// caller must reorder its arguments.
KEEL_KERNEL_CALL(int, arm_fadvise64_64, (int, int, int64_t, int64_t));
// The final size_t is the signal-set size, as for the other real-time signal calls above.
KEEL_KERNEL_CALL(int, rt_sigtimedwait, (const void *, void *, const timespec32 *, size_t));
KEEL_KERNEL_CALL(int, rt_sigtimedwait_time64, (const void *, void *, const timespec64 *, size_t));
KEEL_KERNEL_CALL(int, semtimedop, (int, void *, size_t, const timespec32 *));
KEEL_KERNEL_CALL(int, semtimedop_time64, (int, void *, size_t, const timespec64 *));
KEEL_KERNEL_CALL(int, rt_sigqueueinfo, (pid_t, int, const void *));
}  // namespace keel::kernel

// vfork has its own entry (it must not touch the stack), public as "vfork".
// (A host build has the host's, declared by its unistd.h, where clang
// refuses a second declaration without its exception specification.)
#ifndef KEEL_HOST
namespace keel {
// Inside namespace keel but with C linkage, so keel::vfork and the public "vfork" are one symbol
// and need no KEEL_EXPORT. It lives outside keel::kernel because it is the public entry itself,
// not a keel_sys_ stub.
extern "C" pid_t vfork();
}
#endif
