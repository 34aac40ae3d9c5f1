/* Feature-test facts. keel offers its whole interface whatever feature
   macros a program sets (_GNU_SOURCE, _POSIX_C_SOURCE, ...); they select
   nothing. Programs that test for a particular C library find keel here. */
#ifndef KEEL_FEATURES_H
#define KEEL_FEATURES_H

#include <stdc-predef.h>

#define __KEEL__ 1

/* What glibc's features.h offers programs for version tests. */
#ifndef __GNUC_PREREQ
#if defined(__GNUC__) && defined(__GNUC_MINOR__)
#define __GNUC_PREREQ(major, minor) \
    ((__GNUC__ << 16) + __GNUC_MINOR__ >= ((major) << 16) + (minor))
#else
#define __GNUC_PREREQ(major, minor) 0
#endif
#endif

#endif
