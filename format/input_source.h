// Where the parsers read their characters from: a terminated string, or a
// stream read a byte at a time with one byte of lookahead. The lookahead
// is the only pushback a stream offers, so no parser here ever needs to
// step back more than the one byte it has looked at without taking. The
// one exception is a multibyte character that a wide scan set turns away
// after reading it whole: give_back returns its bytes (a string source
// steps back, a stream source holds them for its next reads).
//
// The wide scanf functions run the engine in character mode: widths count
// UTF-8 characters, never cutting one, and %n counts characters. A string
// source counts them at %n from the text; a stream source in character
// mode reads through a counted_stream, which counts the continuation
// bytes fetched.
#pragma once

#include <stdint.h>
#include <stdio.h>

namespace keel {

// The value peek returns at the end of the input (the same as EOF).
inline constexpr int INPUT_END = -1;
// No byte is held in the lookahead.
inline constexpr int INPUT_NONE = -2;

struct input_source {
    const unsigned char *text;     // string input; null for a stream
    int (*fetch)(void *stream);    // next byte of the stream, or INPUT_END
    void *stream;
    int ahead;                     // byte fetched but not taken, or INPUT_NONE
    uint32_t taken;                // bytes taken since the start
    unsigned char held[4];         // bytes given back to a stream source, last first
    uint8_t held_count;
    bool characters;               // character mode (the wide scanf functions)

    // The next byte, left in place; INPUT_END at the end of the input.
    int peek() {
        if (text != nullptr) {
            unsigned char c = text[taken];
            return c != 0 ? c : INPUT_END;
        }
        if (ahead == INPUT_NONE) ahead = held_count != 0 ? held[--held_count] : fetch(stream);
        return ahead;
    }
    // Takes the byte peek returned; never called at the end of the input.
    void take() {
        ++taken;
        ahead = INPUT_NONE;
    }
    // Returns the n (at most 4) bytes just taken, which were bytes[0..n).
    void give_back(const unsigned char *bytes, uint32_t n) {
        taken -= n;
        if (text != nullptr) return;
        while (n != 0) held[held_count++] = bytes[--n];
    }
};

inline input_source string_source(const char *s) {
    return {reinterpret_cast<const unsigned char *>(s), nullptr, nullptr, INPUT_NONE, 0, {}, 0, false};
}

// A stream read in character mode: the stream and the UTF-8 continuation
// bytes fetched from it so far.
struct counted_stream {
    FILE *file;
    uint32_t continuations;
};

inline bool is_continuation(int c) { return (c & 0xC0) == 0x80; }

// An integer as read by parse_integer: sign, magnitude and how much of the
// input forms a number.
struct parsed_integer {
    uint64_t magnitude;  // modulo 2^64 when it overflowed
    bool negative;
    bool overflow;       // the magnitude does not fit 64 bits
    // A "0x" was taken and no hexadecimal digit followed it: the number
    // then ends at its '0' (digits_end), although the 'x' was consumed.
    bool bare_prefix;
    uint32_t digits_end;  // source.taken right after the last digit; 0 for none
};

// Reads an optional sign, the base prefix (base 0: "0x" hexadecimal, "0"
// octal, else decimal; base 16: an optional "0x") and digits, taking at
// most limit bytes and never looking at a byte beyond them. White space
// is the caller's business. A base outside 2..36 is used as given.
parsed_integer parse_integer(input_source &source, int base, uint32_t limit);

// Skips white space (the class table's CC_SPACE); at most limit bytes.
// Returns how many were skipped.
uint32_t skip_space(input_source &source, uint32_t limit);

}  // namespace keel
