// The one formatted-output engine behind every printf-style function.
//
// A state machine walks the format string; every character produced is
// placed by its position in the complete output, and stored only when that
// position lies inside the caller's buffer. Numbers are written straight
// into the output from their rightmost digit, which is why their digit
// count is worked out first: no temporary buffer, no allocation, and a cut
// output keeps exactly the leftmost characters.
//
// Output to a stream or descriptor goes through a sink instead: the buffer
// is a window (the stream's own buffer) that the sink takes whenever it is
// full and replaces with the next one. Positions then count from the
// window's start, so the same placement code serves both; only a number
// that straddles a window's end is written left to right instead. Output
// of any length thus needs no memory beyond the window.
//
// The wide printf functions run the same engine on the multibyte form of
// their format, in character mode: there widths, precisions and %n count
// characters, not bytes. Only a UTF-8 locale makes the two differ (in the
// C locale every byte is a character), and only text can hold multibyte
// characters (numbers are ASCII), so character mode changes the text
// conversions alone and counts, in extra, the bytes that continue a
// character; the characters so far are the bytes less extra.
#include <errno.h>
#include <limits.h>
#include <stdint.h>

#include "format/float_conversion.h"
#include "format/format_output.h"
#include "internal/export.h"
#include "locale/locale_state.h"
#include "wide/utf8.h"

