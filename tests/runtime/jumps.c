/* setjmp, longjmp, sigsetjmp and siglongjmp: the registers and stack
   pointer that come back, the value setjmp returns the second time, and
   the signal mask after jumping out of a handler. */
#include <setjmp.h>
#include <signal.h>
#include <unistd.h>

#include "check.h"
#include "runtime/raw_sigaction.h"

/* ---- callee-saved registers -------------------------------------------
   keeps_registers_<how>(env, value, &result) loads a known pattern into
   r4-r11, takes the state with setjmp (or sigsetjmp(env, 1)), then calls
   a function that overwrites r4-r11 in a deeper frame and jumps back with
   longjmp (or siglongjmp). It returns a bit per register (r4 = bit 0 ...
   r11 = bit 7) that did not come back, bit 8 if sp did not, and stores
   what setjmp returned the second time in result. Written in assembly: a
   compiler gives no say over which values sit in which registers. */
unsigned long keeps_registers_sp;
unsigned keeps_registers_setjmp(jmp_buf env, int value, int *result);
unsigned keeps_registers_sigsetjmp(sigjmp_buf env, int value, int *result);
__asm__(
    ".pushsection .text.keeps_registers, \"ax\", %progbits\n"
    ".syntax unified\n"
    ".thumb\n"
    ".macro pattern reg, n\n"
    "    movw \\reg, #0x5c00 + \\n\n"
    "    movt \\reg, #0xa000 + \\n\n"
    ".endm\n"
    ".macro expect reg, n\n"
    "    pattern ip, \\n\n"
    "    cmp \\reg, ip\n"
    "    it ne\n"
    "    orrne r0, r0, #1 << (\\n - 4)\n"
    ".endm\n"
    ".macro keeps_registers take, jump, savemask\n"
    ".p2align 2\n"
    ".globl keeps_registers_\\take\n"
    ".type keeps_registers_\\take, %function\n"
    ".thumb_func\n"
    "keeps_registers_\\take:\n"
    "    push {r4-r11, lr}\n"
    "    sub sp, #12\n"
    "    str r0, [sp]\n"            /* env */
    "    str r1, [sp, #4]\n"        /* value */
    "    str r2, [sp, #8]\n"        /* result */
    "    movw r3, #:lower16:keeps_registers_sp\n"
    "    movt r3, #:upper16:keeps_registers_sp\n"
    "    mov ip, sp\n"
    "    str ip, [r3]\n"
    "    pattern r4, 4\n    pattern r5, 5\n    pattern r6, 6\n    pattern r7, 7\n"
    "    pattern r8, 8\n    pattern r9, 9\n    pattern r10, 10\n    pattern r11, 11\n"
    "    movs r1, #\\savemask\n"
    "    bl \\take\n"
    "    cbnz r0, 1f\n"
    "    ldr r0, [sp]\n"
    "    ldr r1, [sp, #4]\n"
    "    ldr r2, =\\jump\n"
    "    bl clobber_registers_and_jump\n"
    "1:  movs r1, r0\n"
    "    movs r0, #0\n"
    "    expect r4, 4\n    expect r5, 5\n    expect r6, 6\n    expect r7, 7\n"
    "    expect r8, 8\n    expect r9, 9\n    expect r10, 10\n    expect r11, 11\n"
    "    movw r3, #:lower16:keeps_registers_sp\n"
    "    movt r3, #:upper16:keeps_registers_sp\n"
    "    ldr r3, [r3]\n"
    "    cmp r3, sp\n"
    "    it ne\n"
    "    orrne r0, r0, #0x100\n"
    "    ldr r2, [sp, #8]\n"
    "    str r1, [r2]\n"
    "    add sp, #12\n"
    "    pop {r4-r11, pc}\n"
    ".ltorg\n"
    ".size keeps_registers_\\take, . - keeps_registers_\\take\n"
    ".endm\n"
    "    keeps_registers setjmp, longjmp, 0\n"
    "    keeps_registers sigsetjmp, siglongjmp, 1\n"
    /* (env, value, jump): a frame of its own, other values in r4-r11. */
    ".p2align 2\n"
    ".type clobber_registers_and_jump, %function\n"
    ".thumb_func\n"
    "clobber_registers_and_jump:\n"
    "    push {r4-r11, lr}\n"
    "    sub sp, #100\n"
    "    mvn r4, #4\n    mvn r5, #5\n    mvn r6, #6\n    mvn r7, #7\n"
    "    mvn r8, #8\n    mvn r9, #9\n    mvn r10, #10\n    mvn r11, #11\n"
    "    bx r2\n"
    ".size clobber_registers_and_jump, . - clobber_registers_and_jump\n"
    ".popsection\n");

