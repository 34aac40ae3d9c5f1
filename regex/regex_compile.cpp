// regcomp, regerror, regfree: POSIX basic and extended regular expressions,
// with the GNU escapes busybox and sed scripts use (\+ \? \| in basic
// syntax; \w \W \s \S \b \B \< \> \` \' in both), compiled into a small
// program for the matchers of regex_execute.cpp.
//
// Algorithm: one recursive-descent pass over the pattern emits the program
// directly (Thompson's construction): bytes, sets and zero-width tests,
// SPLIT/JUMP for alternation and repetition, SAVE for the bounds of each
// subexpression. Targets are relative, so a repeated piece is copied as it
// stands: a{2,4} becomes a a (a (a)?)?, each optional copy skipping to the
// common end. Matching is byte by byte in the C locale (bytes 0x80-0xFF are
// single characters classed after ISO 8859-1, as keel's <ctype.h> does);
// collating symbols and equivalence classes are single bytes.
//
// Bounds: compilation takes time and memory linear in the size of the
// program it produces, and that program is at most regex_max_instructions
// (131072) instructions; a pattern whose counted repetitions would expand
// past it is refused with REG_ESPACE, as is nesting of parentheses deeper
// than regex_max_nesting (512), the only recursion. Interval counts are at
// most regex_dup_max (255), REG_BADBR beyond. Moving a piece to put a SPLIT
// in front of it costs the piece's length, so quantifiers nested k deep
// cost k times the program size at most.
#include "regex/regex_routines.h"

#include "internal/export.h"
#include "memory/heap.h"
#include "regex/regex_program.h"
#include "string/char_class.h"
#include "string/string_routines.h"

