@ The compiler's 64-bit division entry points (run-time ABI for the ARM
@ architecture). They return the quotient in r0:r1 and the remainder in
@ r2:r3, which no C++ function can do (a pair of 64-bit values comes back
@ through memory), hence this shim around divide_u64 and divide_s64.
@
@ The remainder is dividend - quotient * divisor, taken modulo 2^64: right
@ for both signednesses, the most negative value divided by -1 included.
@ After a zero divisor whose SIGFPE handler returns, the quotient is 0 and
@ the remainder therefore the dividend.
@
@ In: r0:r1 dividend, r2:r3 divisor (low word first).

    .syntax unified
    .arch armv7-a
    .thumb
    .text

    .macro long_division_entry name, divide
    .globl \name
    .type \name, %function
    .thumb_func
\name:
    push {r4, r5, r6, r7, r8, lr}   @ six words: sp stays 8-byte aligned
    mov r4, r0
    mov r5, r1
    mov r6, r2
    mov r7, r3
    bl \divide                  @ quotient -> r0:r1
    umull r2, r3, r0, r6        @ quotient * divisor, low 64 bits:
    mla r3, r0, r7, r3          @   q.lo*d.lo + (q.lo*d.hi + q.hi*d.lo) << 32
    mla r3, r1, r6, r3
    subs r2, r4, r2             @ remainder = dividend - that
    sbc r3, r5, r3
    pop {r4, r5, r6, r7, r8, pc}
    .size \name, . - \name
    .endm

    long_division_entry __aeabi_uldivmod, divide_u64
    long_division_entry __aeabi_ldivmod, divide_s64

    .section .note.GNU-stack, "", %progbits
