/* Kernel call numbers of Linux on 32-bit ARM (EABI), as of Linux 6.1, and
   syscall(), which makes any call by its number. __NR_name and SYS_name
   are the same number; the __NR_ lines are spelled as in the kernel's
   <asm/unistd.h>, so the two headers may be included together. */
#ifndef KEEL_SYS_SYSCALL_H
#define KEEL_SYS_SYSCALL_H

#include <keel/defs.h>

#ifndef __NR_SYSCALL_BASE
/* Set only when nothing defined it before, so a base chosen earlier wins. Every __NR_ and
   __ARM_NR_ value below is this base plus a fixed offset. With the default 0, __NR_write is just 4
   and __NR_openat is 322. */
#define __NR_SYSCALL_BASE 0
#endif

/* Offsets rise with gaps: 7, 13, 17, 18 and others have no macro here, so a call by such a number
   needs a literal passed to syscall(). Number 0 is one the kernel arranges itself to resume an
   interrupted sleeping call. */
#define __NR_restart_syscall (__NR_SYSCALL_BASE + 0)
/* Ends only the calling thread; __NR_exit_group at 248 ends every thread of the process. */
#define __NR_exit (__NR_SYSCALL_BASE + 1)
#define __NR_fork (__NR_SYSCALL_BASE + 2)
#define __NR_read (__NR_SYSCALL_BASE + 3)
#define __NR_write (__NR_SYSCALL_BASE + 4)
#define __NR_open (__NR_SYSCALL_BASE + 5)
#define __NR_close (__NR_SYSCALL_BASE + 6)
#define __NR_creat (__NR_SYSCALL_BASE + 8)
#define __NR_link (__NR_SYSCALL_BASE + 9)
#define __NR_unlink (__NR_SYSCALL_BASE + 10)
/* A successful execve does not come back to the caller, so only a failing call gives syscall() a
   result to turn into -1 and errno. */
#define __NR_execve (__NR_SYSCALL_BASE + 11)
#define __NR_chdir (__NR_SYSCALL_BASE + 12)
#define __NR_mknod (__NR_SYSCALL_BASE + 14)
#define __NR_chmod (__NR_SYSCALL_BASE + 15)
/* The id calls in this low range carry ids that fit 16 bits. A uid such as 70000 has to go through
   the 32-suffixed calls from 198 to 216. */
#define __NR_lchown (__NR_SYSCALL_BASE + 16)
/* Takes and returns a 32-bit offset; positions beyond 2 GiB need __NR__llseek at 140. */
#define __NR_lseek (__NR_SYSCALL_BASE + 19)
#define __NR_getpid (__NR_SYSCALL_BASE + 20)
/* There is no plain umount at 22, only umount2 at 52; passing 0 as its flags word gives an
   ordinary unmount. */
#define __NR_mount (__NR_SYSCALL_BASE + 21)
#define __NR_setuid (__NR_SYSCALL_BASE + 23)
#define __NR_getuid (__NR_SYSCALL_BASE + 24)
#define __NR_ptrace (__NR_SYSCALL_BASE + 26)
#define __NR_pause (__NR_SYSCALL_BASE + 29)
#define __NR_access (__NR_SYSCALL_BASE + 33)
#define __NR_nice (__NR_SYSCALL_BASE + 34)
#define __NR_sync (__NR_SYSCALL_BASE + 36)
#define __NR_kill (__NR_SYSCALL_BASE + 37)
#define __NR_rename (__NR_SYSCALL_BASE + 38)
#define __NR_mkdir (__NR_SYSCALL_BASE + 39)
#define __NR_rmdir (__NR_SYSCALL_BASE + 40)
#define __NR_dup (__NR_SYSCALL_BASE + 41)
#define __NR_pipe (__NR_SYSCALL_BASE + 42)
#define __NR_times (__NR_SYSCALL_BASE + 43)
/* The kernel's brk returns the break address rather than an error code, even when it cannot move
   the break. The result has to be compared with the requested address to know whether the break
   moved. */
#define __NR_brk (__NR_SYSCALL_BASE + 45)
#define __NR_setgid (__NR_SYSCALL_BASE + 46)
#define __NR_getgid (__NR_SYSCALL_BASE + 47)
#define __NR_geteuid (__NR_SYSCALL_BASE + 49)
#define __NR_getegid (__NR_SYSCALL_BASE + 50)
#define __NR_acct (__NR_SYSCALL_BASE + 51)
#define __NR_umount2 (__NR_SYSCALL_BASE + 52)
#define __NR_ioctl (__NR_SYSCALL_BASE + 54)
/* For record locks, the 64 form at 221 is the one that takes the 64-bit lock commands and offsets. */
#define __NR_fcntl (__NR_SYSCALL_BASE + 55)
#define __NR_setpgid (__NR_SYSCALL_BASE + 57)
#define __NR_umask (__NR_SYSCALL_BASE + 60)
#define __NR_chroot (__NR_SYSCALL_BASE + 61)
#define __NR_ustat (__NR_SYSCALL_BASE + 62)
#define __NR_dup2 (__NR_SYSCALL_BASE + 63)
#define __NR_getppid (__NR_SYSCALL_BASE + 64)
#define __NR_getpgrp (__NR_SYSCALL_BASE + 65)
#define __NR_setsid (__NR_SYSCALL_BASE + 66)
/* The old sigaction, sigsuspend, sigpending and sigprocmask work on a one-word signal mask. The
   rt_ calls from 173 take a full mask and its byte size. */
#define __NR_sigaction (__NR_SYSCALL_BASE + 67)
#define __NR_setreuid (__NR_SYSCALL_BASE + 70)
#define __NR_setregid (__NR_SYSCALL_BASE + 71)
#define __NR_sigsuspend (__NR_SYSCALL_BASE + 72)
#define __NR_sigpending (__NR_SYSCALL_BASE + 73)
#define __NR_sethostname (__NR_SYSCALL_BASE + 74)
/* This list has no getrlimit number. Limits are read through __NR_ugetrlimit at 191, or through
   __NR_prlimit64 at 369 for 64-bit values. */
#define __NR_setrlimit (__NR_SYSCALL_BASE + 75)
#define __NR_getrusage (__NR_SYSCALL_BASE + 77)
#define __NR_gettimeofday (__NR_SYSCALL_BASE + 78)
#define __NR_settimeofday (__NR_SYSCALL_BASE + 79)
#define __NR_getgroups (__NR_SYSCALL_BASE + 80)
#define __NR_setgroups (__NR_SYSCALL_BASE + 81)
#define __NR_symlink (__NR_SYSCALL_BASE + 83)
#define __NR_readlink (__NR_SYSCALL_BASE + 85)
#define __NR_uselib (__NR_SYSCALL_BASE + 86)
#define __NR_swapon (__NR_SYSCALL_BASE + 87)
#define __NR_reboot (__NR_SYSCALL_BASE + 88)
/* munmap has a number but the old mmap at 90 does not; mappings are made with __NR_mmap2 at 192. */
#define __NR_munmap (__NR_SYSCALL_BASE + 91)
/* Lengths here are 32-bit; truncate64 and ftruncate64 at 193 and 194 take 64-bit lengths. */
#define __NR_truncate (__NR_SYSCALL_BASE + 92)
#define __NR_ftruncate (__NR_SYSCALL_BASE + 93)
#define __NR_fchmod (__NR_SYSCALL_BASE + 94)
#define __NR_fchown (__NR_SYSCALL_BASE + 95)
#define __NR_getpriority (__NR_SYSCALL_BASE + 96)
#define __NR_setpriority (__NR_SYSCALL_BASE + 97)
/* These two fill the kernel's older record with 32-bit counts, not the 88-byte struct statfs of
   sys/statfs.h. That record comes from the 64 forms at 266 and 267. */
