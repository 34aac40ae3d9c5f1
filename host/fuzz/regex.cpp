// regcomp + regexec on any pattern and subject, three properties:
// - the step bound: without back-references, the steps regexec counts stay
//   within (subject length + 1) x (instructions x (revisits + 1) + 8), the
//   automaton's linear bound; with them, within the backtracking budget;
// - the whole match equals a plain reference: for each start from the
//   left, the set of instructions alive is stepped byte by byte over the
//   same program (no priorities, no captures), and the first start with a
//   match gives its longest end (where its quadratic cost stays small);
// - on patterns built from pieces both read alike, glibc finds the same
//   whole match.
// Every reported subexpression lies inside the match or is -1.
#include <regex.h>
#include <stdio.h>
#include <string.h>

#include <vector>

#include "fuzz_input.h"
#include "regex/regex_program.h"
#include "regex/regex_routines.h"
#include "string/char_class.h"

namespace {

const char *const pattern_pieces[] = {"a", "b", ".", "*", "+", "?", "|", "(", ")", "[", "]", "^", "-",
                                      "{", "}", ",", "1", "2", "\\", "\\(", "\\)", "\\{", "\\}", "\\|",
                                      "\\w", "\\b", "\\<", "\\>", "\\1", "[[:alpha:]]", "[^a]", "(a|ab)",
                                      "(a*)*", "{2,3}", "$", "\\`", "\\'", "\\B", "\\s"};
const char *const subject_pieces[] = {"a", "b", "ab", " ", "\n", "_", "aaaa", "x"};

bool word_byte(const unsigned char *text, int end, int pos) {
    if (pos < 0 || pos >= end) return false;
    unsigned char b = text[pos];
    return b == '_' || (keel::char_class(b) & (CC_UPPER | CC_LOWER | CC_DIGIT));
}

// The zero-width tests, written again from their definitions.
bool reference_assertion(unsigned kind, const unsigned char *t, int end, int pos, int cflags, int eflags) {
    bool nl = cflags & REG_NEWLINE;
    bool before = word_byte(t, end, pos - 1), after = word_byte(t, end, pos);
    switch (kind) {
    case keel::REGEX_LINE_BEGIN: return (pos == 0 && !(eflags & REG_NOTBOL)) || (nl && pos > 0 && t[pos - 1] == '\n');
    case keel::REGEX_LINE_END: return (pos == end && !(eflags & REG_NOTEOL)) || (nl && pos < end && t[pos] == '\n');
    case keel::REGEX_TEXT_BEGIN: return pos == 0;
    case keel::REGEX_TEXT_END: return pos == end;
    case keel::REGEX_WORD_EDGE: return before != after;
    case keel::REGEX_NOT_WORD_EDGE: return before == after;
    case keel::REGEX_WORD_BEGIN: return !before && after;
    default: return before && !after;
    }
}

void closure(const keel::regex_program &p, std::vector<char> &alive, const unsigned char *t, int end, int pos,
             int cflags, int eflags) {
    std::vector<int> work;
    for (unsigned pc = 0; pc < p.instruction_count; ++pc)
        if (alive[pc]) work.push_back(int(pc));
    auto reach = [&](int pc) {
        if (!alive[pc]) alive[pc] = 1, work.push_back(pc);
    };
    while (!work.empty()) {
        int pc = work.back();
        work.pop_back();
        const keel::regex_instruction &in = p.code()[pc];
        switch (in.op) {
        case keel::REGEX_SPLIT: reach(pc + in.next), reach(pc + in.other); break;
        case keel::REGEX_JUMP: reach(pc + in.next); break;
        case keel::REGEX_ASSERT:
            if (reference_assertion(in.value, t, end, pos, cflags, eflags)) reach(pc + 1);
            break;
        case keel::REGEX_SAVE:
        case keel::REGEX_LOOP_MARK:
        case keel::REGEX_LOOP_CHECK: reach(pc + 1); break;
        default: break;
        }
    }
}

// The leftmost-longest match by state sets; false for none.
bool reference_match(const keel::regex_program &p, const unsigned char *t, int end, int cflags, int eflags,
                     int *so, int *eo) {
    unsigned n = p.instruction_count;
    for (int start = 0; start <= end; ++start) {
        std::vector<char> alive(n, 0);
        alive[0] = 1;
        int longest = -1;
        for (int pos = start;; ++pos) {
            closure(p, alive, t, end, pos, cflags, eflags);
            std::vector<char> next(n, 0);
            bool any = false;
            for (unsigned pc = 0; pc < n; ++pc) {
                if (!alive[pc]) continue;
                const keel::regex_instruction &in = p.code()[pc];
                if (in.op == keel::REGEX_MATCH) longest = pos;
                if (pos >= end) continue;
                unsigned char b = t[pos];
                bool takes = (in.op == keel::REGEX_BYTE && b == in.value) ||
                             (in.op == keel::REGEX_ANY) ||
                             (in.op == keel::REGEX_SET && p.sets()[in.value].holds(b));
                if (takes) next[pc + 1] = 1, any = true;
            }
            if (!any || pos >= end) break;
            alive.swap(next);
        }
        if (longest >= 0) {
            *so = start;
            *eo = longest;
            return true;
        }
    }
    return false;
}

// glibc reads an anchor inside an extended pattern differently (see
// host/regex_check.cpp); bytes past 0x7F are letters to keel's table.
bool glibc_comparable(const char *pattern, const char *subject) {
    if (pattern[0] && strchr(pattern + 1, '^')) return false;
    const char *dollar = strchr(pattern, '$');
    if (dollar && dollar[1]) return false;
    // glibc 2.36 gets a repeated zero-width escape wrong: "\\b*" finds no
    // match in "  a", where zero repetitions match at 0.
    for (const char *p = pattern; (p = strchr(p, '\\')) != nullptr && p[1]; p += 2)
        if (strchr("bB<>", p[1]) && p[2] && (strchr("*+?{", p[2]) || (p[2] == '\\' && p[3] && strchr("{+?", p[3]))))
            return false;
    // Under REG_ICASE glibc 2.36 matches an escaped lower-case letter with
    // no case at all ("a\\q" misses "aq"); POSIX leaves such escapes
    // undefined, keel reads them as the letter.
    for (const char *p = pattern; (p = strchr(p, '\\')) != nullptr && p[1]; p += 2)
        if (((p[1] >= 'a' && p[1] <= 'z') || (p[1] >= 'A' && p[1] <= 'Z')) && !strchr("wWsSbB", p[1]))
            return false;
    if (strstr(pattern, "\\1") || strstr(pattern, "\\`") || strstr(pattern, "\\'")) return false;
    for (const char *p = subject; *p; ++p)
        if (static_cast<unsigned char>(*p) > 0x7F) return false;
    for (const char *p = pattern; *p; ++p)
        if (static_cast<unsigned char>(*p) > 0x7F) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz_input in(data, size);
    int cflags = in.byte() & (REG_EXTENDED | REG_ICASE | REG_NEWLINE | REG_NOSUB);
    int eflags = in.byte() & (REG_NOTBOL | REG_NOTEOL);
    bool raw = in.byte() & 1;
    std::vector<char> pattern, subject;
    if (raw) {
        // The rest, split at its first zero byte; the subject repeated so
        // that the step bound meets long subjects.
        const char *rest = reinterpret_cast<const char *>(data) + (size > 3 ? 3 : size);
        size_t left = size > 3 ? size - 3 : 0;
        size_t cut = strnlen(rest, left);
        pattern.assign(rest, rest + cut);
        const char *tail = rest + (cut < left ? cut + 1 : cut);
        size_t tail_length = strnlen(tail, rest + left - tail);
        for (int copy = 0; copy < 16; ++copy) subject.insert(subject.end(), tail, tail + tail_length);
    } else {
        char p[128], s[128];
        in.text(p, sizeof p, pattern_pieces);
        in.text(s, sizeof s, subject_pieces);
        pattern.assign(p, p + strlen(p));
        subject.assign(s, s + strlen(s));
    }
    pattern.push_back(0);
    subject.push_back(0);
    const char *pat = pattern.data(), *text = subject.data();

    keel::regex_t re;
    int error = keel::regcomp(&re, pat, cflags);
    FUZZ_CHECK("regex", error >= 0 && error <= REG_BADRPT && error != REG_NOMATCH);
    regex_t host;
    bool compare = !raw && glibc_comparable(pat, text);
    int host_error = compare ? ::regcomp(&host, pat, cflags) : 1;
    if (error) {
        if (!host_error) ::regfree(&host);
        return 0;
    }
    const keel::regex_program &program = *static_cast<const keel::regex_program *>(re.re_keel_program);
    keel::regmatch_t m[10];
    int result = keel::regexec(&re, text, 10, m, eflags);
    unsigned long n = strlen(text) + 1;
    if (program.has_backrefs) {
        FUZZ_CHECK("regex", result == 0 || result == REG_NOMATCH || result == REG_ESPACE);
        FUZZ_CHECK("regex", keel::regex_step_count <= keel::regex_max_backtrack_steps + 1);
    } else {
        FUZZ_CHECK("regex", result == 0 || result == REG_NOMATCH);
        FUZZ_CHECK("regex", keel::regex_step_count <=
                                n * (program.instruction_count * (keel::regex_max_revisits + 1ul) + 8));
        // The reference costs subject length squared times the program:
        // it runs where that stays small.
        int so = -1, eo = -1;
        if (n * n * program.instruction_count <= 4000000ul) {
            bool found = reference_match(program, reinterpret_cast<const unsigned char *>(text),
                                         static_cast<int>(n - 1), cflags, eflags, &so, &eo);
            FUZZ_CHECK("regex", found == (result == 0));
            if (found && result == 0 && !(cflags & REG_NOSUB))
                FUZZ_CHECK("regex", m[0].rm_so == so && m[0].rm_eo == eo);
        }
    }
    if (result == 0 && !(cflags & REG_NOSUB))
        for (size_t i = 1; i < 10 && i <= re.re_nsub; ++i)
            FUZZ_CHECK("regex", (m[i].rm_so == -1 && m[i].rm_eo == -1) ||
                                    (m[0].rm_so <= m[i].rm_so && m[i].rm_so <= m[i].rm_eo &&
                                     m[i].rm_eo <= m[0].rm_eo));
    if (compare && !host_error) {
        regmatch_t hm[1];
        int host_result = ::regexec(&host, text, 1, hm, eflags);
        if (result != REG_ESPACE) {
            if ((result == 0) != (host_result == 0) ||
                (result == 0 && !(cflags & REG_NOSUB) && (m[0].rm_so != hm[0].rm_so || m[0].rm_eo != hm[0].rm_eo)))
                fprintf(stderr, "pattern \"%s\" cflags %d subject \"%s\" eflags %d: keel %d (%d,%d), glibc %d (%d,%d)\n",
                        pat, cflags, text, eflags, result, m[0].rm_so, m[0].rm_eo, host_result, hm[0].rm_so,
                        hm[0].rm_eo);
            FUZZ_CHECK("regex", (result == 0) == (host_result == 0));
            if (result == 0 && host_result == 0 && !(cflags & REG_NOSUB))
                FUZZ_CHECK("regex", m[0].rm_so == hm[0].rm_so && m[0].rm_eo == hm[0].rm_eo);
        }
        ::regfree(&host);
    }
    keel::regfree(&re);
    return 0;
}
