// The compiled form of a regular expression, shared by the compiler
// (regex_compile.cpp) and the two matchers (regex_execute.cpp).
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace keel {

// Bounds that keep compilation and matching finite whatever the pattern.
// A program is at most this many instructions; counted repetitions are
// expanded into copies, so (a{1,255}){1,255} stops here with REG_ESPACE.
constexpr unsigned regex_max_instructions = 1u << 17;
// Parentheses may nest this deep (the parser recurses once per level).
constexpr unsigned regex_max_nesting = 512;
// The back-reference matcher gives up with REG_ESPACE after this many
// steps of one regexec call.
constexpr unsigned long regex_max_backtrack_steps = 1ul << 20;
// How many times one instruction may take a better path (submatch
// positions) at one position of the subject.
constexpr unsigned regex_max_revisits = 8;
// The automaton's thread table may take at most this many bytes.
constexpr size_t regex_max_thread_bytes = size_t(1) << 24;

enum regex_op : uint8_t {
    REGEX_BYTE,       // one byte equal to value
    REGEX_ANY,        // any byte (but '\n' under REG_NEWLINE)
    REGEX_SET,        // a byte in set number value
    REGEX_SPLIT,      // go on at both pc + next (preferred) and pc + other
    REGEX_JUMP,       // go on at pc + next
    REGEX_SAVE,       // record the position in capture slot value
    REGEX_ASSERT,     // a zero-width test of kind value (regex_assertion)
    REGEX_BACKREF,    // the text group value matched, again
    REGEX_LOOP_MARK,  // the backtracker notes where loop value's pass began
    REGEX_LOOP_CHECK, // ...and refuses a pass of it that consumed nothing
    REGEX_MATCH,
};

enum regex_assertion : uint8_t {
    REGEX_LINE_BEGIN,
    REGEX_LINE_END,
    REGEX_TEXT_BEGIN,  // \`
    REGEX_TEXT_END,    // \'
    REGEX_WORD_EDGE,   // \b
    REGEX_NOT_WORD_EDGE,
    REGEX_WORD_BEGIN,  // \<
    REGEX_WORD_END,    // \>
};

struct regex_instruction {
    regex_op op;
    uint8_t unused;
    uint16_t value;
    int32_t next;   // relative targets, so a piece of program can be copied
    int32_t other;
};
static_assert(sizeof(regex_instruction) == 12, "instruction is three words");

struct regex_set {
    uint32_t bits[8];
    bool holds(unsigned char c) const { return bits[c >> 5] >> (c & 31) & 1; }
};

// One heap block: this header, the instructions, then the sets.
struct regex_program {
    unsigned instruction_count;
    unsigned set_count;
    unsigned group_count;  // re_nsub
    unsigned loop_count;
    int flags;             // regcomp's
    bool has_backrefs;
    regex_instruction *code() { return reinterpret_cast<regex_instruction *>(this + 1); }
    const regex_instruction *code() const {
        return reinterpret_cast<const regex_instruction *>(this + 1);
    }
    const regex_set *sets() const {
        return reinterpret_cast<const regex_set *>(code() + instruction_count);
    }
};

}  // namespace keel