#define __NR_statfs (__NR_SYSCALL_BASE + 99)
#define __NR_fstatfs (__NR_SYSCALL_BASE + 100)
#define __NR_syslog (__NR_SYSCALL_BASE + 103)
#define __NR_setitimer (__NR_SYSCALL_BASE + 104)
#define __NR_getitimer (__NR_SYSCALL_BASE + 105)
/* Old stat record; stat64, lstat64 and fstat64 at 195 to 197, and fstatat64 at 327, report 64-bit
   sizes and inode numbers. */
#define __NR_stat (__NR_SYSCALL_BASE + 106)
#define __NR_lstat (__NR_SYSCALL_BASE + 107)
#define __NR_fstat (__NR_SYSCALL_BASE + 108)
#define __NR_vhangup (__NR_SYSCALL_BASE + 111)
#define __NR_wait4 (__NR_SYSCALL_BASE + 114)
#define __NR_swapoff (__NR_SYSCALL_BASE + 115)
#define __NR_sysinfo (__NR_SYSCALL_BASE + 116)
#define __NR_fsync (__NR_SYSCALL_BASE + 118)
/* sigreturn and rt_sigreturn at 173 are made by the signal return path the kernel sets up, to
   restore the interrupted registers from the stack. */
#define __NR_sigreturn (__NR_SYSCALL_BASE + 119)
/* On ARM the raw clone takes flags, new stack, parent tid pointer, TLS value and child tid
   pointer, in that order; the child gets 0 as its result. */
#define __NR_clone (__NR_SYSCALL_BASE + 120)
#define __NR_setdomainname (__NR_SYSCALL_BASE + 121)
#define __NR_uname (__NR_SYSCALL_BASE + 122)
#define __NR_adjtimex (__NR_SYSCALL_BASE + 124)
#define __NR_mprotect (__NR_SYSCALL_BASE + 125)
#define __NR_sigprocmask (__NR_SYSCALL_BASE + 126)
/* Loads a module from an image in memory; finit_module at 379 loads one from a file descriptor. */
#define __NR_init_module (__NR_SYSCALL_BASE + 128)
#define __NR_delete_module (__NR_SYSCALL_BASE + 129)
#define __NR_quotactl (__NR_SYSCALL_BASE + 131)
#define __NR_getpgid (__NR_SYSCALL_BASE + 132)
#define __NR_fchdir (__NR_SYSCALL_BASE + 133)
#define __NR_bdflush (__NR_SYSCALL_BASE + 134)
#define __NR_sysfs (__NR_SYSCALL_BASE + 135)
#define __NR_personality (__NR_SYSCALL_BASE + 136)
#define __NR_setfsuid (__NR_SYSCALL_BASE + 138)
#define __NR_setfsgid (__NR_SYSCALL_BASE + 139)
/* Splits the offset into high and low 32-bit words and writes the 64-bit position through a
   pointer. Seeking to 0x100000000 passes high 1 and low 0, and the return value itself is only 0
   or an error. */
#define __NR__llseek (__NR_SYSCALL_BASE + 140)
#define __NR_getdents (__NR_SYSCALL_BASE + 141)
/* The leading underscore is part of the name: this is the five-argument select with a struct
   timeval, and the older select at 82 has no number here. */
#define __NR__newselect (__NR_SYSCALL_BASE + 142)
#define __NR_flock (__NR_SYSCALL_BASE + 143)
#define __NR_msync (__NR_SYSCALL_BASE + 144)
#define __NR_readv (__NR_SYSCALL_BASE + 145)
#define __NR_writev (__NR_SYSCALL_BASE + 146)
#define __NR_getsid (__NR_SYSCALL_BASE + 147)
#define __NR_fdatasync (__NR_SYSCALL_BASE + 148)
#define __NR__sysctl (__NR_SYSCALL_BASE + 149)
#define __NR_mlock (__NR_SYSCALL_BASE + 150)
#define __NR_munlock (__NR_SYSCALL_BASE + 151)
#define __NR_mlockall (__NR_SYSCALL_BASE + 152)
#define __NR_munlockall (__NR_SYSCALL_BASE + 153)
#define __NR_sched_setparam (__NR_SYSCALL_BASE + 154)
#define __NR_sched_getparam (__NR_SYSCALL_BASE + 155)
#define __NR_sched_setscheduler (__NR_SYSCALL_BASE + 156)
#define __NR_sched_getscheduler (__NR_SYSCALL_BASE + 157)
#define __NR_sched_yield (__NR_SYSCALL_BASE + 158)
#define __NR_sched_get_priority_max (__NR_SYSCALL_BASE + 159)
#define __NR_sched_get_priority_min (__NR_SYSCALL_BASE + 160)
#define __NR_sched_rr_get_interval (__NR_SYSCALL_BASE + 161)
/* Takes a 32-bit-seconds timespec; clock_nanosleep_time64 at 407 takes 64-bit seconds. */
#define __NR_nanosleep (__NR_SYSCALL_BASE + 162)
#define __NR_mremap (__NR_SYSCALL_BASE + 163)
#define __NR_setresuid (__NR_SYSCALL_BASE + 164)
#define __NR_getresuid (__NR_SYSCALL_BASE + 165)
#define __NR_poll (__NR_SYSCALL_BASE + 168)
#define __NR_nfsservctl (__NR_SYSCALL_BASE + 169)
#define __NR_setresgid (__NR_SYSCALL_BASE + 170)
#define __NR_getresgid (__NR_SYSCALL_BASE + 171)
#define __NR_prctl (__NR_SYSCALL_BASE + 172)
#define __NR_rt_sigreturn (__NR_SYSCALL_BASE + 173)
/* The rt_ signal calls take the mask size in bytes as an extra argument, 8 for the kernel's 64
   signals, for example rt_sigprocmask(how, set, oldset, 8). */
#define __NR_rt_sigaction (__NR_SYSCALL_BASE + 174)
#define __NR_rt_sigprocmask (__NR_SYSCALL_BASE + 175)
#define __NR_rt_sigpending (__NR_SYSCALL_BASE + 176)
#define __NR_rt_sigtimedwait (__NR_SYSCALL_BASE + 177)
#define __NR_rt_sigqueueinfo (__NR_SYSCALL_BASE + 178)
#define __NR_rt_sigsuspend (__NR_SYSCALL_BASE + 179)
/* Descriptor, buffer and count fill positions 0 to 2. By the rule on syscall() a 0 word goes in
   position 3, and the 64-bit offset in positions 4 and 5. */
#define __NR_pread64 (__NR_SYSCALL_BASE + 180)
#define __NR_pwrite64 (__NR_SYSCALL_BASE + 181)
#define __NR_chown (__NR_SYSCALL_BASE + 182)
#define __NR_getcwd (__NR_SYSCALL_BASE + 183)
#define __NR_capget (__NR_SYSCALL_BASE + 184)
#define __NR_capset (__NR_SYSCALL_BASE + 185)
#define __NR_sigaltstack (__NR_SYSCALL_BASE + 186)
/* Keeps a 32-bit offset through its pointer; sendfile64 at 239 uses a 64-bit one. */
#define __NR_sendfile (__NR_SYSCALL_BASE + 187)
/* The child shares the parent's memory and the parent is held until the child calls execve or
   exits. The child must not return from the function that made the call. */
#define __NR_vfork (__NR_SYSCALL_BASE + 190)
#define __NR_ugetrlimit (__NR_SYSCALL_BASE + 191)
/* Takes its file offset in units of 4096 bytes, not bytes. A mapping at byte offset 0x10000 passes
   16 as the sixth argument, and an offset that is not a multiple of 4096 cannot be expressed. */
