// INTERIM, to be deleted when the formatted-output engine lands: just
// enough of vsnprintf (%s %c %d %i %u %x %%) for the stream tests.
#include "format/format_output.h"

namespace keel {
namespace {
// Every byte is counted, but one is stored only while a byte stays free for the terminator, so
// length ends as the full output length. With size 4, "abcdef" stores "abc" and length is 6.
struct interim_sink {
    char *buf;
    size_t size;
    size_t length;
    void put(char c) {
        if (length + 1 < size) buf[length] = c;
        ++length;
    }
};
// Digits come out lowest first and are put in reverse; the do-while makes 0 print "0". Ten decimal
// digits at most fit in 32 bits.
void interim_unsigned(interim_sink &out, unsigned v, bool hex) {
    char digits[12];
    int n = 0;
    do {
        digits[n++] = "0123456789abcdef"[hex ? (v & 15) : v % 10];
        v = hex ? v >> 4 : v / 10;
    } while (v != 0);
    while (n != 0) out.put(digits[--n]);
}
}  // namespace

int vsnprintf(char *buf, size_t size, const char *format, va_list ap) {
    interim_sink out{buf, size, 0};
    for (const char *p = format; *p != 0; ++p) {
        if (*p != '%') {
            out.put(*p);
            continue;
        }
        ++p;
        while (*p == 'l') ++p;
        switch (*p) {
        case '%': out.put('%'); break;
        case 'c': out.put(static_cast<char>(va_arg(ap, int))); break;
        case 's': {
            const char *s = va_arg(ap, const char *);
            if (s == nullptr) s = "(null)";
            while (*s != 0) out.put(*s++);
            break;
        }
        case 'd':
        case 'i': {
            int v = va_arg(ap, int);
            if (v < 0) out.put('-');
            // Negating in unsigned keeps INT_MIN's magnitude, 2147483648, which no int can hold.
            interim_unsigned(out, v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v), false);
            break;
        }
        case 'u': interim_unsigned(out, va_arg(ap, unsigned), false); break;
        case 'x': interim_unsigned(out, va_arg(ap, unsigned), true); break;
        default: return -1;
        }
    }
    // The terminator goes after the output, or in the last byte when it was cut; size 0 stores
    // nothing, so buf may then be null.
    if (size != 0) buf[out.length < size ? out.length : size - 1] = 0;
    return static_cast<int>(out.length);
}
}  // namespace keel
