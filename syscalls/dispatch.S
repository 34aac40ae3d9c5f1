@ dispatch_system_call: the one routine every stub enters, and the vfork
@ entry, which may not touch the stack.

    .syntax unified
    .arch armv7-a
    .thumb
    .text

@ Entered by "bl" from a stub, with the caller's arguments 1-4 in r0-r3
@ and the stub's saved r4, r5, r7, lr on top of the stack.
    .globl dispatch_system_call
    .type dispatch_system_call, %function
    .thumb_func
dispatch_system_call:
    bic r7, lr, #1          @ lr points (Thumb bit set) at the call number
    ldrh r7, [r7]
    ldr r4, [sp, #16]       @ arguments 5 and 6: the caller's first two
    ldr r5, [sp, #20]       @ stack words, just above the stub's four
    svc #0
kernel_result:
    cmn r0, #4096           @ -4095..-1 (0xfffff001 and up) are errors
    bhi 1f
    pop {r4, r5, r7, pc}
1:  rsb r0, r0, #0
    movw r1, #:lower16:errno
    movt r1, #:upper16:errno
    str r0, [r1]
    mov r0, #-1
    pop {r4, r5, r7, pc}
    .size dispatch_system_call, . - dispatch_system_call

@ long syscall(long number, ...): the call number comes first, so every
@ argument moves down one place: r1-r3 to r0-r2, the caller's first three
@ stack words (above the four saved registers) to r3-r5.
    .globl syscall
    .type syscall, %function
    .thumb_func
syscall:
    push {r4, r5, r7, lr}
    mov r7, r0
    mov r0, r1
    mov r1, r2
    mov r2, r3
    ldr r3, [sp, #16]
    ldr r4, [sp, #20]
    ldr r5, [sp, #24]
    svc #0
    b kernel_result         @ the same error rule as every stub
    .size syscall, . - syscall

@ The child of vfork runs on the parent's stack until it calls execve or
@ _exit, so between the trap and the return nothing is stored on the
@ stack or read from it: r7 waits in ip, and the result goes back via lr.
    .globl vfork
    .type vfork, %function
    .thumb_func
vfork:
    mov ip, r7
    mov r7, #190
    svc #0
    mov r7, ip
    cmn r0, #4096
    it ls
    bxls lr
    rsb r0, r0, #0
    movw r1, #:lower16:errno
    movt r1, #:upper16:errno
    str r0, [r1]
    mov r0, #-1
    bx lr
    .size vfork, . - vfork

    .section .note.GNU-stack, "", %progbits