static void registers_come_back(void) {
    static const struct { int value, result; } rows[] = {
        {5, 5}, {0, 1}, {1, 1}, {-1, -1}, {0x7fffffff, 0x7fffffff},
    };
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        jmp_buf env;
        sigjmp_buf senv;
        int result = 12345;
        check_case("setjmp/longjmp: r4-r11, sp and the value");
        CHECK_UINT(keeps_registers_setjmp(env, rows[i].value, &result), 0);
        CHECK_INT(result, rows[i].result);
        result = 12345;
        check_case("sigsetjmp/siglongjmp: r4-r11, sp and the value");
        CHECK_UINT(keeps_registers_sigsetjmp(senv, rows[i].value, &result), 0);
        CHECK_INT(result, rows[i].result);
    }
}

/* ---- the second return, from deeper frames ---------------------------- */
static jmp_buf depth_env;

/* Each level has a frame of its own; the innermost one jumps. (Called
   through a pointer: no path returns, which the compiler would take for
   endless recursion.) */
static void jump_from_depth(int depth, int value, int use_underscore);
static void (*volatile descend)(int, int, int) = jump_from_depth;

static void jump_from_depth(int depth, int value, int use_underscore) {
    volatile char frame[64];
    frame[0] = (char)depth;
    if (depth > 0) descend(depth - 1, value, use_underscore);
    if (use_underscore)
        _longjmp(depth_env, value + frame[0]);
    longjmp(depth_env, value + frame[0]);
}

static int second_return(int value, int use_underscore) {
    volatile int jumped = 0;
    int result = use_underscore ? _setjmp(depth_env) : setjmp(depth_env);
    if (!jumped) {
        jumped = 1;
        jump_from_depth(4, value, use_underscore);
    }
    return result;
}

static void values(void) {
    check_case("setjmp returns what longjmp gives, 1 for 0");
    CHECK_INT(second_return(0, 0), 1);
    CHECK_INT(second_return(5, 0), 5);
    CHECK_INT(second_return(-7, 0), -7);
    check_case("_setjmp/_longjmp");
    CHECK_INT(second_return(0, 1), 1);
    CHECK_INT(second_return(42, 1), 42);
}

/* ---- the signal mask ---------------------------------------------------- */
#define BIT(signal) (1UL << ((signal) - 1))

static sigjmp_buf handler_senv;
static jmp_buf handler_env;
static volatile int usr1_action; /* 0 return, 1 siglongjmp, 2 longjmp */
static volatile int usr1_count;

static void on_usr1(int signal) {
    (void)signal;
    usr1_count++;
    if (usr1_action == 1) siglongjmp(handler_senv, 7);
    if (usr1_action == 2) longjmp(handler_env, 9);
}

static unsigned long current_mask(void) {
    sigset_t now = {{0xdeadbeef, 0}};
    sigprocmask(SIG_BLOCK, 0, &now);
    return now.sig[0];
}

static void set_mask(unsigned long word) {
    sigset_t set = {{word, 0}};
    sigprocmask(SIG_SETMASK, &set, 0);
}

static unsigned long pending_mask(void) {
    sigset_t set = {{0, 0}};
    sigpending(&set);
    return set.sig[0];
}

/* sigsetjmp(env, 0): no mask saved, so siglongjmp out of the handler
   leaves SIGUSR1 blocked as the handler had it, like longjmp. */