namespace keel {
namespace {

using byte = unsigned char;

struct compiler {
    const byte *p;
    const byte *end;
    bool extended;
    bool icase;
    bool newline;
    regex_instruction *code = nullptr;
    unsigned count = 0;
    unsigned capacity = 0;
    regex_set *sets = nullptr;
    unsigned set_count = 0;
    unsigned set_capacity = 0;
    unsigned groups = 0;
    unsigned loops = 0;
    unsigned closed_groups = 0;  // bit n: group n (1-9) is closed, so \n may name it
    bool backrefs = false;
    int error = 0;
};

bool fail(compiler &c, int error) {
    if (!c.error) c.error = error;
    return false;
}

// Grows a heap array of records to hold at least want of them.
template <class T> bool grow(compiler &c, T *&array, unsigned &capacity, unsigned want) {
    if (want <= capacity) return true;
    if (want > regex_max_instructions) return fail(c, REG_ESPACE);
    unsigned next = capacity ? capacity * 2 : 64;
    while (next < want) next *= 2;
    if (next > regex_max_instructions) next = regex_max_instructions;
    T *bigger = static_cast<T *>(malloc(next * sizeof(T)));
    if (!bigger) return fail(c, REG_ESPACE);
    if (array) memcpy(bigger, array, capacity * sizeof(T));
    free(array);
    array = bigger;
    capacity = next;
    return true;
}

bool emit(compiler &c, regex_op op, unsigned value = 0, int next = 1, int other = 0) {
    if (!grow(c, c.code, c.capacity, c.count + 1)) return false;
    c.code[c.count++] = regex_instruction{op, 0, static_cast<uint16_t>(value), next, other};
    return true;
}

// Opens room for n instructions at index at, moving what follows.
bool insert_room(compiler &c, unsigned at, unsigned n) {
    if (!grow(c, c.code, c.capacity, c.count + n)) return false;
    memmove(c.code + at + n, c.code + at, (c.count - at) * sizeof(regex_instruction));
    c.count += n;
    return true;
}

// Under REG_ICASE a set holds both cases of each letter in it (a negated
// bracket is folded before it is negated, so [^a] refuses 'A' too).
bool emit_set(compiler &c, regex_set set, bool fold = true) {
    if (fold && c.icase)
        for (unsigned b = 0; b < 256; ++b)
            if (set.holds(static_cast<byte>(b))) {
                byte u = fold_to_upper(static_cast<byte>(b)), l = fold_to_lower(static_cast<byte>(b));
                set.bits[u >> 5] |= 1u << (u & 31);
                set.bits[l >> 5] |= 1u << (l & 31);
            }
    if (c.set_count > 0xFFFF) return fail(c, REG_ESPACE);  // numbered in 16 bits
    if (!grow(c, c.sets, c.set_capacity, c.set_count + 1)) return false;
    c.sets[c.set_count] = set;
    return emit(c, REGEX_SET, c.set_count++);
}

void set_add(regex_set &set, byte b) { set.bits[b >> 5] |= 1u << (b & 31); }

bool emit_byte(compiler &c, byte b) {
    if (c.icase && fold_to_upper(b) != fold_to_lower(b)) {
        regex_set set{};
        set_add(set, b);
        return emit_set(c, set);
    }
    return emit(c, REGEX_BYTE, b);
}

bool word_byte(byte b) { return b == '_' || (char_class(b) & (CC_UPPER | CC_LOWER | CC_DIGIT)); }

// \w \W \s \S
bool emit_shorthand(compiler &c, byte letter) {
    regex_set set{};
    bool word = letter == 'w' || letter == 'W';
    bool negated = letter == 'W' || letter == 'S';
    for (unsigned b = 0; b < 256; ++b) {
        bool in = word ? word_byte(static_cast<byte>(b)) : (char_class(static_cast<int>(b)) & CC_SPACE);
        if (in != negated) set_add(set, static_cast<byte>(b));
    }
    return emit_set(c, set);
}

// One element of a bracket expression that can end a range: a byte or a
// collating symbol [.c.]. Classes and equivalence classes are handled by
// the caller. Returns -1 after an error.
int bracket_byte(compiler &c) {
    if (c.p + 1 < c.end && c.p[0] == '[' && c.p[1] == '.') {
        const byte *q = c.p + 2;
        while (q + 1 < c.end && !(q[0] == '.' && q[1] == ']')) ++q;
        if (q + 1 >= c.end) return fail(c, REG_EBRACK), -1;
        if (q != c.p + 3) return fail(c, REG_ECOLLATE), -1;  // only one-byte symbols in C
        byte b = c.p[2];
        c.p = q + 2;
        return b;
    }
    return *c.p++;
}

// After '['. POSIX bracket expressions: '^' negates, ']' first is a
// member, '\' is an ordinary byte, a '-' first or last is a member.
bool parse_bracket(compiler &c) {
    regex_set set{};
    bool negated = c.p < c.end && *c.p == '^';
    if (negated) ++c.p;
    bool first = true;
    for (;;) {
        if (c.p >= c.end) return fail(c, REG_EBRACK);
        if (*c.p == ']' && !first) {
            ++c.p;
            break;
        }
        first = false;
        if (c.p + 1 < c.end && c.p[0] == '[' && (c.p[1] == ':' || c.p[1] == '=')) {
            byte kind = c.p[1];
            const byte *name = c.p + 2, *q = name;
            while (q + 1 < c.end && !(q[0] == kind && q[1] == ']')) ++q;
            if (q + 1 >= c.end) return fail(c, REG_EBRACK);
            c.p = q + 2;
            if (kind == '=') {
                if (q != name + 1) return fail(c, REG_ECOLLATE);
                set_add(set, *name);
            } else {
                int index = char_class_named(name, static_cast<unsigned>(q - name));
                if (index < 0) return fail(c, REG_ECTYPE);
                for (unsigned b = 0; b < 256; ++b)
                    if (char_class_named_holds(index, static_cast<byte>(b))) set_add(set, static_cast<byte>(b));
            }
            if (c.p + 1 < c.end && c.p[0] == '-' && c.p[1] != ']') return fail(c, REG_ERANGE);
            continue;
        }
        int low = bracket_byte(c);
        if (low < 0) return false;
        int high = low;
        if (c.p + 1 < c.end && c.p[0] == '-' && c.p[1] != ']') {
            ++c.p;
            if (c.p + 1 < c.end && c.p[0] == '[' && (c.p[1] == ':' || c.p[1] == '='))
                return fail(c, REG_ERANGE);
            high = bracket_byte(c);
            if (high < 0) return false;
            if (high < low) return fail(c, REG_ERANGE);
        }
        for (int b = low; b <= high; ++b) set_add(set, static_cast<byte>(b));
    }
    if (!negated) return emit_set(c, set);
    regex_set folded{};
    for (unsigned b = 0; b < 256; ++b)
        if (set.holds(static_cast<byte>(b))) {
            set_add(folded, static_cast<byte>(b));
            if (c.icase) set_add(folded, fold_to_upper(static_cast<byte>(b))), set_add(folded, fold_to_lower(static_cast<byte>(b)));
        }
    for (uint32_t &word : folded.bits) word = ~word;
    if (c.newline) folded.bits['\n' >> 5] &= ~(1u << ('\n' & 31));
    return emit_set(c, folded, false);
}

// The token ahead, with the two syntaxes' spellings folded together.
enum token { T_END, T_BYTE, T_OPEN, T_CLOSE, T_BAR, T_STAR, T_PLUS, T_QUESTION, T_BRACE, T_ESCAPE };

// What is at c.p, and how many bytes it takes.
token peek(const compiler &c, unsigned *length) {
    *length = 1;
    if (c.p >= c.end) return T_END;
    byte b = *c.p;
    if (c.extended) {
        switch (b) {
        case '(': return T_OPEN;
        case ')': return T_CLOSE;
        case '|': return T_BAR;
        case '*': return T_STAR;
        case '+': return T_PLUS;
        case '?': return T_QUESTION;
        case '{': return T_BRACE;
        case '\\': return T_ESCAPE;
        default: return T_BYTE;
        }
    }
    if (b == '*') return T_STAR;
    if (b != '\\') return T_BYTE;
    if (c.p + 1 >= c.end) return T_ESCAPE;
    *length = 2;
    switch (c.p[1]) {
    case '(': return T_OPEN;
    case ')': return T_CLOSE;
    case '|': return T_BAR;
    case '+': return T_PLUS;
    case '?': return T_QUESTION;
    case '{': return T_BRACE;
    default: *length = 1; return T_ESCAPE;
    }
}

bool parse_alternation(compiler &c, unsigned depth);

// A number of an interval, at most regex_dup_max; -1 when there is none.
int interval_number(compiler &c) {
    int n = -1;
    while (c.p < c.end && *c.p >= '0' && *c.p <= '9') {
        n = (n < 0 ? 0 : n) * 10 + (*c.p++ - '0');
        if (n > regex_dup_max) n = regex_dup_max + 1;
    }
    return n;
}

// After '{' or '\{': "m}", "m,}" or "m,n}" (with '\}' in basic syntax).
bool parse_interval(compiler &c, int *min, int *max) {
    *min = interval_number(c);
    *max = *min;
    if (c.p < c.end && *c.p == ',') {
        ++c.p;
        if (*min < 0) *min = 0;  // GNU: "{,n}" is "{0,n}"
        *max = interval_number(c);  // -1: no upper bound
    }
    if (!c.extended) {
        if (c.p >= c.end || *c.p != '\\') return fail(c, c.p >= c.end ? REG_EBRACE : REG_BADBR);
        ++c.p;
    }
    if (c.p >= c.end) return fail(c, REG_EBRACE);
    if (*c.p++ != '}' || *min < 0) return fail(c, REG_BADBR);
    if (*min > regex_dup_max || *max > regex_dup_max || (*max >= 0 && *max < *min))
        return fail(c, REG_BADBR);
    return true;
}

bool append_copy(compiler &c, const regex_instruction *piece, unsigned length) {
    if (!grow(c, c.code, c.capacity, c.count + length)) return false;
    memcpy(c.code + c.count, piece, length * sizeof(regex_instruction));
    c.count += length;
    return true;
}

// Repeats the piece at [start, c.count) from min to max times (max -1:
// without bound). An unbounded loop carries a mark and a check so that the
// backtracker never runs a pass that consumed nothing twice.
bool repeat(compiler &c, unsigned start, int min, int max) {
    unsigned length = c.count - start;
    unsigned copies = static_cast<unsigned>(max < 0 ? (min > 0 ? min : 1) : max);
    if (start + (length + 4) * static_cast<unsigned long>(copies ? copies : 1) > regex_max_instructions)
        return fail(c, REG_ESPACE);
    regex_instruction *piece = static_cast<regex_instruction *>(malloc(length * sizeof(regex_instruction) + 1));
    if (!piece) return fail(c, REG_ESPACE);
    memcpy(piece, c.code + start, length * sizeof(regex_instruction));
    c.count = start;
    bool ok = true;
    int mandatory = max < 0 && min > 0 ? min - 1 : min;
    for (int i = 0; ok && i < mandatory; ++i) ok = append_copy(c, piece, length);
    if (ok && max < 0) {
        unsigned loop = c.loops++;
        if (min == 0) {
            // L: SPLIT body, out; body: MARK piece CHECK JUMP L; out:
            int span = static_cast<int>(length) + 4;
            ok = emit(c, REGEX_SPLIT, 0, 1, span) && emit(c, REGEX_LOOP_MARK, loop) &&
                 append_copy(c, piece, length) && emit(c, REGEX_LOOP_CHECK, loop) &&
                 emit(c, REGEX_JUMP, 0, -(span - 1));
        } else {
            // L: MARK piece SPLIT again, out; again: CHECK JUMP L; out:
            int span = static_cast<int>(length) + 1;
            ok = emit(c, REGEX_LOOP_MARK, loop) && append_copy(c, piece, length) &&
                 emit(c, REGEX_SPLIT, 0, 1, 3) && emit(c, REGEX_LOOP_CHECK, loop) &&
                 emit(c, REGEX_JUMP, 0, -(span + 2));
        }
    } else if (ok) {
        // Each optional copy may be skipped, and skipping one skips the rest.
        unsigned optional_start = c.count;
        for (int i = min; ok && i < max; ++i)
            ok = emit(c, REGEX_SPLIT, 0, 1, 0) && append_copy(c, piece, length);
        for (unsigned at = optional_start; ok && at < c.count; at += length + 1)
            c.code[at].other = static_cast<int>(c.count - at);
    }
    free(piece);
    return ok;
}

bool at_branch_end(const compiler &c) {
    unsigned length;
    token t = peek(c, &length);
    return t == T_END || t == T_BAR || t == T_CLOSE;
}

// One atom; sets *quantifiable false for what a following '*' may not
// repeat. at_start: the atom opens a branch (after '(' or '|', or '^'
// there), where basic syntax reads '*' as a byte.
bool parse_atom(compiler &c, unsigned depth, bool at_start, bool *anchor_at_start) {
    unsigned length;
    token t = peek(c, &length);
    *anchor_at_start = false;
    switch (t) {
    case T_OPEN: {
        if (depth + 1 > regex_max_nesting) return fail(c, REG_ESPACE);
        c.p += length;
        unsigned group = ++c.groups;
        if (2 * group + 1 > 0xFFFF) return fail(c, REG_ESPACE);
        if (!emit(c, REGEX_SAVE, 2 * group) || !parse_alternation(c, depth + 1)) return false;
        if (peek(c, &length) != T_CLOSE) return fail(c, REG_EPAREN);
        c.p += length;
        if (group < 10) c.closed_groups |= 1u << group;
        return emit(c, REGEX_SAVE, 2 * group + 1);
    }
    case T_STAR:
        if (!c.extended && at_start) return emit_byte(c, *c.p++);
        return fail(c, REG_BADRPT);
    case T_PLUS:
    case T_QUESTION:
    case T_BRACE:
        if (!c.extended && at_start) {  // GNU: a quantifier opening a basic branch is literal
            c.p += length;
            return emit_byte(c, c.p[-1]);
        }
        return fail(c, REG_BADRPT);
    case T_CLOSE:  // only a ')' outside any group gets here: an ordinary byte
        return emit_byte(c, *c.p++);
    case T_ESCAPE: {
        if (c.p + 1 >= c.end) return fail(c, REG_EESCAPE);
        byte b = c.p[1];
        c.p += 2;
        if (b >= '1' && b <= '9') {
            if (!(c.closed_groups >> (b - '0') & 1)) return fail(c, REG_ESUBREG);
            c.backrefs = true;
            return emit(c, REGEX_BACKREF, b - '0');
        }
        switch (b) {
        case 'w': case 'W': case 's': case 'S': return emit_shorthand(c, b);
        case 'b': return emit(c, REGEX_ASSERT, REGEX_WORD_EDGE);
        case 'B': return emit(c, REGEX_ASSERT, REGEX_NOT_WORD_EDGE);
        case '<': return emit(c, REGEX_ASSERT, REGEX_WORD_BEGIN);
        case '>': return emit(c, REGEX_ASSERT, REGEX_WORD_END);
        case '`': return emit(c, REGEX_ASSERT, REGEX_TEXT_BEGIN);
        case '\'': return emit(c, REGEX_ASSERT, REGEX_TEXT_END);
        default: return emit_byte(c, b);
        }
    }
    default: break;
    }
    byte b = *c.p++;
    switch (b) {
    case '.': {
        if (!c.newline) return emit(c, REGEX_ANY);
        regex_set set{};
        for (uint32_t &word : set.bits) word = ~0u;
        set.bits['\n' >> 5] &= ~(1u << ('\n' & 31));
        return emit_set(c, set);
    }
    case '[': return parse_bracket(c);
    case '^':
        if (c.extended || at_start) {
            *anchor_at_start = !c.extended;
            return emit(c, REGEX_ASSERT, REGEX_LINE_BEGIN);
        }
        return emit_byte(c, b);
    case '$':
        if (c.extended || at_branch_end(c)) return emit(c, REGEX_ASSERT, REGEX_LINE_END);
        return emit_byte(c, b);
    default: return emit_byte(c, b);
    }
}

// Pieces up to the end of the branch.
bool parse_branch(compiler &c, unsigned depth) {
    bool at_start = true;
    for (;;) {
        unsigned length;
        token t = peek(c, &length);
        if (t == T_END || t == T_BAR || (t == T_CLOSE && depth > 0)) return true;
        if (t == T_CLOSE && !c.extended) return fail(c, REG_EPAREN);
        unsigned start = c.count;
        bool anchor;
        if (!parse_atom(c, depth, at_start, &anchor)) return false;
        at_start = anchor;
        if (anchor) continue;  // basic "^*": the star is a byte
        // glibc refuses a repeated anchor in extended syntax ("^*", "$?");
        // POSIX leaves it undefined.
        bool repeatable = !(c.count == start + 1 && c.code[start].op == REGEX_ASSERT &&
                            (c.code[start].value == REGEX_LINE_BEGIN || c.code[start].value == REGEX_LINE_END));
        for (;;) {
            t = peek(c, &length);
            int min, max;
            if (t == T_STAR) min = 0, max = -1;
            else if (t == T_PLUS) min = 1, max = -1;
            else if (t == T_QUESTION) min = 0, max = 1;
            else if (t == T_BRACE) {
                if (!repeatable) return fail(c, REG_BADRPT);
                c.p += length;
                if (!parse_interval(c, &min, &max)) return false;
                if (!repeat(c, start, min, max)) return false;
                continue;
            } else break;
            if (!repeatable) return fail(c, REG_BADRPT);
            c.p += length;
            if (!repeat(c, start, min, max)) return false;
        }
    }
}

bool parse_alternation(compiler &c, unsigned depth) {
    unsigned branch_start = c.count;
    int last_jump = -1;  // chain of the branches' closing jumps, through .other
    if (!parse_branch(c, depth)) return false;
    unsigned length;
    while (peek(c, &length) == T_BAR) {
        c.p += length;
        if (!insert_room(c, branch_start, 1)) return false;
        if (last_jump >= static_cast<int>(branch_start)) ++last_jump;
        if (!emit(c, REGEX_JUMP, 0, 0, last_jump)) return false;
        last_jump = static_cast<int>(c.count - 1);
        c.code[branch_start] = regex_instruction{REGEX_SPLIT, 0, 0, 1, static_cast<int>(c.count - branch_start)};
        branch_start = c.count;
        if (!parse_branch(c, depth)) return false;
    }
    while (last_jump >= 0) {
        int previous = c.code[last_jump].other;
        c.code[last_jump].next = static_cast<int>(c.count) - last_jump;
        c.code[last_jump].other = 0;
        last_jump = previous;
    }
    return true;
}

// Copies the finished program into one block.
regex_program *finish(compiler &c, int flags) {
    if (!emit(c, REGEX_MATCH)) return nullptr;
    size_t size = sizeof(regex_program) + c.count * sizeof(regex_instruction) + c.set_count * sizeof(regex_set);
    regex_program *program = static_cast<regex_program *>(malloc(size));
    if (!program) return fail(c, REG_ESPACE), nullptr;
    program->instruction_count = c.count;
    program->set_count = c.set_count;
    program->group_count = c.groups;
    program->loop_count = c.loops;
    program->flags = flags;
    program->has_backrefs = c.backrefs;
    memcpy(program->code(), c.code, c.count * sizeof(regex_instruction));
    memcpy(program->code() + c.count, c.sets, c.set_count * sizeof(regex_set));
    return program;
}

}  // namespace

int regcomp(regex_t *preg, const char *pattern, int cflags) {
    compiler c;
    c.p = reinterpret_cast<const byte *>(pattern);
    c.end = c.p + strlen(pattern);
    c.extended = cflags & REG_EXTENDED;
    c.icase = cflags & REG_ICASE;
    c.newline = cflags & REG_NEWLINE;
    preg->re_nsub = 0;
    preg->re_keel_program = nullptr;
    preg->re_keel_flags = cflags;
    preg->re_keel_reserved = 0;
    regex_program *program = nullptr;
    if (parse_alternation(c, 0)) {
        // Only an unmatched ')' of basic syntax, closing nothing, stops early.
        if (c.p < c.end) fail(c, REG_EPAREN);
        else program = finish(c, cflags);
    }
    free(c.code);
    free(c.sets);
    if (!program) return c.error ? c.error : REG_ESPACE;
    preg->re_nsub = program->group_count;
    preg->re_keel_program = program;
    return 0;
}

void regfree(regex_t *preg) {
    free(preg->re_keel_program);
    preg->re_keel_program = nullptr;
}

namespace {
constexpr const char *regex_error_texts[] = {
    "Success",
    "No match",
    "Invalid regular expression",
    "Invalid collation character",
    "Invalid character class name",
    "Trailing backslash",
    "Invalid back reference",
    "Unmatched [, [^, [:, [., or [=",
    "Unmatched ( or \\(",
    "Unmatched \\{",
    "Invalid content of \\{\\}",
    "Invalid range end",
    "Memory exhausted or pattern too large",
    "Invalid preceding regular expression",
};
}  // namespace

size_t regerror(int errcode, const regex_t *, char *errbuf, size_t errbuf_size) {
    const char *text = errcode >= 0 && errcode < int(sizeof regex_error_texts / sizeof regex_error_texts[0])
                           ? regex_error_texts[errcode]
                           : "Unknown error";
    size_t length = strlen(text);
    if (errbuf_size) {
        size_t n = length < errbuf_size - 1 ? length : errbuf_size - 1;
        memcpy(errbuf, text, n);
        errbuf[n] = 0;
    }
    return length + 1;
}

}  // namespace keel

KEEL_EXPORT(regcomp)
KEEL_EXPORT(regfree)
KEEL_EXPORT(regerror)