#define __NR_mmap2 (__NR_SYSCALL_BASE + 192)
/* The path or descriptor takes position 0, so position 1 gets a 0 word and the 64-bit length
   positions 2 and 3. */
#define __NR_truncate64 (__NR_SYSCALL_BASE + 193)
#define __NR_ftruncate64 (__NR_SYSCALL_BASE + 194)
#define __NR_stat64 (__NR_SYSCALL_BASE + 195)
#define __NR_lstat64 (__NR_SYSCALL_BASE + 196)
#define __NR_fstat64 (__NR_SYSCALL_BASE + 197)
/* Where both forms exist, as getuid at 24 and getuid32 at 199, the 32 form is the one that reports
   ids above 65535 without cutting them short. */
#define __NR_lchown32 (__NR_SYSCALL_BASE + 198)
#define __NR_getuid32 (__NR_SYSCALL_BASE + 199)
#define __NR_getgid32 (__NR_SYSCALL_BASE + 200)
#define __NR_geteuid32 (__NR_SYSCALL_BASE + 201)
#define __NR_getegid32 (__NR_SYSCALL_BASE + 202)
#define __NR_setreuid32 (__NR_SYSCALL_BASE + 203)
#define __NR_setregid32 (__NR_SYSCALL_BASE + 204)
#define __NR_getgroups32 (__NR_SYSCALL_BASE + 205)
#define __NR_setgroups32 (__NR_SYSCALL_BASE + 206)
#define __NR_fchown32 (__NR_SYSCALL_BASE + 207)
#define __NR_setresuid32 (__NR_SYSCALL_BASE + 208)
#define __NR_getresuid32 (__NR_SYSCALL_BASE + 209)
#define __NR_setresgid32 (__NR_SYSCALL_BASE + 210)
#define __NR_getresgid32 (__NR_SYSCALL_BASE + 211)
#define __NR_chown32 (__NR_SYSCALL_BASE + 212)
#define __NR_setuid32 (__NR_SYSCALL_BASE + 213)
#define __NR_setgid32 (__NR_SYSCALL_BASE + 214)
#define __NR_setfsuid32 (__NR_SYSCALL_BASE + 215)
#define __NR_setfsgid32 (__NR_SYSCALL_BASE + 216)
/* Fills records with 64-bit inode numbers and offsets and a type byte; getdents at 141 uses the
   older layout. */
#define __NR_getdents64 (__NR_SYSCALL_BASE + 217)
#define __NR_pivot_root (__NR_SYSCALL_BASE + 218)
#define __NR_mincore (__NR_SYSCALL_BASE + 219)
#define __NR_madvise (__NR_SYSCALL_BASE + 220)
#define __NR_fcntl64 (__NR_SYSCALL_BASE + 221)
/* Returns the id of the calling thread, which equals getpid's result only in the thread that
   started the process. */
#define __NR_gettid (__NR_SYSCALL_BASE + 224)
/* The descriptor is in position 0, so a 0 word goes in position 1, the 64-bit offset in 2 and 3,
   and the count in 4. */
#define __NR_readahead (__NR_SYSCALL_BASE + 225)
#define __NR_setxattr (__NR_SYSCALL_BASE + 226)
#define __NR_lsetxattr (__NR_SYSCALL_BASE + 227)
#define __NR_fsetxattr (__NR_SYSCALL_BASE + 228)
#define __NR_getxattr (__NR_SYSCALL_BASE + 229)
#define __NR_lgetxattr (__NR_SYSCALL_BASE + 230)
#define __NR_fgetxattr (__NR_SYSCALL_BASE + 231)
#define __NR_listxattr (__NR_SYSCALL_BASE + 232)
#define __NR_llistxattr (__NR_SYSCALL_BASE + 233)
#define __NR_flistxattr (__NR_SYSCALL_BASE + 234)
#define __NR_removexattr (__NR_SYSCALL_BASE + 235)
#define __NR_lremovexattr (__NR_SYSCALL_BASE + 236)
#define __NR_fremovexattr (__NR_SYSCALL_BASE + 237)
/* Addresses a thread by id alone. tgkill at 268 also names the thread group, so a reused thread id
   in another process is not signalled. */
#define __NR_tkill (__NR_SYSCALL_BASE + 238)
#define __NR_sendfile64 (__NR_SYSCALL_BASE + 239)
/* Timeouts here are 32-bit-seconds timespecs; futex_time64 at 422 takes 64-bit seconds. */
#define __NR_futex (__NR_SYSCALL_BASE + 240)
#define __NR_sched_setaffinity (__NR_SYSCALL_BASE + 241)
#define __NR_sched_getaffinity (__NR_SYSCALL_BASE + 242)
#define __NR_io_setup (__NR_SYSCALL_BASE + 243)
#define __NR_io_destroy (__NR_SYSCALL_BASE + 244)
#define __NR_io_getevents (__NR_SYSCALL_BASE + 245)
#define __NR_io_submit (__NR_SYSCALL_BASE + 246)
#define __NR_io_cancel (__NR_SYSCALL_BASE + 247)
#define __NR_exit_group (__NR_SYSCALL_BASE + 248)
#define __NR_lookup_dcookie (__NR_SYSCALL_BASE + 249)
#define __NR_epoll_create (__NR_SYSCALL_BASE + 250)
#define __NR_epoll_ctl (__NR_SYSCALL_BASE + 251)
#define __NR_epoll_wait (__NR_SYSCALL_BASE + 252)
#define __NR_remap_file_pages (__NR_SYSCALL_BASE + 253)
/* Registers a pointer that the kernel clears and wakes futex waiters on when the thread exits; the
   call returns the caller's thread id. */
#define __NR_set_tid_address (__NR_SYSCALL_BASE + 256)
#define __NR_timer_create (__NR_SYSCALL_BASE + 257)
#define __NR_timer_settime (__NR_SYSCALL_BASE + 258)
#define __NR_timer_gettime (__NR_SYSCALL_BASE + 259)
#define __NR_timer_getoverrun (__NR_SYSCALL_BASE + 260)
#define __NR_timer_delete (__NR_SYSCALL_BASE + 261)
#define __NR_clock_settime (__NR_SYSCALL_BASE + 262)
/* The clock_, timer_ and timerfd_ calls up to 354 use 32-bit seconds. Each has a 64-bit-seconds
   twin from 403 on, needed for times a signed 32-bit seconds count cannot hold. */
#define __NR_clock_gettime (__NR_SYSCALL_BASE + 263)
#define __NR_clock_getres (__NR_SYSCALL_BASE + 264)
#define __NR_clock_nanosleep (__NR_SYSCALL_BASE + 265)
/* Both take the record size as the middle argument, between the path or descriptor and the buffer.
   sizeof(struct statfs), 88, is the record defined in sys/statfs.h. */
#define __NR_statfs64 (__NR_SYSCALL_BASE + 266)
#define __NR_fstatfs64 (__NR_SYSCALL_BASE + 267)
#define __NR_tgkill (__NR_SYSCALL_BASE + 268)
#define __NR_utimes (__NR_SYSCALL_BASE + 269)
/* ARM's fadvise puts the advice in position 1, so the 64-bit offset falls on positions 2 and 3 and
   the 64-bit length on 4 and 5 with no padding word. */
