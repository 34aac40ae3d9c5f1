// siglongjmp: longjmp after putting back the signal mask that sigsetjmp
// (jumps.S) stored behind the registers.

#include <setjmp.h>
#include <signal.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"

namespace keel {

[[noreturn]] void siglongjmp(sigjmp_buf env, int value) {
    // sigsetjmp(env, 0) sets SIGKILL in the saved mask, which a mask read
    // from the kernel never holds: no mask was saved, so the jump leaves
    // the current one in place, as longjmp does.
    constexpr unsigned long sigkill_bit = 1UL << (SIGKILL - 1);
    if ((env->mask.sig[0] & sigkill_bit) == 0)
        kernel::rt_sigprocmask(SIG_SETMASK, &env->mask, nullptr, sizeof(sigset_t));
    longjmp(env->registers, value);
}

}  // namespace keel

KEEL_EXPORT(siglongjmp)
