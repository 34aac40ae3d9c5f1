/* Facts about keel that hold before any header: the compiler includes this
   file by itself at the start of every translation unit. */
#ifndef KEEL_STDC_PREDEF_H
#define KEEL_STDC_PREDEF_H

/* No <threads.h>: keel is single-threaded. */
#define __STDC_NO_THREADS__ 1

#endif
