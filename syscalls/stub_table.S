@ The kernel-call stubs, 8 bytes each, back to back in a fixed order:
@   push {r4, r5, r7, lr}      16-bit Thumb
@   bl   dispatch_system_call  32-bit Thumb
@   .short <call number>       read by the dispatcher, never executed
@ Every stub is the symbol keel_sys_<call>; those that are public get
@ their standard name as an alias below the table.

    .syntax unified
    .arch armv7-a
    .thumb
    .text
    .p2align 3

    .macro stub name, number
    .globl keel_sys_\name
    .type keel_sys_\name, %function
    .thumb_func
keel_sys_\name:
    push {r4, r5, r7, lr}
    bl dispatch_system_call
    .short \number
    .size keel_sys_\name, 8
    .endm

    .globl system_call_stubs
system_call_stubs:
    stub exit, 1
    stub clone, 120
    stub fork, 2
    stub getpid, 20
    stub setpgid, 57
    stub getpgid, 132
    stub getppid, 64
    stub setsid, 66
    stub getsid, 147
    stub wait4, 114
    stub execve, 11
    stub nice, 34
    stub getpriority, 96
    stub setpriority, 97
    stub getrusage, 77
    stub sched_setscheduler, 156
    stub sched_setaffinity, 241
    stub sched_getaffinity, 242
    stub sched_yield, 158
    stub prctl, 172
    stub setuid32, 213
    stub setgid32, 214
    stub getuid32, 199
    stub getgid32, 200
    stub geteuid32, 201
    stub getegid32, 202
    stub getgroups32, 205
    stub setgroups32, 206
    stub setreuid32, 203
    stub setregid32, 204
    stub setfsuid32, 215
    stub setfsgid32, 216
    stub setresuid32, 208
    stub capget, 184
    stub capset, 185
    stub mount, 21
    stub umount2, 52
    stub pivot_root, 218
    stub sync, 36
    stub statfs64, 266
    stub fstatfs64, 267
    stub swapon, 87
    stub swapoff, 115
    stub access, 33
    stub link, 9
    stub linkat, 330
    stub unlink, 10
    stub unlinkat, 328
    stub chdir, 12
    stub fchdir, 133
    stub rename, 38
    stub renameat, 329
    stub mknod, 14
    stub mknodat, 324
    stub chmod, 15
    stub fchmod, 94
    stub fchmodat, 333
    stub mkdir, 39
    stub mkdirat, 323
    stub rmdir, 40
    stub pipe, 42
    stub umask, 60
    stub chroot, 61
    stub symlink, 83
    stub symlinkat, 331
    stub readlink, 85
    stub readlinkat, 332
    stub stat64, 195
    stub lstat64, 196
    stub fstat64, 197
    stub fstatat64, 327
    stub getdents64, 217
    stub chown32, 212
    stub fchown32, 207
    stub fchownat, 325
    stub lchown32, 198
    stub getcwd, 183
    stub utimes, 269
    stub futimesat, 326
    stub inotify_init, 316
    stub inotify_add_watch, 317
    stub inotify_rm_watch, 318
    stub open, 5
    stub openat, 322
    stub read, 3
    stub write, 4
    stub close, 6
    stub _llseek, 140
    stub dup, 41
    stub dup2, 63
    stub fcntl64, 221
    stub ioctl, 54
    stub flock, 143
    stub _newselect, 142
    stub pselect6, 335
    stub poll, 168
    stub ppoll, 336
    stub fsync, 118
    stub fdatasync, 148
    stub readv, 145
    stub writev, 146
    stub ftruncate64, 194
    stub pread64, 180
    stub pwrite64, 181
    stub fdatasync_again, 148
    stub splice, 340
    stub tee, 342
    stub sendfile64, 239
    stub rt_sigaction, 174
    stub rt_sigsuspend, 179
    stub rt_sigpending, 176
    stub rt_sigprocmask, 175
    stub kill, 37
    stub getitimer, 105
    stub setitimer, 104
    stub times, 43
    stub gettimeofday, 78
    stub settimeofday, 79
    stub nanosleep, 162
    stub pause, 29
    stub brk, 45
    stub munmap, 91
    stub mremap, 163
    stub msync, 144
    stub mprotect, 125
    stub mmap2, 192
    stub uname, 122
    stub setdomainname, 121
    stub sethostname, 74
    stub init_module, 128
    stub delete_module, 129
    stub reboot, 88
    stub syslog, 103
    stub sysinfo, 116
    stub kexec_load, 347
    stub socket, 281
    stub bind, 282
    stub connect, 283
    stub listen, 284
    stub accept, 285
    stub getsockname, 286
    stub getpeername, 287
    stub socketpair, 288
    stub sendto, 290
    stub recvfrom, 292
    stub shutdown, 293
    stub setsockopt, 294
    stub getsockopt, 295
    stub sendmsg, 296
    stub recvmsg, 297
    stub mlock, 150
    stub munlock, 151
    stub mlockall, 152
    stub munlockall, 153
    stub utimensat, 348
    stub faccessat, 334
    stub faccessat2, 439
    stub clock_gettime, 263
    stub clock_getres, 264
    stub prlimit64, 369
    stub getrandom, 384
    stub madvise, 220
    stub clock_settime, 262
    stub clock_nanosleep, 265
    stub statx, 397
    stub clock_gettime64, 403
    stub clock_settime64, 404
    stub clock_getres_time64, 406
    stub clock_nanosleep_time64, 407
    stub utimensat_time64, 412
    stub pselect6_time64, 413
    stub ppoll_time64, 414
    stub timer_create, 257
    stub timer_settime, 258
    stub timer_gettime, 259
    stub timer_getoverrun, 260
    stub timer_delete, 261
    stub timerfd_create, 350
    stub timerfd_settime, 353
    stub timerfd_gettime, 354
    stub sched_rr_get_interval, 161
    stub timer_gettime64, 408
    stub timer_settime64, 409
    stub timerfd_gettime64, 410
    stub timerfd_settime64, 411
    stub sched_rr_get_interval_time64, 423
    stub setxattr, 226
    stub lsetxattr, 227
    stub fsetxattr, 228
    stub getxattr, 229
    stub lgetxattr, 230
    stub fgetxattr, 231
    stub listxattr, 232
    stub llistxattr, 233
    stub flistxattr, 234
    stub removexattr, 235
    stub lremovexattr, 236
    stub fremovexattr, 237
    stub personality, 136
    stub unshare, 337
    stub setns, 375
    stub syncfs, 373
    stub readahead, 225
    stub fallocate, 352
    stub arm_fadvise64_64, 270
    stub pipe2, 359
    stub dup3, 358
    stub truncate64, 193
    stub rt_sigtimedwait, 177
    stub rt_sigqueueinfo, 178
    stub shmget, 307
    stub shmat, 305
    stub shmdt, 306
    stub shmctl, 308
    stub semget, 299
    stub semop, 298
    stub semtimedop, 312
    stub semctl, 300
    stub msgget, 303
    stub msgsnd, 301
    stub msgrcv, 302
    stub msgctl, 304
    stub rt_sigtimedwait_time64, 421
    stub semtimedop_time64, 420
