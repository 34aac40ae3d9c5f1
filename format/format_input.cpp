// The formatted-input engine: sscanf and vsscanf over a string.
//
// One pass over the format with a small state machine, reading the input
// alongside it. Integer fields go to the shared parsing core with the field
// width as its length bound; strings, characters and scan sets are copied
// byte by byte. A scan set is a 256-bit membership map on the stack, so a
// member test is one bit test per input byte and nothing is allocated.
#include <stdint.h>

#include "format/float_conversion.h"
#include "format/format_input.h"
#include "format/number_parsing.h"
#include "internal/export.h"
#include "string/char_class.h"
#include "string/string_routines.h"

namespace keel {
namespace {

enum class scan_state { text, start, width, conversion, set_first, set_body, set_range };

// Why the scan is over, if it is. End of input and a matching failure
// both stop it; they differ only in the result when nothing was stored.
enum class scan_status { running, end_of_input, matching_failure };

// Size ranks of the conversion, as in the output engine: char, short,
// int, long, long long.
constexpr int RANK_CHAR = -2;
constexpr int RANK_SHORT = -1;
constexpr int RANK_LONG_LONG = 2;

// "No width given": no limit on the field.
constexpr int32_t SCAN_NO_WIDTH = -1;

inline bool scan_is_space(const char *p) {
    return (char_class(static_cast<unsigned char>(*p)) & CC_SPACE) != 0;
}

// The membership map of one scan set, indexed by the unsigned byte value.
struct scan_set {
    uint32_t words[8];
};

inline void set_add(scan_set &set, unsigned char c) {
    set.words[c >> 5] |= 1u << (c & 31);
}

inline bool set_has(const scan_set &set, unsigned char c) {
    return (set.words[c >> 5] >> (c & 31)) & 1u;
}

// Stores an integer through the caller's pointer, cut to the rank's width.
// 'l' and 'z' mean 32 bits on this target, as int does.
void store_integer(void *dst, int rank, uint64_t v) {
    if (rank == RANK_CHAR)
        *static_cast<unsigned char *>(dst) = static_cast<unsigned char>(v);
    else if (rank == RANK_SHORT)
        *static_cast<uint16_t *>(dst) = static_cast<uint16_t>(v);
    else if (rank == RANK_LONG_LONG)
        *static_cast<uint64_t *>(dst) = v;
    else
        *static_cast<uint32_t *>(dst) = static_cast<uint32_t>(v);
}

// The length bound handed to the parsing core: no width is no bound.
inline uint32_t field_bound(int32_t width) {
    return width < 0 ? PARSE_UNBOUNDED : static_cast<uint32_t>(width);
}

// Takes the input bytes whose membership in the set differs from invert,
// at most width of them, into dst (none stored when dst is null). Returns
// the status the scan goes on with.
scan_status scan_with_set(const char *&in, const scan_set &set, bool invert,
                          char *dst, int32_t width, int &stored) {
    uint32_t limit = field_bound(width);
    uint32_t taken = 0;
    bool at_end = false;
    while (taken < limit) {
        unsigned char c = static_cast<unsigned char>(*in);
        if (c == 0) {
            at_end = true;
            break;
        }
        if (set_has(set, c) == invert) break;
        if (dst != nullptr) dst[taken] = static_cast<char>(c);
        ++in;
        ++taken;
    }
    // Nothing taken: at the end of the input that is running out of
    // input, anywhere else a mismatch.
    if (taken == 0) return at_end ? scan_status::end_of_input : scan_status::matching_failure;
    if (dst != nullptr) {
        dst[taken] = 0;
        ++stored;
    }
    return at_end ? scan_status::end_of_input : scan_status::running;
}

// A floating-point field through the strtod core, at most width bytes:
// a float, or a double with 'l' or 'L' (long double is double here).
scan_status scan_float(const char *&in, int32_t width, int rank, void *dst, int &stored) {
    while (scan_is_space(in)) ++in;
    if (*in == 0) return scan_status::end_of_input;
    bool dual = rank > 0;
    parsed_float r;
    const char *end = parse_float(in, field_bound(width),
                                  dual ? float_kind::dual : float_kind::single, false, r);
    if (end == in) return scan_status::matching_failure;
    in = end;
    if (dst != nullptr) {
        if (dual) {
            __builtin_memcpy(dst, &r.bits, sizeof r.bits);
        } else {
            uint32_t single = static_cast<uint32_t>(r.bits);
            __builtin_memcpy(dst, &single, sizeof single);
        }
        ++stored;
    }
    return scan_status::running;
}

}  // namespace

int vsscanf(const char *str, const char *format, va_list ap) {
    const char *in = str;
    const char *f = format;
    scan_state state = scan_state::text;
    scan_status status = scan_status::running;
    int stored = 0;

    bool suppress = false;
    int32_t width = SCAN_NO_WIDTH;
    int rank = 0;

    // The scan set being read: its map, whether it is inverted, where its
    // bytes go (null when suppressed) and the member last added, which is
    // where a range starts.
    scan_set set;
    bool invert = false;
    char *set_dst = nullptr;
    unsigned char set_last = 0;

    while (status == scan_status::running) {
        unsigned char fc = static_cast<unsigned char>(*f);
        if (fc == 0) break;
        ++f;

        switch (state) {
        case scan_state::text:
            if (fc == '%') {
                suppress = false;
                width = SCAN_NO_WIDTH;
                rank = 0;
                state = scan_state::start;
            } else if (char_class(fc) & CC_SPACE) {
                while (scan_is_space(in)) ++in;
            } else if (static_cast<unsigned char>(*in) == fc) {
                // The terminator never equals a format character, so the
                // end of the input is a matching failure here.
                ++in;
            } else {
                status = scan_status::matching_failure;
            }
            continue;

        case scan_state::start:
            if (fc == '*') {
                suppress = true;
                continue;
            }
            if (fc >= '0' && fc <= '9') {
                width = fc - '0';
                state = scan_state::width;
                continue;
            }
            break;  // the conversion state takes this character

        case scan_state::width:
            if (fc >= '0' && fc <= '9') {
                // A width beyond any string stays at the largest bound
                // instead of wrapping into a small or "absent" one.
                int32_t digit = fc - '0';
                width = width > (INT32_MAX - digit) / 10 ? INT32_MAX : width * 10 + digit;
                continue;
            }
            break;

        case scan_state::set_first:
            // Only the first '^' inverts the set. A second one is a member:
            // "%[^^]" is everything but '^', and letting it invert again
            // would make the following ']' a member and swallow the rest
            // of the format.
            if (fc == '^' && !invert) {
                invert = true;
                continue;
            }
            // ']', '-' and '^' right at the start are members like any other.
            set_add(set, fc);
            set_last = fc;
            state = scan_state::set_body;
            continue;

        case scan_state::set_body:
            if (fc == '-') {
                state = scan_state::set_range;
                continue;
            }
            if (fc != ']') {
                set_add(set, fc);
                set_last = fc;
                continue;
            }
            status = scan_with_set(in, set, invert, set_dst, width, stored);
            state = scan_state::text;
            continue;

        case scan_state::set_range:
            if (fc == ']') {
                // A dash right before the closing bracket stands for itself.
                set_add(set, '-');
                status = scan_with_set(in, set, invert, set_dst, width, stored);
                state = scan_state::text;
                continue;
            }
            // A range runs from the member before the dash through the
            // character after it, both included. Written backwards it is
            // no range: the dash and the end then stand for themselves.
            if (fc >= set_last) {
                for (unsigned c = set_last; c <= fc; ++c) set_add(set, static_cast<unsigned char>(c));
            } else {
                set_add(set, '-');
                set_add(set, fc);
            }
            set_last = fc;
            state = scan_state::set_body;
            continue;

        case scan_state::conversion:
            break;
        }

        // Conversion state: size modifiers, then the conversion character.
        state = scan_state::conversion;
        switch (fc) {
        case 'h': --rank; continue;
        case 'l': ++rank; continue;
        case 'j': case 'L': case 'q': rank = 2; continue;
        case 't': case 'z': rank = 1; continue;
        default: break;
        }
        if (rank < RANK_CHAR) rank = RANK_CHAR;
        if (rank > RANK_LONG_LONG) rank = RANK_LONG_LONG;
        state = scan_state::text;

        int base = -1;
        bool pointer = false;
        switch (fc) {
        case 'd': case 'u': base = 10; break;
        case 'i': base = 0; break;
        case 'o': base = 8; break;
        case 'x': case 'X': base = 16; break;
        case 'p': case 'P': base = 0; pointer = true; break;

        case 'n':
            // The bytes consumed so far; not a conversion, never counted.
            if (!suppress) store_integer(va_arg(ap, void *), rank, static_cast<uint64_t>(in - str));
            continue;

        case '%':
            if (*in == '%')
                ++in;
            else
                status = scan_status::matching_failure;
            continue;

        case 'c': {
            // Exactly n bytes, no terminator; white space is taken too.
            int32_t n = width >= 0 ? width : 1;
            char *dst = suppress ? nullptr : static_cast<char *>(va_arg(ap, void *));
            int32_t taken = 0;
            while (taken < n && *in != 0) {
                if (dst != nullptr) dst[taken] = *in;
                ++in;
                ++taken;
            }
            if (taken < n)
                status = scan_status::end_of_input;
            else if (dst != nullptr)
                ++stored;
            continue;
        }

        case 's': {
            // Bytes up to white space, at most width of them; leading
            // white space is not skipped.
            char *dst = suppress ? nullptr : static_cast<char *>(va_arg(ap, void *));
            uint32_t limit = field_bound(width);
            uint32_t taken = 0;
            bool at_end = false;
            while (taken < limit) {
                if (*in == 0) {
                    at_end = true;
                    break;
                }
                if (scan_is_space(in)) break;
                if (dst != nullptr) dst[taken] = *in;
                ++in;
                ++taken;
            }
            if (dst != nullptr && taken != 0) {
                dst[taken] = 0;
                ++stored;
            }
            if (at_end) status = scan_status::end_of_input;
            continue;
        }

        case 'e': case 'E': case 'f': case 'F':
        case 'g': case 'G': case 'a': case 'A':
            status = scan_float(in, width, rank, suppress ? nullptr : va_arg(ap, void *), stored);
            continue;

        case '[':
            set_dst = suppress ? nullptr : static_cast<char *>(va_arg(ap, void *));
            memset(&set, 0, sizeof set);
            invert = false;
            set_last = 0;
            state = scan_state::set_first;
            continue;

        default:
            // A conversion this engine does not know.
            status = scan_status::matching_failure;
            continue;
        }

        // Integer conversion.
        {
            while (scan_is_space(in)) ++in;
            if (*in == 0) {
                status = scan_status::end_of_input;
                continue;
            }
            char *end;
            uint64_t v = bounded_strtoumax(in, &end, base, field_bound(width));
            if (end == in) {
                status = scan_status::matching_failure;
                continue;
            }
            in = end;
            if (!suppress) {
                ++stored;
                // A pointer is one 32-bit word whatever the modifiers say.
                store_integer(va_arg(ap, void *), pointer ? 0 : rank, v);
            }
        }
    }

    if (status == scan_status::end_of_input && stored == 0) return -1;
    return stored;
}

int sscanf(const char *str, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int n = vsscanf(str, format, ap);
    va_end(ap);
    return n;
}

}  // namespace keel

KEEL_EXPORT(vsscanf)
KEEL_EXPORT(sscanf)
