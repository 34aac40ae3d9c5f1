/* System data types for 32-bit ARM Linux: long and pointers are 32 bits;
   file offsets, time_t and suseconds_t 64 bits; user and group ids 32
   bits. */
#ifndef KEEL_SYS_TYPES_H
#define KEEL_SYS_TYPES_H

#include <stddef.h>
#include <stdint.h>
#include <keel/defs.h>

typedef int ssize_t;
typedef long long off_t;
typedef long long off64_t;
typedef long long loff_t;
typedef int pid_t;
typedef unsigned int uid_t;
typedef unsigned int gid_t;
typedef unsigned int id_t;
typedef unsigned int mode_t;
typedef unsigned int nlink_t;
typedef unsigned long long dev_t;
typedef unsigned long long ino_t;
typedef long blksize_t;
typedef long long blkcnt_t;
typedef unsigned long long fsblkcnt_t;
typedef unsigned long long fsfilcnt_t;
/* The kernel's UAPI headers (<linux/input.h>, ...) pick their 64-bit
   forms when this is defined. */
#ifndef __USE_TIME_BITS64
#define __USE_TIME_BITS64 1
#endif
typedef long long time_t;
typedef long long suseconds_t;
typedef unsigned int useconds_t;
typedef long clock_t;
typedef int clockid_t;
/* A per-process timer: the kernel's timer number carried in a pointer-sized
   handle, as glibc and musl hand it out. */
#ifndef KEEL_TIMER_T_DEFINED
#define KEEL_TIMER_T_DEFINED
typedef void *timer_t;
#endif
typedef int key_t;
typedef char *caddr_t;
typedef unsigned char u_char;
typedef unsigned short u_short;
typedef unsigned int u_int;
typedef unsigned long u_long;
typedef uint8_t u_int8_t;
typedef uint16_t u_int16_t;
typedef uint32_t u_int32_t;
typedef uint64_t u_int64_t;

/* As on glibc and musl, this header also gives select's fd_set and
   struct timeval: programs such as e2fsprogs and iproute2 expect them. */
#include <sys/select.h>

#endif
