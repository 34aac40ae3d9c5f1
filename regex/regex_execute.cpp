// regexec: runs a program of regex_compile.cpp over a subject.
//
// Without back-references: a Pike-style simulation of the automaton. All
// threads advance together one subject byte at a time; at each position a
// program counter holds at most one thread, so a step costs at most
// (instructions x regex_max_revisits) and the whole call is linear in the
// subject for a fixed pattern. Nothing backtracks. Memory: two thread
// tables of instructions x tracked capture slots (tracked: the groups the
// caller asked for in nmatch, not all of them), refused with REG_ESPACE
// past regex_max_thread_bytes (16 MiB), and a work stack that grows to at
// most three entries per instruction and revisit.
//
// Which match: POSIX leftmost-longest for the whole match, exactly. Threads
// stay in the order of their start, a new start is tried at each position
// until some match is found, and a thread that reaches the end is kept when
// it starts further left or ends further right than the best so far.
//
// Subexpressions: when two paths meet at one instruction at one position,
// the survivor is chosen by the positions recorded so far, group by group
// in order: a group that took part beats one that did not, then the
// earlier start, then the later end (a still-open group counting as the
// longest). This gives POSIX's answer whenever the choice between the two
// paths is already decided by what both have seen, which covers the
// standard's examples; it departs from POSIX where a group's rightful
// extent depends on text not yet read when the paths meet (the earlier
// decision is then kept), and a program counter takes at most
// regex_max_revisits better paths per position (more are ignored).
//
// With back-references: a backtracking search of every path from each
// start position, longest end kept, bounded by regex_max_backtrack_steps
// (about a million) instructions per call; past it regexec returns
// REG_ESPACE instead of an answer. Loops refuse a second empty pass.
#include "regex/regex_routines.h"

#include "internal/export.h"
#include "memory/heap.h"
#include "regex/regex_program.h"
#include "string/char_class.h"
#include "string/string_routines.h"