#define __NR_arm_fadvise64_64 (__NR_SYSCALL_BASE + 270)
#define __NR_pciconfig_iobase (__NR_SYSCALL_BASE + 271)
#define __NR_pciconfig_read (__NR_SYSCALL_BASE + 272)
#define __NR_pciconfig_write (__NR_SYSCALL_BASE + 273)
#define __NR_mq_open (__NR_SYSCALL_BASE + 274)
#define __NR_mq_unlink (__NR_SYSCALL_BASE + 275)
#define __NR_mq_timedsend (__NR_SYSCALL_BASE + 276)
#define __NR_mq_timedreceive (__NR_SYSCALL_BASE + 277)
#define __NR_mq_notify (__NR_SYSCALL_BASE + 278)
#define __NR_mq_getsetattr (__NR_SYSCALL_BASE + 279)
#define __NR_waitid (__NR_SYSCALL_BASE + 280)
/* Each socket call from 281 to 297 has its own number and is made directly; there is no socketcall
   multiplexer number here. */
#define __NR_socket (__NR_SYSCALL_BASE + 281)
#define __NR_bind (__NR_SYSCALL_BASE + 282)
#define __NR_connect (__NR_SYSCALL_BASE + 283)
#define __NR_listen (__NR_SYSCALL_BASE + 284)
#define __NR_accept (__NR_SYSCALL_BASE + 285)
#define __NR_getsockname (__NR_SYSCALL_BASE + 286)
#define __NR_getpeername (__NR_SYSCALL_BASE + 287)
#define __NR_socketpair (__NR_SYSCALL_BASE + 288)
#define __NR_send (__NR_SYSCALL_BASE + 289)
#define __NR_sendto (__NR_SYSCALL_BASE + 290)
#define __NR_recv (__NR_SYSCALL_BASE + 291)
#define __NR_recvfrom (__NR_SYSCALL_BASE + 292)
#define __NR_shutdown (__NR_SYSCALL_BASE + 293)
#define __NR_setsockopt (__NR_SYSCALL_BASE + 294)
#define __NR_getsockopt (__NR_SYSCALL_BASE + 295)
#define __NR_sendmsg (__NR_SYSCALL_BASE + 296)
#define __NR_recvmsg (__NR_SYSCALL_BASE + 297)
/* The System V semaphore, message and shared memory calls from 298 to 312 likewise have their own
   numbers, with no ipc multiplexer. */
#define __NR_semop (__NR_SYSCALL_BASE + 298)
#define __NR_semget (__NR_SYSCALL_BASE + 299)
#define __NR_semctl (__NR_SYSCALL_BASE + 300)
#define __NR_msgsnd (__NR_SYSCALL_BASE + 301)
#define __NR_msgrcv (__NR_SYSCALL_BASE + 302)
#define __NR_msgget (__NR_SYSCALL_BASE + 303)
#define __NR_msgctl (__NR_SYSCALL_BASE + 304)
#define __NR_shmat (__NR_SYSCALL_BASE + 305)
#define __NR_shmdt (__NR_SYSCALL_BASE + 306)
#define __NR_shmget (__NR_SYSCALL_BASE + 307)
#define __NR_shmctl (__NR_SYSCALL_BASE + 308)
#define __NR_add_key (__NR_SYSCALL_BASE + 309)
#define __NR_request_key (__NR_SYSCALL_BASE + 310)
#define __NR_keyctl (__NR_SYSCALL_BASE + 311)
#define __NR_semtimedop (__NR_SYSCALL_BASE + 312)
#define __NR_vserver (__NR_SYSCALL_BASE + 313)
#define __NR_ioprio_set (__NR_SYSCALL_BASE + 314)
#define __NR_ioprio_get (__NR_SYSCALL_BASE + 315)
#define __NR_inotify_init (__NR_SYSCALL_BASE + 316)
#define __NR_inotify_add_watch (__NR_SYSCALL_BASE + 317)
#define __NR_inotify_rm_watch (__NR_SYSCALL_BASE + 318)
#define __NR_mbind (__NR_SYSCALL_BASE + 319)
#define __NR_get_mempolicy (__NR_SYSCALL_BASE + 320)
#define __NR_set_mempolicy (__NR_SYSCALL_BASE + 321)
/* The at calls from 322 to 334 resolve a relative path against a directory descriptor in their
   first slot; AT_FDCWD there means the current directory. */
#define __NR_openat (__NR_SYSCALL_BASE + 322)
#define __NR_mkdirat (__NR_SYSCALL_BASE + 323)
#define __NR_mknodat (__NR_SYSCALL_BASE + 324)
#define __NR_fchownat (__NR_SYSCALL_BASE + 325)
#define __NR_futimesat (__NR_SYSCALL_BASE + 326)
#define __NR_fstatat64 (__NR_SYSCALL_BASE + 327)
#define __NR_unlinkat (__NR_SYSCALL_BASE + 328)
#define __NR_renameat (__NR_SYSCALL_BASE + 329)
#define __NR_linkat (__NR_SYSCALL_BASE + 330)
#define __NR_symlinkat (__NR_SYSCALL_BASE + 331)
#define __NR_readlinkat (__NR_SYSCALL_BASE + 332)
#define __NR_fchmodat (__NR_SYSCALL_BASE + 333)
#define __NR_faccessat (__NR_SYSCALL_BASE + 334)
/* The sixth argument points to a pair of mask pointer and mask size, since the call has only six
   argument slots. */
#define __NR_pselect6 (__NR_SYSCALL_BASE + 335)
#define __NR_ppoll (__NR_SYSCALL_BASE + 336)
#define __NR_unshare (__NR_SYSCALL_BASE + 337)
#define __NR_set_robust_list (__NR_SYSCALL_BASE + 338)
#define __NR_get_robust_list (__NR_SYSCALL_BASE + 339)
#define __NR_splice (__NR_SYSCALL_BASE + 340)
/* This ARM form puts the flags in position 1, so the 64-bit offset and byte count take positions
   2–3 and 4–5. The alias at 513 gives it the generic name. */
#define __NR_arm_sync_file_range (__NR_SYSCALL_BASE + 341)
#define __NR_tee (__NR_SYSCALL_BASE + 342)
#define __NR_vmsplice (__NR_SYSCALL_BASE + 343)
#define __NR_move_pages (__NR_SYSCALL_BASE + 344)
#define __NR_getcpu (__NR_SYSCALL_BASE + 345)
#define __NR_epoll_pwait (__NR_SYSCALL_BASE + 346)
#define __NR_kexec_load (__NR_SYSCALL_BASE + 347)
#define __NR_utimensat (__NR_SYSCALL_BASE + 348)
#define __NR_signalfd (__NR_SYSCALL_BASE + 349)
#define __NR_timerfd_create (__NR_SYSCALL_BASE + 350)
#define __NR_eventfd (__NR_SYSCALL_BASE + 351)
/* The descriptor and mode fill positions 0 and 1, so the 64-bit offset and length land on 2–3 and
   4–5 with no padding word. */
#define __NR_fallocate (__NR_SYSCALL_BASE + 352)
#define __NR_timerfd_settime (__NR_SYSCALL_BASE + 353)
#define __NR_timerfd_gettime (__NR_SYSCALL_BASE + 354)
#define __NR_signalfd4 (__NR_SYSCALL_BASE + 355)
#define __NR_eventfd2 (__NR_SYSCALL_BASE + 356)
#define __NR_epoll_create1 (__NR_SYSCALL_BASE + 357)
#define __NR_dup3 (__NR_SYSCALL_BASE + 358)
#define __NR_pipe2 (__NR_SYSCALL_BASE + 359)
#define __NR_inotify_init1 (__NR_SYSCALL_BASE + 360)
/* The offset goes as two separate words, low then high, in positions 3 and 4, so no padding word
   precedes them. preadv2 and pwritev2 at 392 and 393 add a flags word in position 5. */
