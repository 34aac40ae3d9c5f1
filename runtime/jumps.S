@ setjmp, longjmp and sigsetjmp. They move the stack pointer and the
@ callee-saved registers, which only assembly can do.
@
@ The record (jmp_buf, ten words):
@   word 0      return address of the setjmp call (lr, Thumb bit kept)
@   words 1-8   r4, r5, r6, r7, r8, r9, r10, r11
@   word 9      sp at the call
@ The hard-float convention also makes d8-d15 callee-saved, but the record
@ has no room for them and its layout is fixed: they are neither saved nor
@ restored (see <setjmp.h>).
@
@ sigsetjmp fills a sigjmp_buf: the same ten words, then the signal mask
@ (two words) from word 10 on. siglongjmp is in signal_jumps.cpp.

    .syntax unified
    .arch armv7-a
    .thumb
    .text

@ int setjmp(jmp_buf env): r0 = env.
    .globl setjmp
    .type setjmp, %function
    .globl _setjmp
    .type _setjmp, %function
    .thumb_func
setjmp:
    .thumb_func
_setjmp:
    mov ip, sp
    str lr, [r0], #4
    stmia r0!, {r4-r11}
    str ip, [r0]
    movs r0, #0
    bx lr
    .size setjmp, . - setjmp
    .size _setjmp, . - _setjmp

@ void longjmp(jmp_buf env, int value): r0 = env, r1 = value. The frame
@ that called setjmp must still be live; its registers and stack pointer
@ come back, and setjmp returns value there (1 in place of 0, so that the
@ second return can always be told from the first).
    .globl longjmp
    .type longjmp, %function
    .globl _longjmp
    .type _longjmp, %function
    .thumb_func
longjmp:
    .thumb_func
_longjmp:
    ldr lr, [r0], #4
    ldmia r0!, {r4-r11}
    ldr ip, [r0]
    mov sp, ip
    movs r0, r1
    it eq
    moveq r0, #1
    bx lr
    .size longjmp, . - longjmp
    .size _longjmp, . - _longjmp

@ int sigsetjmp(sigjmp_buf env, int savemask): r0 = env, r1 = savemask.
@ The mask goes into the buffer first; then the register state is taken
@ by branching (not calling) to setjmp, so that lr and sp are still those
@ of our caller when setjmp stores them.
@ The mask call fills both words of the saved mask (signals 1-64). With
@ savemask 0 the first word gets the bit of SIGKILL, which the kernel
@ never reports blocked, and the second KEEL_SIGJMP_NO_MASK: siglongjmp
@ then leaves the mask alone.
    .equ SIGJMP_MASK, 40
    .equ SIGJMP_NO_MASK, 0x6e6f6d6b     @ KEEL_SIGJMP_NO_MASK in <setjmp.h>
    .equ SIGKILL_BIT, 0x100             @ signal 9: bit 8 of the first word
    .equ SIG_BLOCK, 0
    .globl sigsetjmp
    .type sigsetjmp, %function
    .thumb_func
sigsetjmp:
    cbnz r1, 1f
    movs r1, #SIGKILL_BIT
    str r1, [r0, #SIGJMP_MASK]
    movw r1, #:lower16:SIGJMP_NO_MASK
    movt r1, #:upper16:SIGJMP_NO_MASK
    str r1, [r0, #SIGJMP_MASK + 4]
    b setjmp
1:  push {r0, lr}
    add r2, r0, #SIGJMP_MASK    @ old mask -> env's two mask words
    movs r1, #0                 @ no new mask: only read the current one
    movs r0, #SIG_BLOCK
    movs r3, #8                 @ the size of a signal set
    bl keel_sys_rt_sigprocmask
    pop {r0, lr}
    b setjmp
    .size sigsetjmp, . - sigsetjmp

    .section .note.GNU-stack, "", %progbits
