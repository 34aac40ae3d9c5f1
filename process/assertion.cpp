// The routine behind a failed assert.

#include <stddef.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "process/signals.h"
#include "string/string_routines.h"

namespace keel {

namespace {

// Builds the message in a fixed buffer; a part that does not fit is cut.
struct message_builder {
    char text[512];
    size_t length = 0;

    void add(const char *s) {
        while (*s != 0 && length < sizeof text) text[length++] = *s++;
    }
    void add_unsigned(unsigned value) {
        char digits[10];
        size_t n = 0;
        do {
            digits[n++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        while (n > 0 && length < sizeof text) text[length++] = digits[--n];
    }
};

}  // namespace

void assertion_failed(const char *expression, const char *file, unsigned line) {
    // "Assertion %s failed, file %s, line %u\n" on standard output.
    message_builder message;
    message.add("Assertion ");
    message.add(expression);
    message.add(" failed, file ");
    message.add(file);
    message.add(", line ");
    message.add_unsigned(line);
    if (message.length == sizeof message.text) --message.length;
    message.text[message.length++] = '\n';
    kernel::write(1, message.text, message.length);
    abort();
}

}  // namespace keel

KEEL_EXPORT(assertion_failed)