#define __NR_preadv (__NR_SYSCALL_BASE + 361)
#define __NR_pwritev (__NR_SYSCALL_BASE + 362)
#define __NR_rt_tgsigqueueinfo (__NR_SYSCALL_BASE + 363)
#define __NR_perf_event_open (__NR_SYSCALL_BASE + 364)
#define __NR_recvmmsg (__NR_SYSCALL_BASE + 365)
#define __NR_accept4 (__NR_SYSCALL_BASE + 366)
#define __NR_fanotify_init (__NR_SYSCALL_BASE + 367)
#define __NR_fanotify_mark (__NR_SYSCALL_BASE + 368)
/* Reads or sets another process's limit by pid with 64-bit values; pid 0 means the caller. */
#define __NR_prlimit64 (__NR_SYSCALL_BASE + 369)
#define __NR_name_to_handle_at (__NR_SYSCALL_BASE + 370)
#define __NR_open_by_handle_at (__NR_SYSCALL_BASE + 371)
#define __NR_clock_adjtime (__NR_SYSCALL_BASE + 372)
#define __NR_syncfs (__NR_SYSCALL_BASE + 373)
#define __NR_sendmmsg (__NR_SYSCALL_BASE + 374)
#define __NR_setns (__NR_SYSCALL_BASE + 375)
#define __NR_process_vm_readv (__NR_SYSCALL_BASE + 376)
#define __NR_process_vm_writev (__NR_SYSCALL_BASE + 377)
#define __NR_kcmp (__NR_SYSCALL_BASE + 378)
#define __NR_finit_module (__NR_SYSCALL_BASE + 379)
#define __NR_sched_setattr (__NR_SYSCALL_BASE + 380)
#define __NR_sched_getattr (__NR_SYSCALL_BASE + 381)
#define __NR_renameat2 (__NR_SYSCALL_BASE + 382)
#define __NR_seccomp (__NR_SYSCALL_BASE + 383)
#define __NR_getrandom (__NR_SYSCALL_BASE + 384)
#define __NR_memfd_create (__NR_SYSCALL_BASE + 385)
#define __NR_bpf (__NR_SYSCALL_BASE + 386)
#define __NR_execveat (__NR_SYSCALL_BASE + 387)
#define __NR_userfaultfd (__NR_SYSCALL_BASE + 388)
#define __NR_membarrier (__NR_SYSCALL_BASE + 389)
#define __NR_mlock2 (__NR_SYSCALL_BASE + 390)
#define __NR_copy_file_range (__NR_SYSCALL_BASE + 391)
#define __NR_preadv2 (__NR_SYSCALL_BASE + 392)
#define __NR_pwritev2 (__NR_SYSCALL_BASE + 393)
#define __NR_pkey_mprotect (__NR_SYSCALL_BASE + 394)
#define __NR_pkey_alloc (__NR_SYSCALL_BASE + 395)
#define __NR_pkey_free (__NR_SYSCALL_BASE + 396)
#define __NR_statx (__NR_SYSCALL_BASE + 397)
#define __NR_rseq (__NR_SYSCALL_BASE + 398)
#define __NR_io_pgetevents (__NR_SYSCALL_BASE + 399)
#define __NR_migrate_pages (__NR_SYSCALL_BASE + 400)
#define __NR_kexec_file_load (__NR_SYSCALL_BASE + 401)
/* The calls from 403 to 423 are 64-bit-seconds versions of earlier calls; 402 and 415 have no
   macro here. */
#define __NR_clock_gettime64 (__NR_SYSCALL_BASE + 403)
#define __NR_clock_settime64 (__NR_SYSCALL_BASE + 404)
#define __NR_clock_adjtime64 (__NR_SYSCALL_BASE + 405)
#define __NR_clock_getres_time64 (__NR_SYSCALL_BASE + 406)
#define __NR_clock_nanosleep_time64 (__NR_SYSCALL_BASE + 407)
#define __NR_timer_gettime64 (__NR_SYSCALL_BASE + 408)
#define __NR_timer_settime64 (__NR_SYSCALL_BASE + 409)
#define __NR_timerfd_gettime64 (__NR_SYSCALL_BASE + 410)
#define __NR_timerfd_settime64 (__NR_SYSCALL_BASE + 411)
#define __NR_utimensat_time64 (__NR_SYSCALL_BASE + 412)
#define __NR_pselect6_time64 (__NR_SYSCALL_BASE + 413)
#define __NR_ppoll_time64 (__NR_SYSCALL_BASE + 414)
#define __NR_io_pgetevents_time64 (__NR_SYSCALL_BASE + 416)
#define __NR_recvmmsg_time64 (__NR_SYSCALL_BASE + 417)
#define __NR_mq_timedsend_time64 (__NR_SYSCALL_BASE + 418)
#define __NR_mq_timedreceive_time64 (__NR_SYSCALL_BASE + 419)
#define __NR_semtimedop_time64 (__NR_SYSCALL_BASE + 420)
#define __NR_rt_sigtimedwait_time64 (__NR_SYSCALL_BASE + 421)
#define __NR_futex_time64 (__NR_SYSCALL_BASE + 422)
#define __NR_sched_rr_get_interval_time64 (__NR_SYSCALL_BASE + 423)
#define __NR_pidfd_send_signal (__NR_SYSCALL_BASE + 424)
#define __NR_io_uring_setup (__NR_SYSCALL_BASE + 425)
#define __NR_io_uring_enter (__NR_SYSCALL_BASE + 426)
#define __NR_io_uring_register (__NR_SYSCALL_BASE + 427)
#define __NR_open_tree (__NR_SYSCALL_BASE + 428)
#define __NR_move_mount (__NR_SYSCALL_BASE + 429)
#define __NR_fsopen (__NR_SYSCALL_BASE + 430)
#define __NR_fsconfig (__NR_SYSCALL_BASE + 431)
#define __NR_fsmount (__NR_SYSCALL_BASE + 432)
#define __NR_fspick (__NR_SYSCALL_BASE + 433)
#define __NR_pidfd_open (__NR_SYSCALL_BASE + 434)
/* Takes a pointer to an argument struct and that struct's size, instead of separate arguments as
   clone at 120 does. */
#define __NR_clone3 (__NR_SYSCALL_BASE + 435)
#define __NR_close_range (__NR_SYSCALL_BASE + 436)
#define __NR_openat2 (__NR_SYSCALL_BASE + 437)
#define __NR_pidfd_getfd (__NR_SYSCALL_BASE + 438)
#define __NR_faccessat2 (__NR_SYSCALL_BASE + 439)
#define __NR_process_madvise (__NR_SYSCALL_BASE + 440)
#define __NR_epoll_pwait2 (__NR_SYSCALL_BASE + 441)
#define __NR_mount_setattr (__NR_SYSCALL_BASE + 442)
#define __NR_quotactl_fd (__NR_SYSCALL_BASE + 443)
#define __NR_landlock_create_ruleset (__NR_SYSCALL_BASE + 444)
#define __NR_landlock_add_rule (__NR_SYSCALL_BASE + 445)
#define __NR_landlock_restrict_self (__NR_SYSCALL_BASE + 446)
/* 447 has no macro here. */
#define __NR_process_mrelease (__NR_SYSCALL_BASE + 448)
#define __NR_futex_waitv (__NR_SYSCALL_BASE + 449)
#define __NR_set_mempolicy_home_node (__NR_SYSCALL_BASE + 450)
/* An alias, not a new number: it expands to __NR_arm_sync_file_range, 341 plus the base. Plain
   sync_file_range has no macro here. */
#define __NR_sync_file_range2 __NR_arm_sync_file_range

