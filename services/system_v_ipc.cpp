// System V IPC. The get, attach, operation and message calls are the
// kernel's stubs themselves; the three control calls pass IPC_64 with
// the command, so that the kernel writes its 64-bit-aware records (32-bit
// ids, the high words of the times), which are the public ones. ftok
// makes a key from a file.

#include <stdarg.h>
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
}

int shmctl(int id, int command, struct shmid_ds *buf) {
    return kernel::shmctl(id, command | ipc_64, buf);
}

int msgctl(int id, int command, struct msqid_ds *buf) {
    return kernel::msgctl(id, command | ipc_64, buf);
}

// The fourth argument is a union of an int and pointers: one word either
// way, read as such only by the commands that take it.
int semctl(int id, int number, int command, ...) {
    unsigned long argument = 0;
    switch (command) {
    case IPC_SET: case IPC_STAT: case IPC_INFO: case GETALL: case SETVAL: case SETALL:
    case SEM_STAT: case SEM_INFO: {
        va_list ap;
        va_start(ap, command);
        argument = va_arg(ap, unsigned long);
        va_end(ap);
        break;
    }
    }
    return kernel::semctl(id, number, command | ipc_64, argument);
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
