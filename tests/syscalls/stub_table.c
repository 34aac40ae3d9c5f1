/* The stub table's shape, read through the public names: stubs are 8
   bytes apart in the table's order, each one "push {r4, r5, r7, lr}",
   a call, then its kernel call number. */
#include <keel/extras.h>
#include <signal.h>
#include <sys/klog.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "check.h"

static const unsigned char *code(const void *function) {
    /* Thumb function addresses carry bit 0. */
    return (const unsigned char *)((unsigned long)function & ~1UL);
}

static unsigned call_number(const void *stub) {
    const unsigned char *p = code(stub);
    return p[6] | (unsigned)p[7] << 8;
}

int main(void) {
    static const struct {
        const char *name;
        const void *stub;
        unsigned number;
        int index; /* position in the table */
    } rows[] = {
        {"_exit", (const void *)_exit, 1, 0},
        {"fork", (const void *)fork, 2, 2},
        {"getpid", (const void *)getpid, 20, 3},
        {"setuid", (const void *)setuid, 213, 20},
        {"getdents64", (const void *)getdents64, 217, 71},
        {"stat", (const void *)stat, 195, 67},
        {"read", (const void *)read, 3, 84},
        {"write", (const void *)write, 4, 85},
        {"fdatasync", (const void *)fdatasync, 148, 98},
        {"sigprocmask", (const void *)sigprocmask, 126, 111},
        {"kernel_log_control", (const void *)kernel_log_control, 103, 132},
        {"recvmsg", (const void *)recvmsg, 297, 149},
    };
    const unsigned char *base = code((const void *)_exit);

    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        check_case(rows[i].name);
        const unsigned char *p = code(rows[i].stub);
        CHECK_INT(p - base, rows[i].index * 8);
        /* push {r4, r5, r7, lr} is 0xb5b0 */
        CHECK_UINT(p[0] | p[1] << 8, 0xb5b0);
        /* the second half is a 32-bit Thumb BL: 0xf000 prefix, 0xd000 suffix */
        CHECK_UINT((p[3] & 0xf8), 0xf0);
        CHECK_UINT((p[5] & 0xd0), 0xd0);
        CHECK_UINT(call_number(rows[i].stub), rows[i].number);
    }
    return check_done();
}