/* ARM's private calls. */
#define __ARM_NR_BASE (__NR_SYSCALL_BASE+0x0f0000)
/* ARM's private numbers sit 0x0f0000 above the base, so with base 0 __ARM_NR_cacheflush is
   0x0f0002, or 983042. No SYS_ names are given for them, so syscall() needs the __ARM_NR_ macro
   itself. */
#define __ARM_NR_breakpoint (__ARM_NR_BASE+1)
/* Takes a start address, an end address and a flags word of 0, and makes instructions written to
   that range visible to execution. */
#define __ARM_NR_cacheflush (__ARM_NR_BASE+2)
#define __ARM_NR_usr26 (__ARM_NR_BASE+3)
#define __ARM_NR_usr32 (__ARM_NR_BASE+4)
/* Sets the thread pointer word; get_tls at the next number reads it back. */
#define __ARM_NR_set_tls (__ARM_NR_BASE+5)
#define __ARM_NR_get_tls (__ARM_NR_BASE+6)

/* Each SYS_ name expands to its __NR_ twin rather than to a number, so both follow
   __NR_SYSCALL_BASE and stay equal when the base is not 0. */
#define SYS_restart_syscall __NR_restart_syscall
#define SYS_exit __NR_exit
#define SYS_fork __NR_fork
#define SYS_read __NR_read
#define SYS_write __NR_write
#define SYS_open __NR_open
#define SYS_close __NR_close
#define SYS_creat __NR_creat
#define SYS_link __NR_link
#define SYS_unlink __NR_unlink
#define SYS_execve __NR_execve
#define SYS_chdir __NR_chdir
#define SYS_mknod __NR_mknod
#define SYS_chmod __NR_chmod
#define SYS_lchown __NR_lchown
#define SYS_lseek __NR_lseek
#define SYS_getpid __NR_getpid
#define SYS_mount __NR_mount
#define SYS_setuid __NR_setuid
#define SYS_getuid __NR_getuid
#define SYS_ptrace __NR_ptrace
#define SYS_pause __NR_pause
#define SYS_access __NR_access
#define SYS_nice __NR_nice
#define SYS_sync __NR_sync
#define SYS_kill __NR_kill
#define SYS_rename __NR_rename
#define SYS_mkdir __NR_mkdir
#define SYS_rmdir __NR_rmdir
#define SYS_dup __NR_dup
#define SYS_pipe __NR_pipe
#define SYS_times __NR_times
#define SYS_brk __NR_brk
#define SYS_setgid __NR_setgid
#define SYS_getgid __NR_getgid
#define SYS_geteuid __NR_geteuid
#define SYS_getegid __NR_getegid
#define SYS_acct __NR_acct
#define SYS_umount2 __NR_umount2
#define SYS_ioctl __NR_ioctl
#define SYS_fcntl __NR_fcntl
#define SYS_setpgid __NR_setpgid
#define SYS_umask __NR_umask
#define SYS_chroot __NR_chroot
#define SYS_ustat __NR_ustat
#define SYS_dup2 __NR_dup2
#define SYS_getppid __NR_getppid
#define SYS_getpgrp __NR_getpgrp
#define SYS_setsid __NR_setsid
#define SYS_sigaction __NR_sigaction
#define SYS_setreuid __NR_setreuid
#define SYS_setregid __NR_setregid
#define SYS_sigsuspend __NR_sigsuspend
#define SYS_sigpending __NR_sigpending
#define SYS_sethostname __NR_sethostname
#define SYS_setrlimit __NR_setrlimit
#define SYS_getrusage __NR_getrusage
#define SYS_gettimeofday __NR_gettimeofday
#define SYS_settimeofday __NR_settimeofday
#define SYS_getgroups __NR_getgroups
#define SYS_setgroups __NR_setgroups
#define SYS_symlink __NR_symlink
#define SYS_readlink __NR_readlink
#define SYS_uselib __NR_uselib
#define SYS_swapon __NR_swapon
#define SYS_reboot __NR_reboot
#define SYS_munmap __NR_munmap
#define SYS_truncate __NR_truncate
#define SYS_ftruncate __NR_ftruncate
#define SYS_fchmod __NR_fchmod
#define SYS_fchown __NR_fchown
#define SYS_getpriority __NR_getpriority
#define SYS_setpriority __NR_setpriority
#define SYS_statfs __NR_statfs
#define SYS_fstatfs __NR_fstatfs
#define SYS_syslog __NR_syslog
#define SYS_setitimer __NR_setitimer
#define SYS_getitimer __NR_getitimer
#define SYS_stat __NR_stat
#define SYS_lstat __NR_lstat
#define SYS_fstat __NR_fstat
#define SYS_vhangup __NR_vhangup
#define SYS_wait4 __NR_wait4
#define SYS_swapoff __NR_swapoff
#define SYS_sysinfo __NR_sysinfo
#define SYS_fsync __NR_fsync
#define SYS_sigreturn __NR_sigreturn
#define SYS_clone __NR_clone
#define SYS_setdomainname __NR_setdomainname
#define SYS_uname __NR_uname
#define SYS_adjtimex __NR_adjtimex
#define SYS_mprotect __NR_mprotect
#define SYS_sigprocmask __NR_sigprocmask
#define SYS_init_module __NR_init_module
#define SYS_delete_module __NR_delete_module
#define SYS_quotactl __NR_quotactl
#define SYS_getpgid __NR_getpgid
#define SYS_fchdir __NR_fchdir
#define SYS_bdflush __NR_bdflush
#define SYS_sysfs __NR_sysfs
#define SYS_personality __NR_personality
#define SYS_setfsuid __NR_setfsuid
#define SYS_setfsgid __NR_setfsgid
/* The kernel name starts with an underscore, so SYS__llseek, SYS__newselect and SYS__sysctl have
   two underscores after SYS. */
