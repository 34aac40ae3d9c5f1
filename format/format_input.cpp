// The formatted-input engine behind sscanf and scanf.
//
// One pass over the format with a small state machine, reading the input
// alongside it from an input_source: a string, or a stream with one byte
// of lookahead. Integer fields go to the shared parsing core with the
// field width as its length bound; strings, characters and scan sets are
// copied byte by byte. A scan set is a 256-bit membership map on the
// stack, so a member test is one bit test per input byte.
//
// The call ends at an input failure (the input ran out where a directive
// needed a byte) or a matching failure (a byte that does not fit). The
// result is the number of fields stored, or EOF when the input failed
// before anything was stored (suppressed fields store nothing, so
// "%*d%d" on "5" is EOF, as programs written for other C libraries
// expect).
#include <errno.h>
#include <stdint.h>

#include "format/format_input.h"
#include "format/float_conversion.h"
#include "format/input_source.h"
#include "format/number_parsing.h"
#include "internal/export.h"
#include "locale/locale_state.h"
#include "string/char_class.h"
#include "string/string_routines.h"
#include "wide/utf8.h"

namespace keel {
namespace {

enum class scan_state { text, start, width, conversion, set_first, set_body, set_range };

enum class scan_status { running, input_failure, matching_failure };

// Size ranks of the conversion, as in the output engine: char, short,
// int, long, long long.
constexpr int RANK_CHAR = -2;
constexpr int RANK_SHORT = -1;
constexpr int RANK_LONG_LONG = 2;

// "No width given": no limit on the field.
constexpr uint32_t SCAN_NO_WIDTH = PARSE_UNBOUNDED;

inline bool is_space(int c) { return is_parse_space(c); }
inline bool is_digit(int c) { return c >= '0' && c <= '9'; }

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

// The kinds of field copied byte by byte: which bytes belong to it.
enum class field_kind { characters, word, set };

// Copies the bytes of one field, at most width of them, into dst (none
// stored when dst is null); a word or set gets a terminator. Returns how
// many bytes were taken.
uint32_t copy_field(input_source &in, field_kind kind, const scan_set *set, bool invert,
                    char *dst, uint32_t width) {
    uint32_t taken = 0;
    while (taken < width) {
        int c = in.peek();
        if (c == INPUT_END) break;
        if (kind == field_kind::word && is_space(c)) break;
        if (kind == field_kind::set && set_has(*set, static_cast<unsigned char>(c)) == invert)
            break;
        if (dst != nullptr) dst[taken] = static_cast<char>(c);
        in.take();
        ++taken;
    }
    if (dst != nullptr && kind != field_kind::characters && taken != 0) dst[taken] = 0;
    return taken;
}

// The input item of a floating-point field, at most room bytes: taken
// from the input, and copied to text unless text is null.
struct float_text {
    input_source &in;
    char *text;
    uint32_t room;
    uint32_t n;