static void no_mask_saved(void) {
    volatile int jumped = 0;
    int result;
    check_case("sigsetjmp(env, 0), siglongjmp out of a handler");
    set_mask(0);
    usr1_action = 1;
    result = sigsetjmp(handler_senv, 0);
    if (!jumped) {
        jumped = 1;
        CHECK_UINT(handler_senv[0].mask.sig[1], KEEL_SIGJMP_NO_MASK);
        kill(getpid(), SIGUSR1);
        CHECK(!"the handler returned instead of jumping");
    }
    CHECK_INT(result, 7);
    CHECK_UINT(current_mask(), BIT(SIGUSR1));
    set_mask(0);
}

/* sigsetjmp(env, 1) with SIGUSR2 blocked; SIGUSR2 is unblocked before the
   signal. siglongjmp out of the SIGUSR1 handler puts back exactly the
   saved mask: SIGUSR2 blocked again, SIGUSR1 deliverable. Runs on the
   buffer no_mask_saved marked, so the mark must be gone too. */
static void mask_saved(void) {
    volatile int jumped = 0;
    int result, before;
    check_case("sigsetjmp(env, 1), siglongjmp out of a handler");
    set_mask(BIT(SIGUSR2));
    usr1_action = 1;
    result = sigsetjmp(handler_senv, 1);
    if (!jumped) {
        jumped = 1;
        CHECK_UINT(handler_senv[0].mask.sig[0], BIT(SIGUSR2));
        CHECK_UINT(handler_senv[0].mask.sig[1], 0);
        set_mask(0);
        kill(getpid(), SIGUSR1);
        CHECK(!"the handler returned instead of jumping");
    }
    CHECK_INT(result, 7);
    CHECK_UINT(current_mask(), BIT(SIGUSR2));
    usr1_action = 0;
    before = usr1_count;
    kill(getpid(), SIGUSR1);
    CHECK_INT(usr1_count, before + 1);
    set_mask(0);
}

/* longjmp out of the same handler: SIGUSR1 stays blocked, a new one waits
   pending until it is unblocked. */
static void plain_longjmp_keeps_mask(void) {
    volatile int jumped = 0;
    int result, before;
    check_case("longjmp out of a handler");
    set_mask(0);
    usr1_action = 2;
    result = setjmp(handler_env);
    if (!jumped) {
        jumped = 1;
        kill(getpid(), SIGUSR1);
        CHECK(!"the handler returned instead of jumping");
    }
    CHECK_INT(result, 9);
    CHECK_UINT(current_mask(), BIT(SIGUSR1));
    usr1_action = 0;
    before = usr1_count;
    kill(getpid(), SIGUSR1);
    CHECK_INT(usr1_count, before);
    CHECK_UINT(pending_mask() & BIT(SIGUSR1), BIT(SIGUSR1));
    set_mask(0);
    CHECK_INT(usr1_count, before + 1);
    CHECK_UINT(pending_mask() & BIT(SIGUSR1), 0);
}

/* siglongjmp with no handler involved: the saved mask replaces whatever
   was set since; value 0 becomes 1. */
static void direct_siglongjmp(void) {
    sigjmp_buf env;
    volatile int jumped = 0;
    int result;
    check_case("siglongjmp(env, 0) outside a handler");
    set_mask(BIT(SIGUSR2) | BIT(SIGHUP));
    result = sigsetjmp(env, 1);
    if (!jumped) {
        jumped = 1;
        set_mask(BIT(SIGUSR1));
        siglongjmp(env, 0);
    }
    CHECK_INT(result, 1);
    CHECK_UINT(current_mask(), BIT(SIGUSR2) | BIT(SIGHUP));
    set_mask(0);
}

int main(void) {
    registers_come_back();
    values();

    CHECK_INT(raw_signal(SIGUSR1, on_usr1), 0);
    no_mask_saved();
    mask_saved();
    plain_longjmp_keeps_mask();
    direct_siglongjmp();
    return check_done();
}