#define SYS__llseek __NR__llseek
#define SYS_getdents __NR_getdents
#define SYS__newselect __NR__newselect
#define SYS_flock __NR_flock
#define SYS_msync __NR_msync
#define SYS_readv __NR_readv
#define SYS_writev __NR_writev
#define SYS_getsid __NR_getsid
#define SYS_fdatasync __NR_fdatasync
#define SYS__sysctl __NR__sysctl
#define SYS_mlock __NR_mlock
#define SYS_munlock __NR_munlock
#define SYS_mlockall __NR_mlockall
#define SYS_munlockall __NR_munlockall
#define SYS_sched_setparam __NR_sched_setparam
#define SYS_sched_getparam __NR_sched_getparam
#define SYS_sched_setscheduler __NR_sched_setscheduler
#define SYS_sched_getscheduler __NR_sched_getscheduler
#define SYS_sched_yield __NR_sched_yield
#define SYS_sched_get_priority_max __NR_sched_get_priority_max
#define SYS_sched_get_priority_min __NR_sched_get_priority_min
#define SYS_sched_rr_get_interval __NR_sched_rr_get_interval
#define SYS_nanosleep __NR_nanosleep
#define SYS_mremap __NR_mremap
#define SYS_setresuid __NR_setresuid
#define SYS_getresuid __NR_getresuid
#define SYS_poll __NR_poll
#define SYS_nfsservctl __NR_nfsservctl
#define SYS_setresgid __NR_setresgid
#define SYS_getresgid __NR_getresgid
#define SYS_prctl __NR_prctl
#define SYS_rt_sigreturn __NR_rt_sigreturn
#define SYS_rt_sigaction __NR_rt_sigaction
#define SYS_rt_sigprocmask __NR_rt_sigprocmask
#define SYS_rt_sigpending __NR_rt_sigpending
#define SYS_rt_sigtimedwait __NR_rt_sigtimedwait
#define SYS_rt_sigqueueinfo __NR_rt_sigqueueinfo
#define SYS_rt_sigsuspend __NR_rt_sigsuspend
#define SYS_pread64 __NR_pread64
#define SYS_pwrite64 __NR_pwrite64
#define SYS_chown __NR_chown
#define SYS_getcwd __NR_getcwd
#define SYS_capget __NR_capget
#define SYS_capset __NR_capset
#define SYS_sigaltstack __NR_sigaltstack
#define SYS_sendfile __NR_sendfile
#define SYS_vfork __NR_vfork
#define SYS_ugetrlimit __NR_ugetrlimit
/* There is no SYS_mmap; a byte offset is divided by 4096 before it goes to this call. */
#define SYS_mmap2 __NR_mmap2
#define SYS_truncate64 __NR_truncate64
#define SYS_ftruncate64 __NR_ftruncate64
#define SYS_stat64 __NR_stat64
#define SYS_lstat64 __NR_lstat64
#define SYS_fstat64 __NR_fstat64
#define SYS_lchown32 __NR_lchown32
#define SYS_getuid32 __NR_getuid32
#define SYS_getgid32 __NR_getgid32
#define SYS_geteuid32 __NR_geteuid32
#define SYS_getegid32 __NR_getegid32
#define SYS_setreuid32 __NR_setreuid32
#define SYS_setregid32 __NR_setregid32
#define SYS_getgroups32 __NR_getgroups32
#define SYS_setgroups32 __NR_setgroups32
#define SYS_fchown32 __NR_fchown32
#define SYS_setresuid32 __NR_setresuid32
#define SYS_getresuid32 __NR_getresuid32
#define SYS_setresgid32 __NR_setresgid32
#define SYS_getresgid32 __NR_getresgid32
#define SYS_chown32 __NR_chown32
#define SYS_setuid32 __NR_setuid32
#define SYS_setgid32 __NR_setgid32
#define SYS_setfsuid32 __NR_setfsuid32
#define SYS_setfsgid32 __NR_setfsgid32
#define SYS_getdents64 __NR_getdents64
#define SYS_pivot_root __NR_pivot_root
#define SYS_mincore __NR_mincore
#define SYS_madvise __NR_madvise
#define SYS_fcntl64 __NR_fcntl64
#define SYS_gettid __NR_gettid
#define SYS_readahead __NR_readahead
#define SYS_setxattr __NR_setxattr
#define SYS_lsetxattr __NR_lsetxattr
#define SYS_fsetxattr __NR_fsetxattr
#define SYS_getxattr __NR_getxattr
#define SYS_lgetxattr __NR_lgetxattr
#define SYS_fgetxattr __NR_fgetxattr
#define SYS_listxattr __NR_listxattr
#define SYS_llistxattr __NR_llistxattr
#define SYS_flistxattr __NR_flistxattr
#define SYS_removexattr __NR_removexattr
#define SYS_lremovexattr __NR_lremovexattr
#define SYS_fremovexattr __NR_fremovexattr
#define SYS_tkill __NR_tkill
#define SYS_sendfile64 __NR_sendfile64
#define SYS_futex __NR_futex
#define SYS_sched_setaffinity __NR_sched_setaffinity
#define SYS_sched_getaffinity __NR_sched_getaffinity
#define SYS_io_setup __NR_io_setup
#define SYS_io_destroy __NR_io_destroy
#define SYS_io_getevents __NR_io_getevents
#define SYS_io_submit __NR_io_submit
#define SYS_io_cancel __NR_io_cancel
#define SYS_exit_group __NR_exit_group
#define SYS_lookup_dcookie __NR_lookup_dcookie
#define SYS_epoll_create __NR_epoll_create
#define SYS_epoll_ctl __NR_epoll_ctl
#define SYS_epoll_wait __NR_epoll_wait
#define SYS_remap_file_pages __NR_remap_file_pages
#define SYS_set_tid_address __NR_set_tid_address
#define SYS_timer_create __NR_timer_create
#define SYS_timer_settime __NR_timer_settime
#define SYS_timer_gettime __NR_timer_gettime
#define SYS_timer_getoverrun __NR_timer_getoverrun
#define SYS_timer_delete __NR_timer_delete
#define SYS_clock_settime __NR_clock_settime
#define SYS_clock_gettime __NR_clock_gettime
#define SYS_clock_getres __NR_clock_getres
#define SYS_clock_nanosleep __NR_clock_nanosleep
/* Only this number and SYS_fstatfs64 fill the 88-byte struct statfs; SYS_statfs fills the older
   record. */
