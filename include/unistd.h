/* POSIX process, file and descriptor calls. */
#ifndef KEEL_UNISTD_H
#define KEEL_UNISTD_H

#include <keel/defs.h>
#include <sys/types.h>

#define STDIN_FILENO 0
#define STDOUT_FILENO 1
#define STDERR_FILENO 2

#define SEEK_SET 0
#define SEEK_CUR 1
#define SEEK_END 2

#define F_OK 0
#define X_OK 1
#define W_OK 2
#define R_OK 4

/* Names for sysconf. */
#define _SC_ARG_MAX 0
#define _SC_CHILD_MAX 1
#define _SC_CLK_TCK 2
#define _SC_NGROUPS_MAX 3
#define _SC_OPEN_MAX 4
#define _SC_STREAM_MAX 5
#define _SC_TZNAME_MAX 6
#define _SC_JOB_CONTROL 7
#define _SC_SAVED_IDS 8
#define _SC_VERSION 29
#define _SC_PAGESIZE 30
#define _SC_PAGE_SIZE _SC_PAGESIZE
#define _SC_RTSIG_MAX 31
#define _SC_LINE_MAX 43
#define _SC_RE_DUP_MAX 44
#define _SC_IOV_MAX 60
#define _SC_GETGR_R_SIZE_MAX 69
#define _SC_GETPW_R_SIZE_MAX 70
#define _SC_LOGIN_NAME_MAX 71
#define _SC_TTY_NAME_MAX 72
#define _SC_NPROCESSORS_CONF 83
#define _SC_NPROCESSORS_ONLN 84
#define _SC_PHYS_PAGES 85
#define _SC_AVPHYS_PAGES 86
#define _SC_MONOTONIC_CLOCK 149
#define _SC_SYMLOOP_MAX 173
#define _SC_HOST_NAME_MAX 180

#define _POSIX_VERSION 200809L
#define _POSIX_JOB_CONTROL 1
#define _POSIX_SAVED_IDS 1
#define _POSIX_VDISABLE '\0'

KEEL_BEGIN_DECLS

extern char **environ;

KEEL_NORETURN void _exit(int status);
pid_t fork(void);
pid_t vfork(void);
int execve(const char *path, char *const argv[], char *const envp[]);
pid_t getpid(void);
pid_t getppid(void);
pid_t getpgid(pid_t pid);
int setpgid(pid_t pid, pid_t pgid);
pid_t getpgrp(void);
int setpgrp(void);
pid_t setsid(void);
pid_t getsid(pid_t pid);
int nice(int increment);
int pause(void);

uid_t getuid(void);
uid_t geteuid(void);
gid_t getgid(void);
gid_t getegid(void);
int getgroups(int size, gid_t list[]);
int setgroups(size_t size, const gid_t *list);
int setuid(uid_t uid);
int setgid(gid_t gid);
int setreuid(uid_t ruid, uid_t euid);
int setregid(gid_t rgid, gid_t egid);
int seteuid(uid_t uid);
int setegid(gid_t gid);
int setresuid(uid_t ruid, uid_t euid, uid_t suid);
int setfsuid(uid_t uid);
int setfsgid(gid_t gid);

ssize_t read(int fd, void *buf, size_t count);
ssize_t write(int fd, const void *buf, size_t count);
ssize_t pread(int fd, void *buf, size_t count, off_t offset);
ssize_t pwrite(int fd, const void *buf, size_t count, off_t offset);
int close(int fd);
off_t lseek(int fd, off_t offset, int whence);
int dup(int fd);
int dup2(int fd, int fd2);
int pipe(int fds[2]);
/* pipe with O_CLOEXEC, O_NONBLOCK or O_DIRECT on both ends. */
int pipe2(int fds[2], int flags);
/* dup2 with O_CLOEXEC on the copy; fd equal to fd2 is EINVAL. */
int dup3(int fd, int fd2, int flags);
int truncate(const char *path, off_t length);
/* Writes out the file system that holds fd. */
int syncfs(int fd);
/* The soft limit on open descriptors. */
int getdtablesize(void);
/* The working directory in a heap block: $PWD when it names the same
   directory (so a path through symbolic links is kept), else getcwd's. */
