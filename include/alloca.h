/* Stack allocation: the compiler's built-in, freed when the calling
   function returns. There is no library function behind it. */
#ifndef KEEL_ALLOCA_H
#define KEEL_ALLOCA_H

#include <stddef.h>

#undef alloca
#define alloca(size) __builtin_alloca(size)

#endif