#define SYS_statfs64 __NR_statfs64
#define SYS_fstatfs64 __NR_fstatfs64
#define SYS_tgkill __NR_tgkill
#define SYS_utimes __NR_utimes
#define SYS_arm_fadvise64_64 __NR_arm_fadvise64_64
#define SYS_pciconfig_iobase __NR_pciconfig_iobase
#define SYS_pciconfig_read __NR_pciconfig_read
#define SYS_pciconfig_write __NR_pciconfig_write
#define SYS_mq_open __NR_mq_open
#define SYS_mq_unlink __NR_mq_unlink
#define SYS_mq_timedsend __NR_mq_timedsend
#define SYS_mq_timedreceive __NR_mq_timedreceive
#define SYS_mq_notify __NR_mq_notify
#define SYS_mq_getsetattr __NR_mq_getsetattr
#define SYS_waitid __NR_waitid
#define SYS_socket __NR_socket
#define SYS_bind __NR_bind
#define SYS_connect __NR_connect
#define SYS_listen __NR_listen
#define SYS_accept __NR_accept
#define SYS_getsockname __NR_getsockname
#define SYS_getpeername __NR_getpeername
#define SYS_socketpair __NR_socketpair
#define SYS_send __NR_send
#define SYS_sendto __NR_sendto
#define SYS_recv __NR_recv
#define SYS_recvfrom __NR_recvfrom
#define SYS_shutdown __NR_shutdown
#define SYS_setsockopt __NR_setsockopt
#define SYS_getsockopt __NR_getsockopt
#define SYS_sendmsg __NR_sendmsg
#define SYS_recvmsg __NR_recvmsg
#define SYS_semop __NR_semop
#define SYS_semget __NR_semget
#define SYS_semctl __NR_semctl
#define SYS_msgsnd __NR_msgsnd
#define SYS_msgrcv __NR_msgrcv
#define SYS_msgget __NR_msgget
#define SYS_msgctl __NR_msgctl
#define SYS_shmat __NR_shmat
#define SYS_shmdt __NR_shmdt
#define SYS_shmget __NR_shmget
#define SYS_shmctl __NR_shmctl
#define SYS_add_key __NR_add_key
#define SYS_request_key __NR_request_key
#define SYS_keyctl __NR_keyctl
#define SYS_semtimedop __NR_semtimedop
#define SYS_vserver __NR_vserver
#define SYS_ioprio_set __NR_ioprio_set
#define SYS_ioprio_get __NR_ioprio_get
#define SYS_inotify_init __NR_inotify_init
#define SYS_inotify_add_watch __NR_inotify_add_watch
#define SYS_inotify_rm_watch __NR_inotify_rm_watch
#define SYS_mbind __NR_mbind
#define SYS_get_mempolicy __NR_get_mempolicy
#define SYS_set_mempolicy __NR_set_mempolicy
#define SYS_openat __NR_openat
#define SYS_mkdirat __NR_mkdirat
#define SYS_mknodat __NR_mknodat
#define SYS_fchownat __NR_fchownat
#define SYS_futimesat __NR_futimesat
#define SYS_fstatat64 __NR_fstatat64
#define SYS_unlinkat __NR_unlinkat
#define SYS_renameat __NR_renameat
#define SYS_linkat __NR_linkat
#define SYS_symlinkat __NR_symlinkat
#define SYS_readlinkat __NR_readlinkat
#define SYS_fchmodat __NR_fchmodat
#define SYS_faccessat __NR_faccessat
#define SYS_pselect6 __NR_pselect6
#define SYS_ppoll __NR_ppoll
#define SYS_unshare __NR_unshare
#define SYS_set_robust_list __NR_set_robust_list
#define SYS_get_robust_list __NR_get_robust_list
#define SYS_splice __NR_splice
/* SYS_sync_file_range2 at the end is this same number under its generic name. */
#define SYS_arm_sync_file_range __NR_arm_sync_file_range
#define SYS_tee __NR_tee
#define SYS_vmsplice __NR_vmsplice
#define SYS_move_pages __NR_move_pages
#define SYS_getcpu __NR_getcpu
#define SYS_epoll_pwait __NR_epoll_pwait
#define SYS_kexec_load __NR_kexec_load
#define SYS_utimensat __NR_utimensat
#define SYS_signalfd __NR_signalfd
#define SYS_timerfd_create __NR_timerfd_create
#define SYS_eventfd __NR_eventfd
#define SYS_fallocate __NR_fallocate
#define SYS_timerfd_settime __NR_timerfd_settime
#define SYS_timerfd_gettime __NR_timerfd_gettime
#define SYS_signalfd4 __NR_signalfd4
#define SYS_eventfd2 __NR_eventfd2
#define SYS_epoll_create1 __NR_epoll_create1
#define SYS_dup3 __NR_dup3
#define SYS_pipe2 __NR_pipe2
#define SYS_inotify_init1 __NR_inotify_init1
#define SYS_preadv __NR_preadv
#define SYS_pwritev __NR_pwritev
#define SYS_rt_tgsigqueueinfo __NR_rt_tgsigqueueinfo
#define SYS_perf_event_open __NR_perf_event_open
#define SYS_recvmmsg __NR_recvmmsg
#define SYS_accept4 __NR_accept4
#define SYS_fanotify_init __NR_fanotify_init
#define SYS_fanotify_mark __NR_fanotify_mark
#define SYS_prlimit64 __NR_prlimit64
#define SYS_name_to_handle_at __NR_name_to_handle_at
#define SYS_open_by_handle_at __NR_open_by_handle_at
#define SYS_clock_adjtime __NR_clock_adjtime
#define SYS_syncfs __NR_syncfs
#define SYS_sendmmsg __NR_sendmmsg
#define SYS_setns __NR_setns
#define SYS_process_vm_readv __NR_process_vm_readv
#define SYS_process_vm_writev __NR_process_vm_writev
#define SYS_kcmp __NR_kcmp
#define SYS_finit_module __NR_finit_module
#define SYS_sched_setattr __NR_sched_setattr
#define SYS_sched_getattr __NR_sched_getattr
#define SYS_renameat2 __NR_renameat2
#define SYS_seccomp __NR_seccomp
#define SYS_getrandom __NR_getrandom
#define SYS_memfd_create __NR_memfd_create
#define SYS_bpf __NR_bpf
#define SYS_execveat __NR_execveat
#define SYS_userfaultfd __NR_userfaultfd
#define SYS_membarrier __NR_membarrier
#define SYS_mlock2 __NR_mlock2
#define SYS_copy_file_range __NR_copy_file_range
#define SYS_preadv2 __NR_preadv2
#define SYS_pwritev2 __NR_pwritev2
#define SYS_pkey_mprotect __NR_pkey_mprotect
#define SYS_pkey_alloc __NR_pkey_alloc
#define SYS_pkey_free __NR_pkey_free
#define SYS_statx __NR_statx
#define SYS_rseq __NR_rseq
#define SYS_io_pgetevents __NR_io_pgetevents
#define SYS_migrate_pages __NR_migrate_pages
#define SYS_kexec_file_load __NR_kexec_file_load
/* SYS_clock_gettime64 and the names after it through SYS_sched_rr_get_interval_time64 are the
   64-bit-seconds calls. */
#define SYS_clock_gettime64 __NR_clock_gettime64
#define SYS_clock_settime64 __NR_clock_settime64
#define SYS_clock_adjtime64 __NR_clock_adjtime64
#define SYS_clock_getres_time64 __NR_clock_getres_time64
#define SYS_clock_nanosleep_time64 __NR_clock_nanosleep_time64
#define SYS_timer_gettime64 __NR_timer_gettime64
#define SYS_timer_settime64 __NR_timer_settime64
#define SYS_timerfd_gettime64 __NR_timerfd_gettime64
#define SYS_timerfd_settime64 __NR_timerfd_settime64
#define SYS_utimensat_time64 __NR_utimensat_time64
#define SYS_pselect6_time64 __NR_pselect6_time64
#define SYS_ppoll_time64 __NR_ppoll_time64
#define SYS_io_pgetevents_time64 __NR_io_pgetevents_time64
#define SYS_recvmmsg_time64 __NR_recvmmsg_time64
#define SYS_mq_timedsend_time64 __NR_mq_timedsend_time64
#define SYS_mq_timedreceive_time64 __NR_mq_timedreceive_time64
#define SYS_semtimedop_time64 __NR_semtimedop_time64
#define SYS_rt_sigtimedwait_time64 __NR_rt_sigtimedwait_time64
#define SYS_futex_time64 __NR_futex_time64
#define SYS_sched_rr_get_interval_time64 __NR_sched_rr_get_interval_time64
#define SYS_pidfd_send_signal __NR_pidfd_send_signal
#define SYS_io_uring_setup __NR_io_uring_setup
#define SYS_io_uring_enter __NR_io_uring_enter
#define SYS_io_uring_register __NR_io_uring_register
#define SYS_open_tree __NR_open_tree
#define SYS_move_mount __NR_move_mount
#define SYS_fsopen __NR_fsopen
#define SYS_fsconfig __NR_fsconfig
#define SYS_fsmount __NR_fsmount
#define SYS_fspick __NR_fspick
#define SYS_pidfd_open __NR_pidfd_open
#define SYS_clone3 __NR_clone3
#define SYS_close_range __NR_close_range
#define SYS_openat2 __NR_openat2
#define SYS_pidfd_getfd __NR_pidfd_getfd
#define SYS_faccessat2 __NR_faccessat2
#define SYS_process_madvise __NR_process_madvise
#define SYS_epoll_pwait2 __NR_epoll_pwait2
#define SYS_mount_setattr __NR_mount_setattr
#define SYS_quotactl_fd __NR_quotactl_fd
#define SYS_landlock_create_ruleset __NR_landlock_create_ruleset
#define SYS_landlock_add_rule __NR_landlock_add_rule
#define SYS_landlock_restrict_self __NR_landlock_restrict_self
#define SYS_process_mrelease __NR_process_mrelease
#define SYS_futex_waitv __NR_futex_waitv
#define SYS_set_mempolicy_home_node __NR_set_mempolicy_home_node
/* Same value as SYS_arm_sync_file_range, since the __NR_ alias it expands to is 341 plus the base. */
#define SYS_sync_file_range2 __NR_sync_file_range2

KEEL_BEGIN_DECLS
/* Makes kernel call number with up to six word arguments, passed on as
   they are: a 64-bit argument must start at an even argument position, as
   the kernel reads it from a register pair (put a 0 word before it where
   needed). -1 with errno on failure. */
long syscall(long number, ...);
KEEL_END_DECLS

#endif
