/* The old name of the memory routines' header. */
#ifndef KEEL_MEMORY_H
#define KEEL_MEMORY_H

#include <string.h>

#endif
