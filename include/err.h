/* BSD's message functions: "program: message: error text\n" on stderr,
   the program named by its short name (argv[0] after the last '/'). The
   x forms leave out the error text; err and errx then exit with status. */
#ifndef KEEL_ERR_H
#define KEEL_ERR_H

#include <keel/defs.h>
#include <stdarg.h>

KEEL_BEGIN_DECLS
void warn(const char *format, ...) __attribute__((format(printf, 1, 2)));
void warnx(const char *format, ...) __attribute__((format(printf, 1, 2)));
void vwarn(const char *format, va_list ap) __attribute__((format(printf, 1, 0)));
void vwarnx(const char *format, va_list ap) __attribute__((format(printf, 1, 0)));
__attribute__((noreturn)) void err(int status, const char *format, ...)
    __attribute__((format(printf, 2, 3)));
__attribute__((noreturn)) void errx(int status, const char *format, ...)
    __attribute__((format(printf, 2, 3)));
__attribute__((noreturn)) void verr(int status, const char *format, va_list ap)
    __attribute__((format(printf, 2, 0)));
__attribute__((noreturn)) void verrx(int status, const char *format, va_list ap)
    __attribute__((format(printf, 2, 0)));
KEEL_END_DECLS

#endif