char *get_current_dir_name(void);
int fsync(int fd);
int fdatasync(int fd);
int ftruncate(int fd, off_t length);
#if defined(_LARGEFILE64_SOURCE) || defined(_GNU_SOURCE)
/* off_t is already 64 bits: these are the same functions. */
off64_t lseek64(int fd, off64_t offset, int whence);
ssize_t pread64(int fd, void *buf, size_t count, off64_t offset);
ssize_t pwrite64(int fd, const void *buf, size_t count, off64_t offset);
int ftruncate64(int fd, off64_t length);
int truncate64(const char *path, off64_t length);
#endif

int access(const char *path, int mode);
/* access relative to a directory; flags AT_EACCESS checks with the
   effective ids, AT_SYMLINK_NOFOLLOW checks a symbolic link itself. */
int faccessat(int dirfd, const char *path, int mode, int flags);
int chdir(const char *path);
int fchdir(int fd);
int chroot(const char *path);
char *getcwd(char *buf, size_t size);
int chown(const char *path, uid_t owner, gid_t group);
int fchown(int fd, uid_t owner, gid_t group);
int lchown(const char *path, uid_t owner, gid_t group);
int fchownat(int dirfd, const char *path, uid_t owner, gid_t group, int flags);
int link(const char *from, const char *to);
int linkat(int fromdir, const char *from, int todir, const char *to, int flags);
int unlink(const char *path);
int unlinkat(int dirfd, const char *path, int flags);
int rmdir(const char *path);
int symlink(const char *target, const char *path);
int symlinkat(const char *target, int dirfd, const char *path);
ssize_t readlink(const char *path, char *buf, size_t size);
ssize_t readlinkat(int dirfd, const char *path, char *buf, size_t size);
void sync(void);

int gethostname(char *name, size_t len);
int sethostname(const char *name, size_t len);
int getdomainname(char *name, size_t len);
int setdomainname(const char *name, size_t len);

/* 1 for a terminal, else 0; errno is left unchanged. */
int isatty(int fd);
/* The path of the terminal open at fd (checked against the device it
   names); ttyname_r returns 0 or the error number (ENOTTY, ERANGE). */
char *ttyname(int fd);
int ttyname_r(int fd, char *buf, size_t size);
/* The login name: LOGNAME from the environment (no utmp is read);
   getlogin_r returns 0, ENXIO when it is unset, or ERANGE. */
char *getlogin(void);
int getlogin_r(char *buf, size_t size);

int brk(void *addr);
void *sbrk(intptr_t increment);

/* Option parsing: the next option character, '?' or ':' for a problem,
   -1 at the first word that is not an option. */
extern char *optarg;
extern int optind;
extern int optopt;
/* Kept for programs that set it; nothing is printed either way. */
extern int opterr;
int getopt(int argc, char *const argv[], const char *optstring);

/* Program execution: none returns on success. The p forms search PATH
   ("/bin:/usr/bin" when it is unset) for a file name without '/'. */
int execv(const char *path, char *const argv[]);
int execl(const char *path, const char *argument, ...);
int execle(const char *path, const char *argument, ...);
int execvp(const char *file, char *const argv[]);
int execlp(const char *file, const char *argument, ...);
int execvpe(const char *file, char *const argv[], char *const envp[]);
unsigned alarm(unsigned seconds);
unsigned sleep(unsigned seconds);
int usleep(useconds_t microseconds);
int daemon(int nochdir, int noclose);

/* A configuration value of the running system, -1 with EINVAL for an
   unknown name, -1 with errno unchanged for "no limit". */
long sysconf(int name);
int getpagesize(void);
/* Reads a line from the terminal with echo off, after writing prompt to
   it. The result is a static buffer of at most 128 characters,
   overwritten by the next call. */
char *getpass(const char *prompt);
/* The terminal's foreground process group. */
pid_t tcgetpgrp(int fd);
int tcsetpgrp(int fd, pid_t group);
long syscall(long number, ...);
/* Exactly n bytes from the kernel's random source, n at most 256 (EIO
   otherwise); 0 or -1. Also in sys/random.h. */
int getentropy(void *buffer, size_t n);

KEEL_END_DECLS

#endif

/* Declarations of the standard functions of this header that keel does
   not offer, generated from abi/not-offered.list. */
#define KEEL_UNISTD_H_COMPLETE
#include <keel/not_offered.h>
