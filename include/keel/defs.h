/* Shared definitions of keel's public headers. Plain C, usable from C++. */
#ifndef KEEL_DEFS_H
#define KEEL_DEFS_H

#ifdef __cplusplus
#define KEEL_BEGIN_DECLS extern "C" {
#define KEEL_END_DECLS }
#if __cplusplus >= 201103L
#define KEEL_STATIC_ASSERT(cond, what) static_assert(cond, what)
#else
/* C++98 has no static_assert: a false condition makes an array of
   negative size instead. */
#define KEEL_STATIC_ASSERT_NAME2(line) keel_static_assert_##line
#define KEEL_STATIC_ASSERT_NAME(line) KEEL_STATIC_ASSERT_NAME2(line)
#define KEEL_STATIC_ASSERT(cond, what) \
    typedef char KEEL_STATIC_ASSERT_NAME(__LINE__)[(cond) ? 1 : -1] __attribute__((__unused__))
#endif
#else
#define KEEL_BEGIN_DECLS
#define KEEL_END_DECLS
#define KEEL_STATIC_ASSERT(cond, what) _Static_assert(cond, what)
#endif

#define KEEL_NORETURN __attribute__((__noreturn__))

/* A standard function keel does not offer (keel/not_offered.h): a call
   stops the compile with a message naming it. */
#define KEEL_NOT_OFFERED(name) \
    __attribute__((__error__("keel does not provide " #name " (see docs/reference.md, \"Not offered\")")))

/* time_t is 64 bits. The standard names of the functions whose records
   hold times stay the 32-bit entries that programs built before time_t
   grew still call; a declaration marked KEEL_TIME64(name) binds its name
   to the 64-bit entry "__name_time64" instead. */
#define KEEL_TIME64(name) __asm__("__" #name "_time64")

#ifndef NULL
#if defined(__cplusplus) && __cplusplus >= 201103L
#define NULL nullptr
#elif defined(__cplusplus)
#define NULL __null
#else
#define NULL ((void *)0)
#endif
#endif

#endif
