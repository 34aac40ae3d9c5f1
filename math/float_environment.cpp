// <fenv.h> over the VFP status and control register (FPSCR). The public
// exception and rounding values are the register's own bits (flags in
// bits 0-4, rounding mode in bits 22-23), so every function is a read,
// a mask and a write. The VFPv3-D16 of this target does not trap, so
// raising an exception is setting its flag. A process starts with the
// register clear (round to nearest, no flags, IEEE mode); FE_DFL_ENV
// puts those fields back and leaves the rest as it is.
#include <fenv.h>
#include <stdint.h>

#include "internal/export.h"
#include "math/float_environment.h"

namespace keel {
namespace {

constexpr uint32_t rounding_field = 0xc00000;
constexpr uint32_t trap_enables = 0x9f00;
constexpr uint32_t flush_to_zero = 1u << 24;
constexpr uint32_t default_nan = 1u << 25;
// Every field FE_DFL_ENV resets.
constexpr uint32_t environment_fields =
    FE_ALL_EXCEPT | trap_enables | rounding_field | flush_to_zero | default_nan;

static_assert(FE_TONEAREST == 0 && (FE_UPWARD | FE_DOWNWARD | FE_TOWARDZERO) == rounding_field,
              "the rounding modes are the register's RMode field");

uint32_t read_status() {
    uint32_t value;
    asm volatile("vmrs %0, fpscr" : "=r"(value));
    return value;
}

// A clobber of memory keeps floating-point operations from moving across
// a change of mode or flags.
void write_status(uint32_t value) { asm volatile("vmsr fpscr, %0" ::"r"(value) : "memory"); }

}  // namespace

int feclearexcept(int excepts) {
    write_status(read_status() & ~(static_cast<uint32_t>(excepts) & FE_ALL_EXCEPT));
    return 0;
}

int feraiseexcept(int excepts) {
    write_status(read_status() | (static_cast<uint32_t>(excepts) & FE_ALL_EXCEPT));
    return 0;
}

int fetestexcept(int excepts) { return static_cast<int>(read_status() & excepts & FE_ALL_EXCEPT); }

int fegetexceptflag(fexcept_t *flags, int excepts) {
    *flags = read_status() & static_cast<uint32_t>(excepts) & FE_ALL_EXCEPT;
    return 0;
}

int fesetexceptflag(const fexcept_t *flags, int excepts) {
    uint32_t chosen = static_cast<uint32_t>(excepts) & FE_ALL_EXCEPT;
    write_status((read_status() & ~chosen) | (*flags & chosen));
    return 0;
}

int fegetround() { return static_cast<int>(read_status() & rounding_field); }

int fesetround(int round) {
    if (static_cast<uint32_t>(round) & ~rounding_field) return 1;
    write_status((read_status() & ~rounding_field) | static_cast<uint32_t>(round));
    return 0;
}

int fegetenv(fenv_t *env) {
    env->__fpscr = read_status();
    return 0;
}

int feholdexcept(fenv_t *env) {
    uint32_t status = read_status();
    env->__fpscr = status;
    write_status(status & ~(FE_ALL_EXCEPT | trap_enables));
    return 0;
}

int fesetenv(const fenv_t *env) {
    if (env == FE_DFL_ENV)
        write_status(read_status() & ~environment_fields);
    else
        write_status(env->__fpscr);
    return 0;
}

int feupdateenv(const fenv_t *env) {
    uint32_t raised = read_status() & FE_ALL_EXCEPT;
    keel::fesetenv(env);
    keel::feraiseexcept(static_cast<int>(raised));
    return 0;
}

}  // namespace keel

KEEL_EXPORT(feclearexcept)
KEEL_EXPORT(fegetexceptflag)
KEEL_EXPORT(feraiseexcept)
KEEL_EXPORT(fesetexceptflag)
KEEL_EXPORT(fetestexcept)
KEEL_EXPORT(fegetround)
KEEL_EXPORT(fesetround)
KEEL_EXPORT(fegetenv)
KEEL_EXPORT(feholdexcept)
KEEL_EXPORT(fesetenv)
KEEL_EXPORT(feupdateenv)