    int lower() { return in.peek() | 0x20; }
    // Takes the next byte when wanted and there is room.
    [[gnu::noinline]] bool take_if(bool wanted) {
        if (!wanted || n >= room) return false;
        if (text != nullptr) text[n] = static_cast<char>(in.peek());
        ++n;
        in.take();
        return true;
    }
    uint32_t take_digits(bool hex) {
        uint32_t before = n;
        while (take_if(is_digit(in.peek()) || (hex && lower() >= 'a' && lower() <= 'f'))) {
        }
        return n - before;
    }
    void take_sign() { take_if(in.peek() == '+' || in.peek() == '-'); }
};

// The input item of a floating-point field, as ISO C defines it: the
// longest text that is a number or the beginning of one (a sign, then a
// word, inf, infinity, nan, nan(chars), or digits with a point, a "0x"
// prefix and an exponent). Nothing past it is taken, so a stream, which
// has one byte of lookahead, keeps the byte that ended it.
[[gnu::noinline, gnu::optimize("Os")]] uint32_t gather_float(input_source &in, char *text,
                                                            uint32_t room) {
    float_text t{in, text, room, 0};
    t.take_sign();
    if (t.lower() == 'i' || t.lower() == 'n') {
        const char *word = t.lower() == 'i' ? "infinity" : "nan";
        const char *w = word;
        while (*w != 0 && t.take_if(t.lower() == *w)) ++w;
        if (word[0] == 'n' && *w == 0 && t.take_if(in.peek() == '(')) {
            while (t.take_if(is_digit(in.peek()) || in.peek() == '_' ||
                             (t.lower() >= 'a' && t.lower() <= 'z'))) {
            }
            t.take_if(in.peek() == ')');
        }
        return t.n;
    }
    bool zero = t.take_if(in.peek() == '0');
    bool hex = zero && t.take_if(t.lower() == 'x');
    uint32_t digits = t.take_digits(hex) + (zero && !hex ? 1 : 0);
    if (t.take_if(in.peek() == '.')) digits += t.take_digits(hex);
    // An exponent only follows a digit: "e5" or ".e5" end before the 'e'.
    if (digits != 0 && t.take_if(t.lower() == (hex ? 'p' : 'e'))) {
        t.take_sign();
        t.take_digits(false);
    }
    return t.n;
}

// A floating-point field: a float, or a double with 'l' or 'L' (long
// double is double here). The input item must be a number as a whole:
// "10e" and "1e+" are matching failures, not 10 and 1 (strtod, which may
// stop early, reads them so). A string field is read in place; a stream
// field is gathered first, up to FLOAT_FIELD_MAX bytes. Returns false on
// a matching failure.
constexpr uint32_t FLOAT_FIELD_MAX = 1024;

[[gnu::optimize("Os")]] bool scan_float(input_source &in, uint32_t width, int rank, void *dst) {
    float_kind kind = rank > 0 ? float_kind::dual : float_kind::single;
    parsed_float r;
    char gathered[FLOAT_FIELD_MAX + 1];
    const char *text = gathered;
    uint32_t n;
    if (in.text != nullptr) {
        text = reinterpret_cast<const char *>(in.text + in.taken);
        n = gather_float(in, nullptr, width);
    } else {
        n = gather_float(in, gathered, width < FLOAT_FIELD_MAX ? width : FLOAT_FIELD_MAX);
        gathered[n] = 0;
    }
    if (n == 0 || parse_float(text, n, kind, false, r) != text + n) return false;
    if (dst != nullptr) {
        if (kind == float_kind::dual) {
            __builtin_memcpy(dst, &r.bits, sizeof r.bits);
        } else {
            uint32_t single = static_cast<uint32_t>(r.bits);
            __builtin_memcpy(dst, &single, sizeof single);
        }
    }
    return true;
}

}  // namespace

// %lc and %ls: up to n multibyte characters of the locale, stored as wide
// characters (in dst) or, for %c and %s in character mode, as their bytes
// (in bytes_dst). 'c' takes exactly n (white space included); 's' stops
// before ASCII white space (the one byte of lookahead cannot give back a
// longer character) and terminates. Returns the characters taken, or -1
// for a byte sequence that is no character (EILSEQ).
[[gnu::noinline, gnu::cold]] int scan_wide(input_source &in, bool word, wchar_t *dst,
                                           char *bytes_dst, uint32_t n) {
    const bool utf8 = ctype_is_utf8();
    multibyte_state state = {};
    uint32_t count = 0, bytes = 0;
    while (count < n) {
        int c = in.peek();
        if (c == INPUT_END) break;
        if (word && state.pending == 0 && is_space(c)) break;
        in.take();
        unsigned char byte = static_cast<unsigned char>(c);
        if (bytes_dst != nullptr) bytes_dst[bytes++] = static_cast<char>(byte);
        char32_t wide;
        size_t r = decode_character(&wide, &byte, 1, state, utf8);
        if (r == DECODE_INVALID) {
            errno = EILSEQ;
            return -1;
        }
        if (r == DECODE_INCOMPLETE) continue;
        if (dst != nullptr) dst[count] = static_cast<wchar_t>(wide);
        ++count;
    }
    if (state.pending != 0) {  // the input ended inside a character
        errno = EILSEQ;
        return -1;
    }
    if (word && dst != nullptr && count != 0) dst[count] = 0;
    if (word && bytes_dst != nullptr && count != 0) bytes_dst[bytes] = 0;
    return static_cast<int>(count);
}

// The characters taken so far in character mode, for %n.
[[gnu::noinline, gnu::cold]] uint32_t characters_taken(const input_source &in) {
    uint32_t continuations = 0;
    if (in.text != nullptr) {
        for (uint32_t i = 0; i < in.taken; ++i) continuations += is_continuation(in.text[i]);
    } else {
        // Fetched less what still waits in the lookahead and the held bytes.
        continuations = static_cast<const counted_stream *>(in.stream)->continuations;
        continuations -= is_continuation(in.ahead);
        for (unsigned i = 0; i < in.held_count; ++i) continuations -= is_continuation(in.held[i]);
    }
    return in.taken - continuations;
}

// The next member of a wide scan set's text: one multibyte character (a
// byte that begins none stands for itself).
char32_t next_set_member(const char *&p, const char *end, bool utf8) {
    multibyte_state state = {};
    const auto *first = reinterpret_cast<const unsigned char *>(p);
    char32_t c;
    size_t r;
    do {
        r = decode_character(&c, reinterpret_cast<const unsigned char *>(p++), 1, state, utf8);
    } while (r == DECODE_INCOMPLETE && p < end);
    if (r == DECODE_INVALID || r == DECODE_INCOMPLETE) {
        p = reinterpret_cast<const char *>(first + 1);
        return *first;
    }
    return c;
}

// Whether c is a member of the wide scan set written in [p, end) (after
// any '^'), read by the rules of the byte sets: the first member stands
// for itself, a dash between two members is the range from the one
// before through the one after (written backwards, both and the dash are
// members), a dash at the end stands for itself.
bool wide_set_has(const char *p, const char *end, char32_t c, bool utf8) {
    char32_t last = 0;
    bool first = true;
    while (p < end) {
        char32_t member = next_set_member(p, end, utf8);
        if (!first && member == '-' && p < end) {
            char32_t to = next_set_member(p, end, utf8);
            if (to >= last ? c >= last && c <= to : c == '-' || c == to) return true;
            last = to;
            continue;
        }
        if (member == c) return true;
        last = member;
        first = false;
    }
    return false;
}

// %l[: up to n multibyte characters that the set takes, stored as wide
// characters (in dst) or, for %[ in character mode, as their bytes (in
// bytes_dst), and terminated. A character the set turns away is given
// back whole. Returns the characters taken, or -1 for a byte sequence
// that is no character (EILSEQ).
[[gnu::noinline, gnu::cold]] int scan_wide_set(input_source &in, const char *members,
                                               const char *end, bool invert, wchar_t *dst,
                                               char *bytes_dst, uint32_t n) {
    const bool utf8 = ctype_is_utf8();
    uint32_t count = 0, stored_bytes = 0;
    while (count < n) {
        unsigned char bytes[4];
        uint32_t length = 0;
        multibyte_state state = {};
        char32_t wide;
        size_t r = DECODE_INCOMPLETE;
        while (r == DECODE_INCOMPLETE) {
            int c = in.peek();
            if (c == INPUT_END) break;
            in.take();
            bytes[length] = static_cast<unsigned char>(c);
            r = decode_character(&wide, &bytes[length++], 1, state, utf8);
        }
        if (length == 0) break;  // the input ended between characters
        if (r != 1) {
            errno = EILSEQ;
            return -1;
        }
        if (wide_set_has(members, end, wide, utf8) == invert) {
            in.give_back(bytes, length);
            break;
        }
        if (dst != nullptr) dst[count] = static_cast<wchar_t>(wide);
        if (bytes_dst != nullptr) {
            memcpy(bytes_dst + stored_bytes, bytes, length);
            stored_bytes += length;
        }
        ++count;
    }
    if (dst != nullptr && count != 0) dst[count] = 0;
    if (bytes_dst != nullptr && count != 0) bytes_dst[stored_bytes] = 0;
    return static_cast<int>(count);
}

int scan_input(input_source &in, const char *format, va_list ap) {
    const char *f = format;
    scan_state state = scan_state::text;
    scan_status status = scan_status::running;
    int stored = 0;

    bool suppress = false;
    uint32_t width = SCAN_NO_WIDTH;
    int rank = 0;

    // The scan set being read: its map, whether it is inverted, where its
    // bytes go (null when suppressed) and the member last added, which is
    // where a range starts.
    scan_set set;
    bool invert = false;
    void *set_dst = nullptr;
    unsigned char set_last = 0;
    // %l[ tests whole characters against the set's text instead of the
    // map: its members run from set_members to the closing bracket.
    bool set_wide = false;
    const char *set_members = nullptr;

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
            } else if (is_space(fc)) {
                skip_space(in, PARSE_UNBOUNDED);
            } else {
                int c = in.peek();
                if (c == fc)
                    in.take();
                else
                    status = c == INPUT_END ? scan_status::input_failure
                                            : scan_status::matching_failure;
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
                // instead of wrapping into a small one.
                uint32_t digit = fc - '0';
                width = width > (SCAN_NO_WIDTH - 1 - digit) / 10 ? SCAN_NO_WIDTH - 1
                                                                 : width * 10 + digit;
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
            set_members = f - 1;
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
            break;  // the set is complete: scan with it below

        case scan_state::set_range:
            if (fc == ']') {
                // A dash right before the closing bracket stands for itself.
                set_add(set, '-');
                break;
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

        if (state == scan_state::set_body || state == scan_state::set_range) {
            // A scan set takes no leading white space and at least one byte.
            state = scan_state::text;
            uint32_t taken;
            // In character mode a byte set, too, tests whole characters.
            if (set_wide || in.characters) {
                int characters = scan_wide_set(
                    in, set_members, f - 1, invert,
                    set_wide ? static_cast<wchar_t *>(set_dst) : nullptr,
                    set_wide ? nullptr : static_cast<char *>(set_dst), width);
                if (characters < 0) {
                    status = scan_status::matching_failure;
                    continue;
                }
                taken = static_cast<uint32_t>(characters);
            } else {
                taken = copy_field(in, field_kind::set, &set, invert, static_cast<char *>(set_dst),
                                   width);
            }
            if (taken == 0) {
                status = in.peek() == INPUT_END ? scan_status::input_failure
                                                : scan_status::matching_failure;
                continue;
            }
            if (set_dst != nullptr) ++stored;
            continue;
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

        if (fc == 'n') {
            // The bytes (characters in character mode) consumed so far;
            // not a conversion, never counted.
            if (!suppress)
                store_integer(va_arg(ap, void *), rank,
                              in.characters ? characters_taken(in) : in.taken);
            continue;
        }
        if (fc == '[') {
            set_dst = suppress ? nullptr : va_arg(ap, void *);
            set_wide = rank == 1;
            memset(&set, 0, sizeof set);
            invert = false;
            set_last = 0;
            state = scan_state::set_first;
            continue;
        }
        // Every other directive but 'c' starts by skipping white space and
        // then needs a byte; a missing one is an input failure.
        if (fc != 'c') skip_space(in, PARSE_UNBOUNDED);
        if (in.peek() == INPUT_END) {
            status = scan_status::input_failure;
            continue;
        }

        int base = -1;
        bool pointer = false;
        switch (fc) {
        case 'd': case 'u': base = 10; break;
        case 'i': base = 0; break;
        case 'o': base = 8; break;
        case 'x': case 'X': base = 16; break;
        case 'p': case 'P': base = 0; pointer = true; break;

        case '%':
            if (in.peek() == '%')
                in.take();
            else
                status = scan_status::matching_failure;
            continue;

        case 'c': case 's': {
            // %lc and %ls, and in character mode %c and %s: whole
            // characters, counted as characters.
            if (rank == 1 || in.characters) {
                void *dst = suppress ? nullptr : va_arg(ap, void *);
                uint32_t n = fc == 'c' && width == SCAN_NO_WIDTH ? 1 : width;
                int taken = scan_wide(in, fc == 's',
                                      rank == 1 ? static_cast<wchar_t *>(dst) : nullptr,
                                      rank == 1 ? nullptr : static_cast<char *>(dst), n);
                if (taken < 0 || (fc == 's' && taken == 0))
                    status = scan_status::matching_failure;
                else if (fc == 'c' && static_cast<uint32_t>(taken) < n)
                    status = scan_status::input_failure;
                else if (dst != nullptr)
                    ++stored;
                continue;
            }
            // 'c': exactly width bytes (default 1), white space included,
            // no terminator. 's': bytes up to white space, terminated.
            char *dst = suppress ? nullptr : static_cast<char *>(va_arg(ap, void *));
            uint32_t n = fc == 'c' && width == SCAN_NO_WIDTH ? 1 : width;
            uint32_t taken = copy_field(in, fc == 'c' ? field_kind::characters : field_kind::word,
                                        nullptr, false, dst, n);
            // Input that ends inside a 'c' field leaves the field incomplete.
            if (fc == 'c' && taken < n) {
                status = scan_status::input_failure;
                continue;
            }
            if (dst != nullptr) ++stored;
            continue;
        }

        case 'e': case 'E': case 'f': case 'F':
        case 'g': case 'G': case 'a': case 'A': {
            void *dst = suppress ? nullptr : va_arg(ap, void *);
            if (!scan_float(in, width, rank, dst))
                status = scan_status::matching_failure;
            else if (dst != nullptr)
                ++stored;
            continue;
        }

        default:
            // A conversion this engine does not know.
            status = scan_status::matching_failure;
            continue;
        }

        // Integer conversion: a sign or prefix without digits is no number.
        parsed_integer n = parse_integer(in, base, width);
        if (n.digits_end == 0 || n.bare_prefix) {
            status = scan_status::matching_failure;
            continue;
        }
        if (!suppress) {
            ++stored;
            // A pointer is one 32-bit word whatever the modifiers say.
            store_integer(va_arg(ap, void *), pointer ? 0 : rank,
                          n.negative ? 0 - n.magnitude : n.magnitude);
        }
    }

    if (status == scan_status::input_failure && stored == 0) return INPUT_END;  // EOF
    return stored;
}

int vsscanf(const char *str, const char *format, va_list ap) {
    input_source in = string_source(str);
    return scan_input(in, format, ap);
}

int vsscanf_characters(const char *str, const char *format, va_list ap) {
    input_source in = string_source(str);
    in.characters = true;
    return scan_input(in, format, ap);
}

int sscanf(const char *str, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int n = keel::vsscanf(str, format, ap);
    va_end(ap);
    return n;
}

}  // namespace keel

KEEL_EXPORT(vsscanf)
KEEL_EXPORT(sscanf)
