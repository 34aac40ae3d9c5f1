@ The image's ELF entry point. The kernel leaves sp at the initial process
@ stack (argc, argv..., 0, envp..., 0, auxv...). Hand that address to
@ runtime_start on an 8-byte aligned stack; keep no frame of our own.

    .syntax unified
    .arch armv7-a
    .thumb
    .text
    .globl process_entry
    .type process_entry, %function
    .thumb_func
process_entry:
    mov r0, sp
    bic r1, r0, #7
    mov sp, r1
    mov lr, #0              @ nothing to return to
    b runtime_start
    .size process_entry, . - process_entry

    .section .note.GNU-stack, "", %progbits