namespace keel {

unsigned long regex_step_count;

namespace {

using byte = unsigned char;

// The text is [0, end); matches are sought from first on. With
// REG_STARTEND first is rm_so and, as in glibc, the bytes before it are
// still seen by the anchors and word tests ("^" holds only at 0).
struct subject {
    const byte *text;
    int first;
    int end;
    int eflags;
    bool newline;
    bool icase;
};

bool word_at(const subject &s, int pos) {
    if (pos < 0 || pos >= s.end) return false;
    byte b = s.text[pos];
    return b == '_' || (char_class(b) & (CC_UPPER | CC_LOWER | CC_DIGIT));
}

bool assertion_holds(const subject &s, unsigned kind, int pos) {
    switch (kind) {
    case REGEX_LINE_BEGIN:
        return (pos == 0 && !(s.eflags & REG_NOTBOL)) || (s.newline && pos > 0 && s.text[pos - 1] == '\n');
    case REGEX_LINE_END:
        return (pos == s.end && !(s.eflags & REG_NOTEOL)) ||
               (s.newline && pos < s.end && s.text[pos] == '\n');
    case REGEX_TEXT_BEGIN: return pos == 0;
    case REGEX_TEXT_END: return pos == s.end;
    case REGEX_WORD_EDGE: return word_at(s, pos - 1) != word_at(s, pos);
    case REGEX_NOT_WORD_EDGE: return word_at(s, pos - 1) == word_at(s, pos);
    case REGEX_WORD_BEGIN: return !word_at(s, pos - 1) && word_at(s, pos);
    default: return word_at(s, pos - 1) && !word_at(s, pos);  // REGEX_WORD_END
    }
}

// Whether a consuming instruction takes the byte at pos.
bool consumes(const regex_program &program, const regex_instruction &in, const subject &s, int pos) {
    if (pos >= s.end) return false;
    byte b = s.text[pos];
    switch (in.op) {
    case REGEX_BYTE: return b == in.value;
    case REGEX_ANY: return true;
    case REGEX_SET: return program.sets()[in.value].holds(b);
    default: return false;
    }
}

// Whether capture vector a is the better of two that met (see the head
// comment). Slot 0 is the match's start; slot 1 is not yet set.
bool better(const int *a, const int *b, unsigned slots) {
    if (a[0] != b[0]) return a[0] < b[0];
    for (unsigned i = 2; i + 1 < slots; i += 2) {
        if (a[i] != b[i]) {
            if (a[i] < 0 || b[i] < 0) return b[i] < 0;
            return a[i] < b[i];
        }
        if (a[i] < 0) continue;
        unsigned ea = a[i + 1] < 0 ? ~0u : unsigned(a[i + 1]);
        unsigned eb = b[i + 1] < 0 ? ~0u : unsigned(b[i + 1]);
        if (ea != eb) return ea > eb;
    }
    return false;
}

// The threads at one position, in priority order.
struct thread_list {
    int *pcs;            // in order of arrival
    unsigned count;
    unsigned *stamp;     // per pc: the generation it joined in
    unsigned char *visits;
    int *captures;       // per pc: slots capture positions
    unsigned generation;
};

struct work_entry {
    int pc;    // >= 0: explore this pc; -1: put old back into slot
    int slot;
    int old;
};

struct pike_machine {
    const regex_program *program;
    const subject *s;
    unsigned slots;
    thread_list lists[2];
    work_entry *stack;  // grown on demand: its bound (3 x instructions x
    size_t capacity;    // revisits) is rarely approached
    int *working;
    bool out_of_memory;
};

// Room for three more entries on the work stack.
bool stack_room(pike_machine &m, size_t top) {
    if (top + 3 <= m.capacity) return true;
    size_t bigger = m.capacity * 2;
    work_entry *grown = static_cast<work_entry *>(malloc(bigger * sizeof(work_entry)));
    if (!grown) return false;
    memcpy(grown, m.stack, top * sizeof(work_entry));
    free(m.stack);
    m.stack = grown;
    m.capacity = bigger;
    return true;
}

// Adds the thread at pc with captures from, and everything it reaches
// without consuming a byte, to the list.
void add_thread(pike_machine &m, thread_list &list, int pc0, const int *from, int pos) {
    const regex_instruction *code = m.program->code();
    unsigned slots = m.slots;
    int *w = m.working;
    memcpy(w, from, slots * sizeof(int));
    size_t top = 0;
    m.stack[top++] = work_entry{pc0, 0, 0};
    while (top) {
        if (!stack_room(m, top)) {
            m.out_of_memory = true;
            return;
        }
        work_entry e = m.stack[--top];
        if (e.pc < 0) {
            w[e.slot] = e.old;
            continue;
        }
        int pc = e.pc;
        ++regex_step_count;
        int *held = list.captures + size_t(pc) * slots;
        if (list.stamp[pc] == list.generation) {
            if (list.visits[pc] >= regex_max_revisits || !better(w, held, slots)) continue;
            ++list.visits[pc];
        } else {
            list.stamp[pc] = list.generation;
            list.visits[pc] = 1;
            list.pcs[list.count++] = pc;
        }
        memcpy(held, w, slots * sizeof(int));
        const regex_instruction &in = code[pc];
        switch (in.op) {
        case REGEX_JUMP: m.stack[top++] = work_entry{pc + in.next, 0, 0}; break;
        case REGEX_SPLIT:
            m.stack[top++] = work_entry{pc + in.other, 0, 0};
            m.stack[top++] = work_entry{pc + in.next, 0, 0};
            break;
        case REGEX_SAVE:
            if (in.value < slots) {
                m.stack[top++] = work_entry{-1, in.value, w[in.value]};
                w[in.value] = pos;
                if (!(in.value & 1) && in.value + 1u < slots) {
                    // A new pass of the group: its end is open again.
                    m.stack[top++] = work_entry{-1, in.value + 1, w[in.value + 1]};
                    w[in.value + 1] = -1;
                }
            }
            m.stack[top++] = work_entry{pc + 1, 0, 0};
            break;
        case REGEX_ASSERT:
            if (assertion_holds(*m.s, in.value, pos)) m.stack[top++] = work_entry{pc + 1, 0, 0};
            break;
        case REGEX_LOOP_MARK:
        case REGEX_LOOP_CHECK: m.stack[top++] = work_entry{pc + 1, 0, 0}; break;
        default: break;  // consuming instructions and the match wait in the list
        }
    }
}

void clear(thread_list &list) {
    list.count = 0;
    ++list.generation;
}

// Returns 0 with the best match's slots in result, REG_NOMATCH, or REG_ESPACE.
int run_pike(const regex_program &program, const subject &s, unsigned slots, int *result) {
    unsigned n = program.instruction_count;
    size_t capture_bytes = size_t(n) * slots * sizeof(int);
    if (capture_bytes / slots / sizeof(int) != n || capture_bytes > regex_max_thread_bytes / 2)
        return REG_ESPACE;
    size_t bytes = 2 * (capture_bytes + n * (sizeof(int) + sizeof(unsigned) + 1)) + 2 * slots * sizeof(int) + 64;
    byte *block = static_cast<byte *>(malloc(bytes));
    pike_machine m{&program, &s, slots, {}, static_cast<work_entry *>(malloc(64 * sizeof(work_entry))), 64,
                   nullptr, false};
    if (!block || !m.stack) {
        free(block);
        free(m.stack);
        return REG_ESPACE;
    }
    byte *next = block;
    auto take = [&next](size_t size) {
        byte *at = next;
        next += (size + 7) & ~size_t(7);
        return at;
    };
    m.working = reinterpret_cast<int *>(take(slots * sizeof(int)));
    int *seed = reinterpret_cast<int *>(take(slots * sizeof(int)));
    for (thread_list &list : m.lists) {
        list.captures = reinterpret_cast<int *>(take(capture_bytes));
        list.pcs = reinterpret_cast<int *>(take(n * sizeof(int)));
        list.stamp = reinterpret_cast<unsigned *>(take(n * sizeof(unsigned)));
        list.visits = take(n);
        memset(list.stamp, 0, n * sizeof(unsigned));
        list.generation = 1;
        list.count = 0;
    }
    const regex_instruction *code = program.code();
    bool found = false;
    thread_list *current = &m.lists[0], *following = &m.lists[1];
    for (int pos = s.first;; ++pos) {
        if (!found) {
            for (unsigned i = 0; i < slots; ++i) seed[i] = -1;
            seed[0] = pos;
            add_thread(m, *current, 0, seed, pos);
        }
        if (current->count == 0) break;
        for (unsigned i = 0; i < current->count; ++i) {
            int pc = current->pcs[i];
            const int *caps = current->captures + size_t(pc) * slots;
            ++regex_step_count;
            if (found && caps[0] > result[0]) break;  // later starts cannot win now
            if (code[pc].op == REGEX_MATCH) {
                if (!found || caps[0] < result[0] || pos > result[1] ||
                    (pos == result[1] && better(caps, result, slots))) {
                    memcpy(result, caps, slots * sizeof(int));
                    result[1] = pos;
                    found = true;
                }
            } else if (consumes(program, code[pc], s, pos)) {
                add_thread(m, *following, pc + 1, caps, pos + 1);
            }
        }
        if (pos >= s.end || m.out_of_memory) break;
        thread_list *t = current;
        current = following;
        following = t;
        clear(*following);
    }
    free(block);
    free(m.stack);
    if (m.out_of_memory) return REG_ESPACE;
    return found ? 0 : REG_NOMATCH;
}

// The backtracker's memory of what to undo or try next.
struct choice {
    int pc;   // >= 0: a path to try from pos; -1: put old back into slot
    int pos;  // (or the slot)
    int old;
};

bool backref_matches(const subject &s, int start, int end, int pos) {
    if (start < 0 || end < start || pos + (end - start) > s.end) return false;
    for (int i = 0; i < end - start; ++i) {
        byte a = s.text[start + i], b = s.text[pos + i];
        if (a != b && !(s.icase && fold_to_lower(a) == fold_to_lower(b))) return false;
    }
    return true;
}

int run_backtracking(const regex_program &program, const subject &s, unsigned slots, int *result) {
    const regex_instruction *code = program.code();
    unsigned loop_base = slots;
    unsigned total = slots + program.loop_count;
    int *w = static_cast<int *>(malloc(total * sizeof(int)));
    unsigned capacity = 256;
    choice *stack = static_cast<choice *>(malloc(capacity * sizeof(choice)));
    int outcome = REG_NOMATCH;
    unsigned long steps = 0;
    if (!w || !stack) outcome = REG_ESPACE;
    for (int start = s.first; outcome == REG_NOMATCH && start <= s.end; ++start) {
        for (unsigned i = 0; i < total; ++i) w[i] = -1;
        w[0] = start;
        bool found = false;
        unsigned top = 0;
        stack[top++] = choice{0, start, 0};
        while (top && outcome == REG_NOMATCH) {
            choice c = stack[--top];
            if (c.pc < 0) {
                w[c.pos] = c.old;
                continue;
            }
            int pc = c.pc, pos = c.pos;
            for (bool alive = true; alive;) {
                if (++steps > regex_max_backtrack_steps) {
                    outcome = REG_ESPACE;
                    break;
                }
                if (top + 2 > capacity) {
                    choice *bigger = static_cast<choice *>(malloc(2 * capacity * sizeof(choice)));
                    if (!bigger) {
                        outcome = REG_ESPACE;
                        break;
                    }
                    memcpy(bigger, stack, capacity * sizeof(choice));
                    free(stack);
                    stack = bigger;
                    capacity *= 2;
                }
                const regex_instruction &in = code[pc];
                switch (in.op) {
                case REGEX_BYTE:
                case REGEX_ANY:
                case REGEX_SET:
                    alive = consumes(program, in, s, pos);
                    ++pc, ++pos;
                    break;
                case REGEX_SPLIT:
                    stack[top++] = choice{pc + in.other, pos, 0};
                    pc += in.next;
                    break;
                case REGEX_JUMP: pc += in.next; break;
                case REGEX_SAVE:
                    if (in.value < slots) {
                        stack[top++] = choice{-1, in.value, w[in.value]};
                        w[in.value] = pos;
                    }
                    ++pc;
                    break;
                case REGEX_ASSERT:
                    alive = assertion_holds(s, in.value, pos);
                    ++pc;
                    break;
                case REGEX_BACKREF: {
                    int from = w[2 * in.value], to = w[2 * in.value + 1];
                    alive = backref_matches(s, from, to, pos);
                    if (alive) pos += to - from;
                    ++pc;
                    break;
                }
                case REGEX_LOOP_MARK:
                    stack[top++] = choice{-1, int(loop_base + in.value), w[loop_base + in.value]};
                    w[loop_base + in.value] = pos;
                    ++pc;
                    break;
                case REGEX_LOOP_CHECK:
                    alive = w[loop_base + in.value] != pos;
                    ++pc;
                    break;
                case REGEX_MATCH:
                    if (!found || pos > result[1] || (pos == result[1] && better(w, result, slots))) {
                        memcpy(result, w, slots * sizeof(int));
                        result[1] = pos;
                        found = true;
                    }
                    alive = false;
                    break;
                }
            }
        }
        if (outcome == REG_NOMATCH && found) outcome = 0;
    }
    regex_step_count += steps;
    free(w);
    free(stack);
    return outcome;
}

}  // namespace

int regexec(const regex_t *preg, const char *string, size_t nmatch, regmatch_t pmatch[], int eflags) {
    const regex_program *program = static_cast<const regex_program *>(preg->re_keel_program);
    if (!program) return REG_BADPAT;
    subject s{reinterpret_cast<const byte *>(string), 0, 0, eflags, (program->flags & REG_NEWLINE) != 0,
              (program->flags & REG_ICASE) != 0};
    if (eflags & REG_STARTEND) {
        s.first = pmatch[0].rm_so;
        s.end = pmatch[0].rm_eo;
        if (s.first < 0 || s.end < s.first) return REG_BADPAT;
    } else {
        size_t length = strlen(string);
        if (length > 0x7FFFFFFF) return REG_ESPACE;
        s.end = static_cast<int>(length);
    }
    if (program->flags & REG_NOSUB) nmatch = 0;
    unsigned groups = program->group_count + 1;
    // The backtracker needs every group for its back-references; the
    // automaton only those the caller will see.
    unsigned tracked = program->has_backrefs ? groups : (nmatch < groups ? unsigned(nmatch) : groups);
    if (tracked == 0) tracked = 1;
    unsigned slots = 2 * tracked;
    int *result = static_cast<int *>(malloc(slots * sizeof(int)));
    if (!result) return REG_ESPACE;
    regex_step_count = 0;
    int outcome = program->has_backrefs ? run_backtracking(*program, s, slots, result)
                                        : run_pike(*program, s, slots, result);
    if (outcome == 0) {
        for (size_t i = 0; i < nmatch; ++i) {
            bool known = i < tracked && result[2 * i] >= 0 && result[2 * i + 1] >= result[2 * i];
            pmatch[i].rm_so = known ? result[2 * i] : -1;
            pmatch[i].rm_eo = known ? result[2 * i + 1] : -1;
        }
    }
    free(result);
    return outcome;
}

}  // namespace keel

KEEL_EXPORT(regexec)
