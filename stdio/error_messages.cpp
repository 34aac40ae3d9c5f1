// The BSD message functions of <err.h>: "program: message: error text"
// on stderr, and for err/errx an exit with the given status. The program
// is named by program_invocation_short_name when the client has it (and
// may have changed it), else by argv[0]'s last part.

#include <errno.h>
#include <err.h>
#include <stdarg.h>
#include <stdlib.h>

#include "internal/export.h"
#include "startup/startup.h"
#include "stdio/stream.h"
#include "string/error_names.h"

extern "C" char *program_invocation_short_name;

namespace keel {

namespace {
// error < 0: no error text (the x forms).
void message_line(const char *format, va_list ap, int error) {
    const char *name = program_invocation_short_name;
    if (name == nullptr && program_name != nullptr)
        name = path_last_part(const_cast<char *>(program_name));
    keel::fputs(name != nullptr ? name : "", stderr);
    keel::fputs(": ", stderr);
    if (format != nullptr) {
        keel::vfprintf(stderr, format, ap);
        if (error >= 0) keel::fputs(": ", stderr);
    }
    if (error >= 0) keel::fputs(keel::strerror(error), stderr);
    keel::fputc('\n', stderr);
}
}  // namespace

void vwarn(const char *format, va_list ap) { message_line(format, ap, errno); }
void vwarnx(const char *format, va_list ap) { message_line(format, ap, -1); }

void verr(int status, const char *format, va_list ap) {
    message_line(format, ap, errno);
    keel::exit(status);
}

void verrx(int status, const char *format, va_list ap) {
    message_line(format, ap, -1);
    keel::exit(status);
}

void warn(const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    keel::vwarn(format, ap);
    va_end(ap);
}

void warnx(const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    keel::vwarnx(format, ap);
    va_end(ap);
}

void err(int status, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    keel::verr(status, format, ap);
}

void errx(int status, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    keel::verrx(status, format, ap);
}

}  // namespace keel

KEEL_EXPORT(warn)
KEEL_EXPORT(warnx)
KEEL_EXPORT(vwarn)
KEEL_EXPORT(vwarnx)
KEEL_EXPORT(err)
KEEL_EXPORT(errx)
KEEL_EXPORT(verr)
KEEL_EXPORT(verrx)
