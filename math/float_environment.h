// The floating-point environment as keel's own code sees it (nearbyint
// and its kin read the rounding mode and keep the flags). The host check
// gets stand-ins over the host's <fenv.h>.
#pragma once

#include <fenv.h>

namespace keel {
int feclearexcept(int excepts);
int fegetexceptflag(fexcept_t *flags, int excepts);
int feraiseexcept(int excepts);
int fesetexceptflag(const fexcept_t *flags, int excepts);
int fetestexcept(int excepts);
int fegetround();
int fesetround(int round);
int fegetenv(fenv_t *env);
int feholdexcept(fenv_t *env);
int fesetenv(const fenv_t *env);
int feupdateenv(const fenv_t *env);
}  // namespace keel
