/* Diagnostics. Like the standard header, this one may be included again
   after NDEBUG changes: assert follows the latest setting. */
#include <keel/defs.h>

#ifndef KEEL_ASSERT_H
#define KEEL_ASSERT_H
KEEL_BEGIN_DECLS
/* Prints "Assertion EXPR failed, file FILE, line LINE" on stdout, then
   aborts. */
KEEL_NORETURN void assertion_failed(const char *expression, const char *file,
                                    unsigned line);
KEEL_END_DECLS
#if !defined(__cplusplus) && !defined(static_assert) && \
    (!defined(__STDC_VERSION__) || __STDC_VERSION__ < 202311L)
#define static_assert _Static_assert
#endif
#endif

#undef assert
#ifdef NDEBUG
#define assert(expression) ((void)0)
#else
#define assert(expression) \
    ((expression) ? (void)0 : assertion_failed(#expression, __FILE__, __LINE__))
#endif