namespace keel {
namespace {

// Conversion flags. The last two are set by the conversion character
// itself, not by the format's flag characters.
enum : unsigned {
    FORMAT_ZERO_PAD = 0x01,   // '0'
    FORMAT_LEFT = 0x02,       // '-'
    FORMAT_PLUS = 0x04,       // '+'
    FORMAT_GROUPING = 0x08,   // '\''
    FORMAT_SPACE = 0x10,      // ' '
    FORMAT_ALTERNATE = 0x20,  // '#'
    FORMAT_SIGNED = 0x40,     // 'd', 'i'
    FORMAT_UPPER = 0x80,      // 'X', 'P'
    FORMAT_POINTER = 0x100,   // 'p', 'P': prefix and zero padding always
};

enum class format_state { text, flags, width, precision, conversion };

constexpr char format_upper_digits[] = "0123456789ABCDEF";
constexpr char format_lower_digits[] = "0123456789abcdef";
constexpr char format_null_text[] = "(null)";

// Where the characters go. count is the length of the output so far
// from the window's start, stored or not; sent is what earlier windows
// took, so the complete length is sent + count. Both are 64 bits wide so
// that gigabytes of padding from a huge width cannot wrap them back into
// the buffer. Without a sink there is one window and sent stays 0.
struct format_output {
    char *buf;
    size_t size;
    uint64_t count;
    format_sink *sink;
    uint64_t sent;
    bool characters;  // character mode in a UTF-8 locale
    uint64_t extra;   // continuation bytes output so far in that mode
};

// The sink has failed, or the output would be too long to report: from
// here on the output is only counted, and the caller hears of it.
[[gnu::noinline]] void output_give_up(format_output &out) {
    out.sink->failed = true;
    out.sink = nullptr;
    out.sent += out.count;
    out.count = 0;
    out.buf = nullptr;
    out.size = 0;
}

bool output_too_long(const format_output &out, uint64_t more) {
    return out.sent + out.count + more > static_cast<uint64_t>(INT_MAX);
}

// The window is full and more characters are to come: the sink takes it
// and gives the next. False without a sink, or when the sink has failed.
// Output that will be longer than an int can report fails the call
// anyway, so it stops here instead of sending gigabytes first.
[[gnu::noinline]] bool output_next_window(format_output &out, uint64_t more) {
    format_sink *sink = out.sink;
    if (sink == nullptr) return false;
    if (output_too_long(out, more) || !sink->drain(*sink, out.size)) {
        output_give_up(out);
        return false;
    }
    out.sent += out.size;
    out.count -= out.size;
    out.buf = sink->buf;
    out.size = sink->size;
    return true;
}

// A character past the window's end: into the next window, or counted.
[[gnu::noinline]] void output_char_beyond(format_output &out, char c) {
    if (output_next_window(out, 1)) out.buf[static_cast<size_t>(out.count)] = c;
    ++out.count;
}

inline void output_char(format_output &out, char c) {
    if (out.count < out.size)
        out.buf[static_cast<size_t>(out.count++)] = c;
    else if (out.sink != nullptr)
        output_char_beyond(out, c);
    else
        ++out.count;
}

// The same for the format's own characters, in the shape that suits the
// engine's loop best (measured: a few instructions per character less).
inline void output_format_char(format_output &out, char c) {
    if (out.count >= out.size) [[unlikely]] {
        if (out.sink == nullptr || !output_next_window(out, 1)) {
            ++out.count;
            return;
        }
    }
    out.buf[static_cast<size_t>(out.count)] = c;
    ++out.count;
}

// n copies of c, or the n characters at s, from where the output stands,
// for a run that does not end inside the window: stored as far as the
// window reaches, then (with a sink) in the windows that follow, else only
// counted. A huge width thus costs nothing beyond the buffer.
[[gnu::noinline]] void output_run_beyond(format_output &out, char c, const char *s, uint32_t n) {
    for (;;) {
        uint64_t end = out.count + n;
        uint64_t stop = end < out.size ? end : out.size;
        for (uint64_t p = out.count; p < stop; ++p)
            out.buf[static_cast<size_t>(p)] = s != nullptr ? s[p - out.count] : c;
        if (end <= out.size || out.sink == nullptr) {
            out.count = end;
            return;
        }
        if (s != nullptr) s += stop - out.count;
        n = static_cast<uint32_t>(end - stop);
        out.count = stop;
        if (!output_next_window(out, n)) {
            out.count += n;
            return;
        }
    }
}

inline void output_repeat(format_output &out, char c, uint32_t n) {
    uint64_t end = out.count + n;
    if (end > out.size) {
        output_run_beyond(out, c, nullptr, n);
        return;
    }
    for (uint64_t p = out.count; p < end; ++p) out.buf[static_cast<size_t>(p)] = c;
    out.count = end;
}

inline void output_text(format_output &out, const char *s, uint32_t n) {
    uint64_t end = out.count + n;
    if (end > out.size) {
        output_run_beyond(out, 0, s, n);
        return;
    }
    for (uint64_t p = out.count; p < end; ++p)
        out.buf[static_cast<size_t>(p)] = s[static_cast<size_t>(p - out.count)];
    out.count = end;
}

// n copies of c where no sink is involved (or the caller made sure the
// window holds them): the part beyond the buffer is only counted.
void output_repeat_cut(format_output &out, char c, uint32_t n) {
    uint64_t end = out.count + n;
    uint64_t stop = end < out.size ? end : out.size;
    for (uint64_t p = out.count; p < stop; ++p) out.buf[static_cast<size_t>(p)] = c;
    out.count = end;
}

// Length of s, looking at no more than limit bytes: with a precision the
// text need not be terminated within reach, so the scan must not run past
// the characters that will be printed.
uint32_t text_length(const char *s, uint32_t limit) {
    uint32_t n = 0;
    while (n < limit && s[n] != 0) ++n;
    return n;
}

unsigned count_digits(uint64_t v, unsigned base) {
    unsigned d = 0;
    if (base == 10) {
        // Compare with powers of ten instead of dividing, in 32 bits when
        // the value fits; 10^19 is the last power below 2^64.
        if ((v >> 32) == 0) {
            uint32_t x = static_cast<uint32_t>(v);
            uint32_t power = 1;
            while (x >= power) {
                if (++d == 10) break;
                power *= 10;
            }
            return d;
        }
        uint64_t power = 1;
        while (v >= power) {
            if (++d == 20) break;
            power *= 10;
        }
        return d;
    }
    unsigned shift = base == 16 ? 4 : 3;
    while (v != 0) {
        ++d;
        v >>= shift;
    }
    return d;
}

// v = v / 10000, returning the remainder, in 32-bit arithmetic: the value
// is divided as 32 + 16 + 16 bits, each step's dividend staying below
// 10000 * 2^16. Division by a constant is a multiplication, where a 64-bit
// division would be a long software routine on this processor.
uint32_t take_four_decimal_digits(uint64_t &v) {
    uint32_t high = static_cast<uint32_t>(v >> 32);
    uint32_t low = static_cast<uint32_t>(v);
    uint32_t q_high = high / 10000;
    uint32_t part = (high % 10000) << 16 | low >> 16;
    uint32_t q_mid = part / 10000;
    part = (part % 10000) << 16 | (low & 0xFFFF);
    uint32_t q_low = part / 10000;
    v = static_cast<uint64_t>(q_high) << 32 | (q_mid << 16 | q_low);
    return part % 10000;
}

// The digits of v, right-aligned in [first, end), any room before them
// filled with zeros. Base 10 cuts four digits at a time from a value
// above 32 bits, then takes the rest digit by digit in 32 bits (where
// dividing by the constant 10 is a multiplication).
[[gnu::noinline]] void place_digits(char *first, char *end, uint64_t v, unsigned base,
                                    const char *digits) {
    char *p = end;
    if (base == 10) {
        while ((v >> 32) != 0) {
            uint32_t four = take_four_decimal_digits(v);
            for (int i = 0; i < 4; ++i) {
                uint32_t q = four / 10;
                *--p = static_cast<char>('0' + (four - q * 10));
                four = q;
            }
        }
        for (uint32_t x = static_cast<uint32_t>(v); x != 0;) {
            uint32_t q = x / 10;
            *--p = static_cast<char>('0' + (x - q * 10));
            x = q;
        }
    } else {
        unsigned shift = base == 16 ? 4 : 3;
        for (; v != 0; v >>= shift) *--p = digits[static_cast<unsigned>(v) & (base - 1)];
    }
    while (p > first) *--p = '0';
}

// The digit field of output_number, left to right, for a field that runs
// past the sink's window: the character at each place is worked out from
// its distance to the field's right end.
[[gnu::noinline]] void output_digits_in_order(format_output &out, uint64_t v, unsigned base,
                                              const char *digits, uint32_t own_count,
                                              uint32_t field, uint32_t group) {
    char own[22];
    place_digits(own, own + own_count, v, base, digits);
    for (uint32_t from_right = field; from_right-- != 0;) {
        uint32_t digit = from_right;
        if (group != 0) {
            if ((from_right + 1) % (group + 1) == 0) {
                output_char(out, '_');
                continue;
            }
            digit -= from_right / (group + 1);
        }
        output_char(out, digit < own_count ? own[own_count - 1 - digit] : '0');
    }
}

// output_number's field where it runs past a sink's window: placed left
// to right, window by window. A field that would make the output too long
// to report stops the sink before any of it goes out.
[[gnu::noinline]] void output_number_spanning(format_output &out, uint64_t v, unsigned base,
                                              const char *digits, unsigned flags, char sign,
                                              bool prefix, uint32_t pad, uint32_t own_count,
                                              uint32_t field, uint32_t group) {
    uint64_t total = static_cast<uint64_t>(pad) + field + (sign != 0 ? 1 : 0) + (prefix ? 2 : 0);
    if (output_too_long(out, total)) output_give_up(out);
    if ((flags & (FORMAT_LEFT | FORMAT_ZERO_PAD)) == 0) output_repeat(out, ' ', pad);
    if (sign != 0) output_char(out, sign);
    if (prefix) {
        output_char(out, '0');
        output_char(out, (flags & FORMAT_UPPER) ? 'X' : 'x');
    }
    if ((flags & (FORMAT_LEFT | FORMAT_ZERO_PAD)) == FORMAT_ZERO_PAD) output_repeat(out, '0', pad);
    output_digits_in_order(out, v, base, digits, own_count, field, group);
    if (flags & FORMAT_LEFT) output_repeat(out, ' ', pad);
}

// width is never negative here; precision is -1 when absent.
void output_number(format_output &out, uint64_t v, bool negative, unsigned base,
                   unsigned flags, int width, int precision) {
    const char *digits =
        (flags & FORMAT_UPPER) ? format_upper_digits : format_lower_digits;
    int64_t own_digits = count_digits(v, base);

    // Digit positions: the precision, widened to the value's own digits;
    // without a precision zero shows one '0', with precision 0 nothing.
    // The octal alternate form makes sure the first digit is a '0'.
    int64_t positions = precision < 0 ? 1 : precision;
    if (own_digits > positions) positions = own_digits;
    if (base == 8 && (flags & FORMAT_ALTERNATE) && positions <= own_digits)
        positions = own_digits + 1;
    // A precision sets the digit count itself, so the '0' flag gives way
    // (the pointer form keeps it: its precision is built in).
    if (precision >= 0 && !(flags & FORMAT_POINTER)) flags &= ~FORMAT_ZERO_PAD;

    // The digit field holds the positions and, when grouping, an
    // underscore between every group counted from the right. Its length
    // stays below 2^32: positions is at most INT_MAX.
    uint32_t digit_count = static_cast<uint32_t>(positions);
    uint32_t group = 0;
    uint32_t field = digit_count;
    if (flags & FORMAT_GROUPING) {
        if (base == 16) {
            group = 4;
        } else {
            group = 3;
        }
        if (digit_count != 0)
            field += group == 4 ? (digit_count - 1) >> 2 : (digit_count - 1) / 3;
    }

    char sign = 0;
    if (negative)
        sign = '-';
    else if (flags & FORMAT_PLUS)
        sign = '+';
    else if (flags & FORMAT_SPACE)
        sign = ' ';
    // "0x" marks a nonzero hexadecimal value; a pointer always has it.
    bool prefix = (flags & FORMAT_ALTERNATE) && base == 16 &&
                  (v != 0 || (flags & FORMAT_POINTER));
    uint32_t total = field + (sign != 0 ? 1 : 0) + (prefix ? 2 : 0);
    uint32_t pad = static_cast<uint32_t>(width) > total
                       ? static_cast<uint32_t>(width) - total : 0;

    if (out.sink != nullptr && out.count + pad + total > out.size) {
        output_number_spanning(out, v, base, digits, flags, sign, prefix, pad,
                               static_cast<uint32_t>(own_digits), field, group);
        return;
    }

    if ((flags & (FORMAT_LEFT | FORMAT_ZERO_PAD)) == 0) output_repeat_cut(out, ' ', pad);
    if (sign != 0) output_char(out, sign);
    if (prefix) {
        output_char(out, '0');
        output_char(out, (flags & FORMAT_UPPER) ? 'X' : 'x');
    }
    if ((flags & (FORMAT_LEFT | FORMAT_ZERO_PAD)) == FORMAT_ZERO_PAD)
        output_repeat_cut(out, '0', pad);

    uint64_t start = out.count;
    if (group == 0 && start + field <= out.size) {
        char *first = out.buf + static_cast<size_t>(start);
        place_digits(first, first + field, v, base, digits);
        out.count = start + field;
        if (flags & FORMAT_LEFT) output_repeat_cut(out, ' ', pad);
        return;
    }

    // The digit field, from its right end, where it may be cut or grouped.
    // run counts the digits placed since the last underscore; the value's
    // own digits (22 at most, octal) come first, then leading zeros.
    char own[22];
    uint32_t own_count = static_cast<uint32_t>(own_digits);
    place_digits(own, own + own_count, v, base, digits);
    uint64_t position = start + field;
    uint32_t run = 0;
    uint32_t placed = 0;
    while (position > start) {
        if (placed >= own_count && position > out.size) {
            // Only zeros and underscores are left, and positions from size
            // on are not stored: jump over them, keeping the group phase
            // (it repeats every group + 1 characters).
            uint64_t next = out.size > start ? out.size : start;
            uint32_t skipped = static_cast<uint32_t>(position - next);
            if (group == 4)
                run = (run + skipped) % 5;
            else if (group == 3)
                run = (run + skipped) & 3;
            position = next;
            continue;
        }
        --position;
        char c;
        if (group != 0 && run == group) {
            c = '_';
            run = 0;
        } else {
            c = placed < own_count ? own[own_count - 1 - placed] : '0';
            ++placed;
            ++run;
        }
        if (position < out.size) out.buf[static_cast<size_t>(position)] = c;
    }
    out.count = start + field;

    if (flags & FORMAT_LEFT) output_repeat_cut(out, ' ', pad);
}

// The string rules shared by 'c' and 's': len characters of s padded to
// the width. Only the zero-pad and left-justify flags matter.
// shown is how many characters of the width the text fills.
void output_padded_run(format_output &out, const char *s, uint32_t len, uint32_t shown,
                       unsigned flags, int width) {
    uint32_t pad = static_cast<uint32_t>(width) > shown
                       ? static_cast<uint32_t>(width) - shown : 0;
    if (out.sink != nullptr && output_too_long(out, static_cast<uint64_t>(pad) + len))
        output_give_up(out);
    if (!(flags & FORMAT_LEFT))
        output_repeat(out, (flags & FORMAT_ZERO_PAD) ? '0' : ' ', pad);
    output_text(out, s, len);
    if (flags & FORMAT_LEFT) output_repeat(out, ' ', pad);
}

void output_padded_text(format_output &out, const char *s, uint32_t len,
                        unsigned flags, int width) {
    output_padded_run(out, s, len, len, flags, width);
}

// %s in character mode: the text is read as UTF-8 characters, the
// precision and the width count them, and no character is cut. False when
// the text is not valid UTF-8 (also when the terminator cuts a character).
[[gnu::noinline, gnu::cold]] bool output_character_text(format_output &out, const char *s,
                                                        int precision, unsigned flags, int width) {
    const uint32_t limit = precision < 0 ? UINT32_MAX : static_cast<uint32_t>(precision);
    const auto *bytes = reinterpret_cast<const unsigned char *>(s);
    uint32_t length = 0, shown = 0;
    while (shown < limit && bytes[length] != 0) {
        multibyte_state state = {};
        char32_t c;
        uint32_t end = length;
        size_t r;
        do {
            if (bytes[end] == 0) return false;
            r = decode_character(&c, bytes + end++, 1, state, true);
        } while (r == DECODE_INCOMPLETE);
        if (r == DECODE_INVALID) return false;
        length = end;
        ++shown;
    }
    output_padded_run(out, s, length, shown, flags, width);
    out.extra += length - shown;
    return true;
}

// %ls and %lc: wide characters written as the locale's multibyte
// characters, with width and precision counted in bytes (in character
// mode, in characters) and never a part of a character. Two passes over the wide text (measure, then write), so
// nothing is buffered; with a precision no unit beyond the characters
// that fit is read. False when a character has no multibyte form.
[[gnu::noinline, gnu::cold]] bool output_wide_text(format_output &out, const wchar_t *s,
                                                   uint32_t units, int precision,
                                                   unsigned flags, int width) {
    const bool utf8 = ctype_is_utf8();
    const uint32_t limit = precision < 0 ? UINT32_MAX : static_cast<uint32_t>(precision);
    unsigned char bytes[4];
    const bool characters = out.characters;
    uint32_t length = 0, taken = 0;
    for (; taken < units && (characters ? taken : length) < limit &&
           (units != UINT32_MAX || s[taken] != 0);
         ++taken) {
        size_t n = encode_character(bytes, static_cast<char32_t>(s[taken]), utf8);
        if (n == 0) return false;
        if (!characters && n > limit - length) break;
        length += static_cast<uint32_t>(n);
    }
    uint32_t shown = characters ? taken : length;
    if (characters) out.extra += length - taken;
    uint32_t pad = static_cast<uint32_t>(width) > shown ? static_cast<uint32_t>(width) - shown : 0;
    if (!(flags & FORMAT_LEFT)) output_repeat(out, (flags & FORMAT_ZERO_PAD) ? '0' : ' ', pad);
    for (uint32_t i = 0; i < taken; ++i) {
        size_t n = encode_character(bytes, static_cast<char32_t>(s[i]), utf8);
        output_text(out, reinterpret_cast<const char *>(bytes), static_cast<uint32_t>(n));
    }
    if (flags & FORMAT_LEFT) output_repeat(out, ' ', pad);
    return true;
}

// value * 10 + digit; a result beyond INT_MAX sets too_big instead.
int accumulate_decimal(int value, char digit, bool &too_big) {
    int64_t next = static_cast<int64_t>(value) * 10 + (digit - '0');
    if (next > INT_MAX) {
        too_big = true;
        return INT_MAX;
    }
    return static_cast<int>(next);
}

// A floating-point conversion: the exact text comes from the conversion
// core as pieces, placed here with the sign, width and padding. Kept out
// of line so that its digit buffer is no part of vsnprintf's own frame.
[[gnu::noinline, gnu::optimize("Os")]] void output_float(format_output &out, double value,
                                                         char conversion, unsigned flags,
                                                         int width, int precision) {
    float_layout layout;
    unsigned options = 0;
    if (flags & FORMAT_ALTERNATE) options |= FLOAT_ALTERNATE;
    if (flags & FORMAT_PLUS) options |= FLOAT_PLUS;
    if (flags & FORMAT_SPACE) options |= FLOAT_SPACE;
    float_layout_make(layout, value, conversion, options, precision);

    uint64_t total = (layout.sign != 0 ? 1 : 0) + (layout.prefix != nullptr ? 2 : 0);
    for (unsigned i = 0; i < layout.count; ++i) total += layout.pieces[i].length;
    uint64_t pad = static_cast<uint64_t>(width) > total ? static_cast<uint64_t>(width) - total : 0;
    // Infinities and NaNs are padded with spaces even under '0'.
    bool zeros = (flags & (FORMAT_LEFT | FORMAT_ZERO_PAD)) == FORMAT_ZERO_PAD && layout.finite;
    if (out.sink != nullptr && output_too_long(out, pad + total)) output_give_up(out);

    if ((flags & FORMAT_LEFT) == 0 && !zeros) output_repeat(out, ' ', static_cast<uint32_t>(pad));
    if (layout.sign != 0) output_char(out, layout.sign);
    if (layout.prefix != nullptr) output_text(out, layout.prefix, 2);
    if (zeros) output_repeat(out, '0', static_cast<uint32_t>(pad));
    for (unsigned i = 0; i < layout.count; ++i) {
        const float_piece &piece = layout.pieces[i];
        if (piece.text != nullptr)
            output_text(out, piece.text, piece.length);
        else
            output_repeat(out, '0', piece.length);
    }
    if (flags & FORMAT_LEFT) output_repeat(out, ' ', static_cast<uint32_t>(pad));
}

// The floating-point conversions take a double, 8-byte aligned in the
// argument area; 'L' asks for long double, the same type on ARM.
void output_floating(format_output &out, va_list &args, int rank, char conversion,
                     unsigned flags, int width, int precision) {
    double value = rank == 2 ? static_cast<double>(va_arg(args, long double))
                             : va_arg(args, double);
    output_float(out, value, conversion, flags, width, precision);
}

// The state machine over the format. Into a plain buffer the output is
// terminated; into a sink, out_used receives how far into the last window
// it reached.
// (vsnprintf's own arguments come first, so that it passes them on as
// they arrived.)
int format_engine(char *buf, size_t size, const char *format, va_list ap, format_sink *sink,
                  uint64_t *out_used, bool characters = false) {
    va_list args;
    va_copy(args, ap);
    format_output out{buf, size, 0, sink, 0, characters && ctype_is_utf8(), 0};

    format_state state = format_state::text;
    unsigned flags = 0;
    int width = 0;
    int precision = -1;
    int rank = 0;
    // A width or precision beyond INT_MAX: the output cannot be made.
    bool too_big = false;
    // A wide character of %ls or %lc without a multibyte form: EILSEQ.
    bool unencodable = false;

    for (const char *f = format; *f != 0 && !too_big && !unencodable;) {
        char c = *f;
        switch (state) {
        case format_state::text:
            if (c == '%') {
                flags = 0;
                width = 0;
                precision = -1;
                rank = 0;
                state = format_state::flags;
            } else {
                output_format_char(out, c);
                if (out.characters && (static_cast<unsigned char>(c) & 0xC0) == 0x80) ++out.extra;
            }
            ++f;
            break;

        case format_state::flags:
            switch (c) {
            case '0': flags |= FORMAT_ZERO_PAD; break;
            case '-': flags |= FORMAT_LEFT; break;
            case '+': flags |= FORMAT_PLUS; break;
            case '\'': flags |= FORMAT_GROUPING; break;
            case ' ': flags |= FORMAT_SPACE; break;
            case '#': flags |= FORMAT_ALTERNATE; break;
            default: state = format_state::width; continue;  // reprocess
            }
            ++f;
            break;

        case format_state::width:
            if (c >= '0' && c <= '9') {
                width = accumulate_decimal(width, c, too_big);
            } else if (c == '*') {
                int w = va_arg(args, int);
                if (w < 0) {
                    // A negative width asks for left justification; the
                    // most negative int has no positive twin.
                    flags |= FORMAT_LEFT;
                    if (w == INT_MIN) too_big = true;
                    w = w == INT_MIN ? INT_MAX : -w;
                }
                width = w;
            } else if (c == '.') {
                precision = 0;
                state = format_state::precision;
            } else {
                state = format_state::conversion;
                continue;  // reprocess
            }
            ++f;
            break;

        case format_state::precision:
            if (c >= '0' && c <= '9') {
                precision = accumulate_decimal(precision, c, too_big);
            } else if (c == '*') {
                int p = va_arg(args, int);
                precision = p < 0 ? -1 : p;
            } else {
                state = format_state::conversion;
                continue;  // reprocess
            }
            ++f;
            break;

        case format_state::conversion:
            ++f;
            switch (c) {
            case 'h': --rank; continue;
            case 'l': ++rank; continue;
            case 'q':
            case 'L': rank += 2; continue;
            case 'j': rank = 2; continue;
            case 'z':
            case 't': rank = 1; continue;
            default: break;
            }
            if (rank < -2) rank = -2;
            if (rank > 2) rank = 2;
            state = format_state::text;

            switch (c) {
            case 'd':
            case 'i': {
                int64_t value;
                if (rank == 2)
                    value = va_arg(args, long long);
                else if (rank == 1)
                    value = va_arg(args, long);
                else if (rank == 0)
                    value = va_arg(args, int);
                else if (rank == -1)
                    value = static_cast<short>(va_arg(args, int));
                else
                    value = static_cast<signed char>(va_arg(args, int));
                // Negated in unsigned arithmetic, so the most negative
                // value keeps its magnitude 2^63.
                bool negative = value < 0;
                uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value)
                                              : static_cast<uint64_t>(value);
                output_number(out, magnitude, negative, 10, flags | FORMAT_SIGNED,
                              width, precision);
                break;
            }
            case 'u':
            case 'o':
            case 'x':
            case 'X': {
                uint64_t value;
                if (rank == 2)
                    value = va_arg(args, unsigned long long);
                else if (rank == 1)
                    value = va_arg(args, unsigned long);
                else if (rank == 0)
                    value = va_arg(args, unsigned);
                else if (rank == -1)
                    value = static_cast<unsigned short>(va_arg(args, unsigned));
                else
                    value = static_cast<unsigned char>(va_arg(args, unsigned));
                unsigned base = c == 'u' ? 10 : c == 'o' ? 8 : 16;
                output_number(out, value, false, base,
                              c == 'X' ? flags | FORMAT_UPPER : flags, width, precision);
                break;
            }
            case 'p':
            case 'P': {
                // Always "0x" and eight digits, whatever rank was given.
                uintptr_t value = reinterpret_cast<uintptr_t>(va_arg(args, void *));
                unsigned pointer_flags = flags | FORMAT_ALTERNATE | FORMAT_POINTER;
                if (c == 'P') pointer_flags |= FORMAT_UPPER;
                output_number(out, value, false, 16, pointer_flags, width, 8);
                break;
            }
            case 'c': {
                if (rank == 1) {
                    wchar_t wide = static_cast<wchar_t>(va_arg(args, unsigned));
                    unencodable = !output_wide_text(out, &wide, 1, precision == 0 ? 0 : -1, flags, width);
                    break;
                }
                char one = static_cast<char>(va_arg(args, int));
                // A wide function turns the byte into a character as btowc
                // does; a UTF-8 locale has none for a byte above 7F.
                if (out.characters && static_cast<unsigned char>(one) >= 0x80) {
                    unencodable = true;
                    break;
                }
                output_padded_text(out, &one, precision == 0 ? 0 : 1, flags, width);
                break;
            }
            case 's': {
                if (rank == 1) {
                    const wchar_t *wide = va_arg(args, const wchar_t *);
                    if (wide == nullptr) wide = L"(null)";
                    unencodable = !output_wide_text(out, wide, UINT32_MAX, precision, flags, width);
                    break;
                }
                const char *s = va_arg(args, const char *);
                if (s == nullptr) s = format_null_text;
                if (out.characters) {
                    unencodable = !output_character_text(out, s, precision, flags, width);
                    break;
                }
                uint32_t limit = precision < 0 ? UINT32_MAX : static_cast<uint32_t>(precision);
                output_padded_text(out, s, text_length(s, limit), flags, width);
                break;
            }
            case 'f': case 'F': case 'e': case 'E':
            case 'g': case 'G': case 'a': case 'A':
                output_floating(out, args, rank, c, flags, width, precision);
                break;
            case 'n': {
                void *target = va_arg(args, void *);
                uint32_t count = static_cast<uint32_t>(out.sent + out.count - out.extra);
                if (rank == -2) {
                    *static_cast<signed char *>(target) = static_cast<signed char>(count);
                } else if (rank == -1) {
                    *static_cast<short *>(target) = static_cast<short>(count);
                } else if (rank == 2) {
                    static_cast<uint32_t *>(target)[0] = count;
                    static_cast<uint32_t *>(target)[1] = 0;
                } else {
                    *static_cast<int *>(target) = static_cast<int>(count);
                }
                break;
            }
            default:
                // '%' and every conversion the engine does not know print
                // themselves and take no argument.
                output_format_char(out, c);
                break;
            }
            break;
        }
    }
    va_end(args);

    if (sink != nullptr) {
        *out_used = out.count;
    } else if (out.count < size) {
        buf[static_cast<size_t>(out.count)] = 0;
    } else if (size != 0) {
        buf[size - 1] = 0;
    }
    uint64_t total = out.sent + out.count;
    if (unencodable) {
        errno = EILSEQ;
        return -1;
    }
    if (too_big || total > static_cast<uint64_t>(INT_MAX)) {
        errno = EOVERFLOW;
        return -1;
    }
    return static_cast<int>(total);
}

}  // namespace

int vsnprintf(char *buf, size_t size, const char *format, va_list ap) {
    return format_engine(buf, size, format, ap, nullptr, nullptr);
}

int vsnprintf_characters(char *buf, size_t size, const char *format, va_list ap) {
    return format_engine(buf, size, format, ap, nullptr, nullptr, true);
}

int vformat_to_sink(format_sink &sink, const char *format, va_list ap, size_t *tail) {
    sink.failed = false;
    uint64_t used;
    int n = format_engine(sink.buf, sink.size, format, ap, &sink, &used);
    *tail = sink.failed ? 0 : static_cast<size_t>(used);
    return n;
}

}  // namespace keel
KEEL_EXPORT(vsnprintf)
