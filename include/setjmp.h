/* Non-local jumps.

   A jmp_buf holds ten words: the return address of the setjmp call, the
   callee-saved registers r4-r11 in ascending order, and the stack pointer.
   Nothing else is kept. In particular the floating-point registers d8-d15,
   which the hard-float calling convention also makes callee-saved, are not
   part of the record: a floating-point value the compiler keeps in one of
   them across setjmp may be lost after longjmp. Keep such values in
   volatile objects.

   A sigjmp_buf is a jmp_buf followed by a signal mask. siglongjmp installs
   that mask before jumping, unless sigsetjmp was called with savemask 0:
   then sigsetjmp stores the bit of SIGKILL in the mask's first word (a
   mask the kernel reports never holds it) and KEEL_SIGJMP_NO_MASK in its
   second, and siglongjmp leaves the signal mask alone, as a plain longjmp
   would. Otherwise the mask holds all 64 signals. */
#ifndef KEEL_SETJMP_H
#define KEEL_SETJMP_H

#include <keel/defs.h>
#include <signal.h>

typedef unsigned long jmp_buf[10];
KEEL_STATIC_ASSERT(sizeof(jmp_buf) == 40, "jmp_buf is ten words");

typedef struct keel_sigjmp_record {
    jmp_buf registers;
    sigset_t mask;
} sigjmp_buf[1];
KEEL_STATIC_ASSERT(sizeof(sigjmp_buf) == 48, "sigjmp_buf is a jmp_buf and a sigset_t");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct keel_sigjmp_record, mask) == 40,
                   "the mask follows the ten register words");

/* Second mask word of a sigjmp_buf filled by sigsetjmp(env, 0) (its
   first holds SIGKILL's bit). */
#define KEEL_SIGJMP_NO_MASK 0x6e6f6d6bUL

KEEL_BEGIN_DECLS
__attribute__((__returns_twice__)) int setjmp(jmp_buf env);
KEEL_NORETURN void longjmp(jmp_buf env, int value);
__attribute__((__returns_twice__)) int _setjmp(jmp_buf env);
KEEL_NORETURN void _longjmp(jmp_buf env, int value);
__attribute__((__returns_twice__)) int sigsetjmp(sigjmp_buf env, int savemask);
KEEL_NORETURN void siglongjmp(sigjmp_buf env, int value);
KEEL_END_DECLS

#endif
