// The kernel's own time records. Its original calls on 32-bit ARM take
// 32-bit seconds (the records below marked 32); the *_time64 calls added
// in Linux 5.1 take two 64-bit words, whatever the width of long.
#pragma once

#include <stdint.h>

namespace keel::kernel {
struct timespec32 {
    int32_t tv_sec;
    int32_t tv_nsec;
};
struct timeval32 {
    int32_t tv_sec;
    int32_t tv_usec;
};
struct itimerval32 {
    timeval32 it_interval;
    timeval32 it_value;
};
struct timespec64 {
    int64_t tv_sec;
    int64_t tv_nsec;
};
// The per-process and descriptor timers' settings: interval, then value.
struct itimerspec32 {
    timespec32 it_interval;
    timespec32 it_value;
};
struct itimerspec64 {
    timespec64 it_interval;
    timespec64 it_value;
};
// getrusage's and wait4's record: two 32-bit timevals and 14 counters.
struct rusage32 {
    timeval32 ru_utime;
    timeval32 ru_stime;
    int32_t counters[14];
};
static_assert(sizeof(timespec64) == 16 && sizeof(rusage32) == 72);

// statx's record (Linux 4.11), of which keel reads the basic fields.
struct statx_time {
    int64_t tv_sec;
    uint32_t tv_nsec;
    int32_t reserved;
};
struct statx_record {
    uint32_t stx_mask, stx_blksize;
    uint64_t stx_attributes;
    uint32_t stx_nlink, stx_uid, stx_gid;
    uint16_t stx_mode, spare0;
    uint64_t stx_ino, stx_size, stx_blocks, stx_attributes_mask;
    statx_time stx_atime, stx_btime, stx_ctime, stx_mtime;
    uint32_t stx_rdev_major, stx_rdev_minor, stx_dev_major, stx_dev_minor;
    uint64_t spare[14];
};
static_assert(sizeof(statx_record) == 256 && __builtin_offsetof(statx_record, stx_atime) == 64 &&
              __builtin_offsetof(statx_record, stx_rdev_major) == 128);
}  // namespace keel::kernel
