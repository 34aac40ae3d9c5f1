/* Shared definitions of keel's public headers. Plain C, usable from C++. */
#ifndef KEEL_DEFS_H
#define KEEL_DEFS_H

#ifdef __cplusplus
#define KEEL_BEGIN_DECLS extern "C" {
#define KEEL_END_DECLS }
#define KEEL_STATIC_ASSERT(cond, what) static_assert(cond, what)
#else
#define KEEL_BEGIN_DECLS
#define KEEL_END_DECLS
#define KEEL_STATIC_ASSERT(cond, what) _Static_assert(cond, what)
#endif

#define KEEL_NORETURN __attribute__((__noreturn__))

#ifndef NULL
#ifdef __cplusplus
#define NULL nullptr
#else
#define NULL ((void *)0)
#endif
#endif

#endif
