/* Installs a signal handler straight through the kernel's old-style
   sigaction call (67), for tests that run before keel has a sigaction of
   its own. The record is the kernel's: handler, one mask word (signals
   1-32), flags, restorer. With no SA_RESTORER in the flags the kernel (or
   qemu) supplies the return path from the handler itself.

     raw_signal(SIGFPE, count_handler);  -- 0, or the kernel's -errno */
#ifndef KEEL_TEST_RAW_SIGACTION_H
#define KEEL_TEST_RAW_SIGACTION_H

struct raw_old_sigaction {
    void (*handler)(int);
    unsigned long mask;
    unsigned long flags;
    void (*restorer)(void);
};
_Static_assert(sizeof(struct raw_old_sigaction) == 16, "kernel record is 4 words");

/* r7 carries the call number; it is saved by hand because the compiler
   may not be told that an asm statement clobbers it in Thumb code. The
   kernel's result comes back unchanged: 0, or -errno. */
int raw_sigaction(int signal, const struct raw_old_sigaction *action,
                  struct raw_old_sigaction *old);
__asm__(".pushsection .text.raw_sigaction, \"ax\", %progbits\n"
        ".thumb\n"
        ".p2align 1\n"
        ".globl raw_sigaction\n"
        ".type raw_sigaction, %function\n"
        ".thumb_func\n"
        "raw_sigaction:\n"
        "    push {r7, lr}\n"
        "    movs r7, #67\n"
        "    svc #0\n"
        "    pop {r7, pc}\n"
        ".size raw_sigaction, . - raw_sigaction\n"
        ".popsection\n");

static int raw_signal(int signal, void (*handler)(int)) {
    struct raw_old_sigaction action = {handler, 0, 0, 0};
    return raw_sigaction(signal, &action, 0);
}

#endif
