/* The stub table's shape, read through the public names: each public name
   is a slot of the export table, one Thumb-2 "b.w" to its stub; the stubs
   are 8 bytes apart in the table's order, each one "push {r4, r5, r7, lr}",
   a call, then its kernel call number. */
#include <keel/extras.h>
#include <signal.h>
#include <sys/klog.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "check.h"

/* The standard name stat, which programs built before time_t grew call,
   is still the kernel's stat64 stub (the current header binds stat to its
   64-bit entry instead). */
extern int stat_32bit_times(const char *path, void *record) __asm__("stat");

static const unsigned char *code(const void *function) {
    /* Thumb function addresses carry bit 0. */
    return (const unsigned char *)((unsigned long)function & ~1UL);
}

/* Where the slot of a public function branches to, or null when the slot
   is not a single "b.w" (encoding T4: 11110 S imm10, 10 J1 1 J2 imm11). */
static const unsigned char *slot_target(const void *function) {
    const unsigned char *p = code(function);
    unsigned first = p[0] | p[1] << 8, second = p[2] | p[3] << 8;
    if ((first & 0xf800) != 0xf000 || (second & 0xd000) != 0x9000) return 0;
    unsigned s = first >> 10 & 1, j1 = second >> 13 & 1, j2 = second >> 11 & 1;
    unsigned i1 = !(j1 ^ s), i2 = !(j2 ^ s);
    long offset = (long)((first & 0x3ff) << 12 | (second & 0x7ff) << 1 | i2 << 22 | i1 << 23);
    if (s) offset -= 1L << 24;
    return p + 4 + offset;
}

static unsigned call_number(const unsigned char *stub) {
    return stub[6] | (unsigned)stub[7] << 8;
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
        {"stat", (const void *)stat_32bit_times, 195, 67},
        {"read", (const void *)read, 3, 84},
        {"write", (const void *)write, 4, 85},
        {"fdatasync", (const void *)fdatasync, 148, 98},
        {"kill", (const void *)kill, 37, 112},
        {"kernel_log_control", (const void *)kernel_log_control, 103, 132},
        {"recvmsg", (const void *)recvmsg, 297, 149},
    };
    const unsigned char *base = slot_target((const void *)_exit);
    CHECK(base != 0);
    if (base == 0) return check_done();

    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        check_case(rows[i].name);
        const unsigned char *p = slot_target(rows[i].stub);
        CHECK(p != 0);
        if (p == 0) continue;
        CHECK_INT(p - base, rows[i].index * 8);
        /* push {r4, r5, r7, lr} is 0xb5b0 */
        CHECK_UINT(p[0] | p[1] << 8, 0xb5b0);
        /* the second half is a 32-bit Thumb BL: 0xf000 prefix, 0xd000 suffix */
        CHECK_UINT((p[3] & 0xf8), 0xf0);
        CHECK_UINT((p[5] & 0xd0), 0xd0);
        CHECK_UINT(call_number(p), rows[i].number);
    }
    return check_done();
}
