// siglongjmp: longjmp after putting back the signal mask that sigsetjmp
// (jumps.S) stored behind the registers.

#include <setjmp.h>
#include <signal.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"

namespace keel {

[[noreturn]] void siglongjmp(sigjmp_buf env, int value) {
    // sigsetjmp(env, 0) marks the second mask word: no mask was saved, so
    // the jump leaves the current one in place, as longjmp does.
    if (env->mask.sig[1] != KEEL_SIGJMP_NO_MASK)
        kernel::sigprocmask(SIG_SETMASK, &env->mask, nullptr);
    longjmp(env->registers, value);
}

}  // namespace keel

KEEL_EXPORT(siglongjmp)