system_call_stubs_end:
    .size system_call_stubs, system_call_stubs_end - system_call_stubs

@ Public names. A stub not listed here stays internal: a wrapper of the
@ same standard name stands in front of it (open, getcwd, lseek, ...).
    .macro public cname, name
    .globl \cname
    .thumb_set \cname, keel_sys_\name
    .endm
    .macro public_same name
    public \name, \name
    .endm

    public _exit, exit
    public _Exit, exit
    public setuid, setuid32
    public setgid, setgid32
    public getuid, getuid32
    public getgid, getgid32
    public geteuid, geteuid32
    public getegid, getegid32
    public getgroups, getgroups32
    public setgroups, setgroups32
    public setreuid, setreuid32
    public setregid, setregid32
    public setfsuid, setfsuid32
    public setfsgid, setfsgid32
    public setresuid, setresuid32
    public chown, chown32
    public fchown, fchown32
    public lchown, lchown32
    public stat, stat64
    public lstat, lstat64
    public fstat, fstat64
    public fstatat, fstatat64
    public fcntl, fcntl64
    public ftruncate, ftruncate64
    public pread, pread64
    public pwrite, pwrite64
    public sendfile, sendfile64
    public select, _newselect
    public kernel_log_control, syslog
    public prlimit, prlimit64
    public getrandom, getrandom
@ A timer_t handle is the kernel's timer number, passed in r0 unchanged.
    public timer_getoverrun, timer_getoverrun
    public timer_delete, timer_delete
    public timerfd_create, timerfd_create
    public truncate, truncate64
@ readahead, fallocate and truncate64 take their 64-bit offsets in the
@ register pairs and stack words the kernel reads them from: no wrapper.
@ off_t and struct stat are already 64-bit: the *64 names of the large-file
@ interface are the same calls.
    public stat64, stat64
    public lstat64, lstat64
    public fstat64, fstat64
    public fstatat64, fstatat64
    public ftruncate64, ftruncate64
    public pread64, pread64
    public pwrite64, pwrite64
    public truncate64, truncate64

    .irp name, clone, fork, getpid, setpgid, getpgid, getppid, setsid, getsid, wait4, execve, nice, setpriority, getrusage, sched_setscheduler, sched_setaffinity, sched_getaffinity, sched_yield, prctl, capget, capset, mount, umount2, pivot_root, sync, swapon, swapoff, access, link, linkat, unlink, unlinkat, chdir, fchdir, rename, renameat, mknod, mknodat, chmod, fchmod, fchmodat, mkdir, mkdirat, rmdir, pipe, umask, chroot, symlink, symlinkat, readlink, readlinkat, getdents64, fchownat, utimes, futimesat, inotify_init, inotify_add_watch, inotify_rm_watch, openat, read, write, close, dup, dup2, ioctl, flock, poll, fsync, fdatasync, readv, writev, splice, tee, kill, getitimer, setitimer, times, gettimeofday, settimeofday, nanosleep, pause, munmap, mremap, msync, mprotect, uname, setdomainname, sethostname, init_module, delete_module, sysinfo, kexec_load, socket, bind, connect, listen, accept, getsockname, getpeername, socketpair, sendto, recvfrom, shutdown, setsockopt, getsockopt, sendmsg, recvmsg, mlock, munlock, mlockall, munlockall, utimensat, clock_gettime, clock_getres, setxattr, lsetxattr, fsetxattr, getxattr, lgetxattr, fgetxattr, listxattr, llistxattr, flistxattr, removexattr, lremovexattr, fremovexattr, personality, unshare, setns, syncfs, readahead, fallocate, pipe2, dup3, shmget, shmat, shmdt, semget, semop, msgget, msgsnd, msgrcv
    public_same \name
    .endr

    .section .note.GNU-stack, "", %progbits
