// System V IPC. The get, attach, operation and message calls are the
// kernel's stubs themselves (semtimedop, which takes a time, is in
// syscalls/time_calls.cpp); the three control calls pass IPC_64 with the
// command, so that the kernel writes its 64-bit-aware records (32-bit
// ids, each time as a low and a high word). The public records are those
// with time_t fields after them: the commands that report a record fill
// those in from the words. The high words are cleared before the call:
// older kernels, and qemu's user mode, leave them as they were. ftok
// makes a key from a file.

#include <stdarg.h>
#include <stdint.h>
#include <sys/ipc.h>
#include <sys/msg.h>
#include <sys/sem.h>
#include <sys/shm.h>
#include <sys/stat.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"

namespace keel {

namespace {
constexpr int ipc_64 = 0x100;

time_t joined(unsigned long low, unsigned long high) {
    return static_cast<time_t>((static_cast<uint64_t>(high) << 32) | low);
}
}  // namespace

int shmctl(int id, int command, struct shmid_ds *buf) {
    bool reports = command == IPC_STAT || command == SHM_STAT || command == SHM_STAT_ANY;
    if (reports) buf->__shm_atime_hi = buf->__shm_dtime_hi = buf->__shm_ctime_hi = 0;
    int result = kernel::shmctl(id, command | ipc_64, buf);
    if (result >= 0 && reports) {
        buf->shm_atime = joined(buf->__shm_atime_lo, buf->__shm_atime_hi);
        buf->shm_dtime = joined(buf->__shm_dtime_lo, buf->__shm_dtime_hi);
        buf->shm_ctime = joined(buf->__shm_ctime_lo, buf->__shm_ctime_hi);
    }
    return result;
}

int msgctl(int id, int command, struct msqid_ds *buf) {
    bool reports = command == IPC_STAT || command == MSG_STAT || command == MSG_STAT_ANY;
    if (reports) buf->__msg_stime_hi = buf->__msg_rtime_hi = buf->__msg_ctime_hi = 0;
    int result = kernel::msgctl(id, command | ipc_64, buf);
    if (result >= 0 && reports) {
        buf->msg_stime = joined(buf->__msg_stime_lo, buf->__msg_stime_hi);
        buf->msg_rtime = joined(buf->__msg_rtime_lo, buf->__msg_rtime_hi);
        buf->msg_ctime = joined(buf->__msg_ctime_lo, buf->__msg_ctime_hi);
    }
    return result;
}

// The fourth argument is a union of an int and pointers: one word either
// way, read as such only by the commands that take it.
int semctl(int id, int number, int command, ...) {
    unsigned long argument = 0;
    switch (command) {
    case IPC_SET: case IPC_STAT: case IPC_INFO: case GETALL: case SETVAL: case SETALL:
    case SEM_STAT: case SEM_INFO: case SEM_STAT_ANY: {
        va_list ap;
        va_start(ap, command);
        argument = va_arg(ap, unsigned long);
        va_end(ap);
        break;
    }
    }
    bool reports = command == IPC_STAT || command == SEM_STAT || command == SEM_STAT_ANY;
    auto *buf = reinterpret_cast<struct semid_ds *>(argument);
    if (reports) buf->__sem_otime_hi = buf->__sem_ctime_hi = 0;
    int result = kernel::semctl(id, number, command | ipc_64, argument);
    if (result >= 0 && reports) {
        buf->sem_otime = joined(buf->__sem_otime_lo, buf->__sem_otime_hi);
        buf->sem_ctime = joined(buf->__sem_ctime_lo, buf->__sem_ctime_hi);
    }
    return result;
}

// The same layout as other C libraries: the low 16 bits of the inode, the
// low 8 of the device, the low 8 of id at the top.
key_t ftok(const char *path, int id) {
    struct stat st;
    if (kernel::stat64(path, &st) != 0) return -1;
    return static_cast<key_t>((st.st_ino & 0xffff) | ((st.st_dev & 0xff) << 16) |
                              ((static_cast<unsigned>(id) & 0xff) << 24));
}

}  // namespace keel

KEEL_EXPORT(shmctl)
KEEL_EXPORT(msgctl)
KEEL_EXPORT(semctl)
KEEL_EXPORT(ftok)
