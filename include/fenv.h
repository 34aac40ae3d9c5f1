/* The floating-point environment: the VFP status and control register
   (FPSCR). Its five sticky exception flags and its rounding mode field
   are the environment; the exception values and the rounding mode values
   are the register's own bits, so no translation is needed. This VFP has
   no trapping: exceptions only set their flags. */
#ifndef KEEL_FENV_H
#define KEEL_FENV_H

#include <keel/defs.h>

typedef unsigned int fexcept_t;
/* The whole register as it was saved. */
typedef struct {
    unsigned int __fpscr;
} fenv_t;
KEEL_STATIC_ASSERT(sizeof(fenv_t) == 4, "fenv_t is the 32-bit FPSCR");

#define FE_INVALID 0x01
#define FE_DIVBYZERO 0x02
#define FE_OVERFLOW 0x04
#define FE_UNDERFLOW 0x08
#define FE_INEXACT 0x10
#define FE_ALL_EXCEPT 0x1f

#define FE_TONEAREST 0x000000
#define FE_UPWARD 0x400000
#define FE_DOWNWARD 0x800000
#define FE_TOWARDZERO 0xc00000

/* The environment a program starts with: round to nearest, no flags
   raised, no traps, IEEE behaviour (no flush to zero, no default NaN). */
#define FE_DFL_ENV ((const fenv_t *)-1)

KEEL_BEGIN_DECLS

int feclearexcept(int excepts);
int fegetexceptflag(fexcept_t *flags, int excepts);
int feraiseexcept(int excepts);
int fesetexceptflag(const fexcept_t *flags, int excepts);
int fetestexcept(int excepts);
int fegetround(void);
/* Fails (nonzero) for a value other than the four FE_ modes. */
int fesetround(int round);
int fegetenv(fenv_t *env);
/* Clears the flags; the saved environment keeps them. */
int feholdexcept(fenv_t *env);
int fesetenv(const fenv_t *env);
/* Installs env, then raises the flags that were raised before. */
int feupdateenv(const fenv_t *env);

KEEL_END_DECLS

#endif
