/* The records of an ARM core dump and of the debugger's register requests
   (PTRACE_GETREGS, PTRACE_GETFPREGS, PTRACE_GETVFPREGS), with the page
   size constants that come with them. */
#ifndef KEEL_SYS_USER_H
#define KEEL_SYS_USER_H

#include <keel/defs.h>

#define PAGE_SHIFT 12
#define PAGE_SIZE (1UL << PAGE_SHIFT)
#define PAGE_MASK (~(PAGE_SIZE - 1))
#define NBPG PAGE_SIZE
#define UPAGES 1
#define HOST_TEXT_START_ADDR (u.start_code)
#define HOST_STACK_END_ADDR (u.start_stack + u.u_ssize * NBPG)

/* The registers of the old floating-point emulator: eight 12-byte values
   and the status words. */
struct user_fpregs {
    struct fp_reg {
        unsigned int sign1 : 1;
        unsigned int unused : 15;
        unsigned int sign2 : 1;
        unsigned int exponent : 14;
        unsigned int j : 1;
        unsigned int mantissa1 : 31;
        unsigned int mantissa0 : 32;
    } fpregs[8];
    unsigned int fpsr : 32;
    unsigned int fpcr : 32;
    unsigned char ftype[8];
    unsigned int init_flag;
};
KEEL_STATIC_ASSERT(sizeof(struct user_fpregs) == 116, "user_fpregs is 116 bytes");

/* r0-r15, cpsr and the r0 of the interrupted call. */
struct user_regs {
    unsigned long uregs[18];
};
KEEL_STATIC_ASSERT(sizeof(struct user_regs) == 72, "user_regs is 18 words");

/* The VFP registers d0-d31 and the status register. */
struct user_vfp {
    unsigned long long fpregs[32];
    unsigned long fpscr;
};
KEEL_STATIC_ASSERT(sizeof(struct user_vfp) == 264, "user_vfp is 264 bytes");

struct user_vfp_exc {
    unsigned long fpexc;
    unsigned long fpinst;
    unsigned long fpinst2;
};

struct user {
    struct user_regs regs;
    int u_fpvalid;
    unsigned long int u_tsize;
    unsigned long int u_dsize;
    unsigned long int u_ssize;
    unsigned long start_code;
    unsigned long start_stack;
    long int signal;
    int reserved;
    struct user_regs *u_ar0;
    unsigned long magic;
    char u_comm[32];
    int u_debugreg[8];
    struct user_fpregs u_fp;
    struct user_fpregs *u_fp0;
};
KEEL_STATIC_ASSERT(sizeof(struct user) == 296, "the core dump header is 296 bytes");

#endif
