// wordexp: a string split and expanded into fields as the shell would.
//
// Two passes over the words, neither recursive. The first checks the whole
// string before anything is expanded or run: unquoted | & ; < > ( ) { }
// and newline are WRDE_BADCHAR, an unclosed quote, ${ or $( is
// WRDE_SYNTAX, and under WRDE_NOCMD any $( or ` outside single quotes is
// WRDE_CMDSUB, so that a refused command can never have started.
// Arithmetic, $((...)), is refused with them: it opens as a command
// substitution does, and only a shell's parser tells the two apart.
//
// The second pass builds the fields byte by byte. Each byte is added
// either quoted (kept whole and literal) or unquoted (an unquoted byte
// that came from an expansion is split on IFS; a '*', '?' or '[' is left
// for pathname expansion). Besides the field's text it keeps an escaped
// copy for glob, which expands the field once it ends when it held an
// unquoted wildcard (no match leaves the field as it is). A default word
// of ${VAR:-word} is read in place, with a count of the braces still to
// close, so nesting costs no stack.
//
// What is expanded: ~ and ~user at the start of a word; $VAR, ${VAR},
// ${#VAR}, ${VAR-word}, ${VAR:-word}, ${VAR+word}, ${VAR:+word},
// ${VAR?word}, ${VAR:?word}; $$ (the process id), $# and $? ("0"); the
// positional parameters and $@ $* $! $- are unset. Command substitution,
// $(...), $((...)) and `...`, runs through "/bin/sh -c" with its output
// read from a pipe, trailing newlines removed; its standard error goes to
// /dev/null unless WRDE_SHOWERR. Assigning and pattern-removing forms
// (${VAR=word}, ${VAR#pattern}, ${VAR%pattern}) are WRDE_SYNTAX. Quotes do
// not nest inside ${...}: "${VAR:-"x"}" is read as two quoted parts.
#include <errno.h>
#include <fcntl.h>
#include <glob.h>
#include <pwd.h>
#include <unistd.h>
#include <wordexp.h>

#include "expansion/expansion.h"
#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "process/environment.h"
#include "string/string_routines.h"
#include "syscalls/wrappers.h"

namespace keel {
namespace {

bool is_special(char c) {
    return c == '|' || c == '&' || c == ';' || c == '<' || c == '>' || c == '(' || c == ')' ||
           c == '{' || c == '}' || c == '\n';
}
bool is_name_start(char c) { return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_name_char(char c) { return is_name_start(c) || (c >= '0' && c <= '9'); }
bool is_wildcard(char c) { return c == '*' || c == '?' || c == '['; }

// The index just past the ')' that closes the '(' at open (nested
// parentheses and quotes honoured), or 0 when none does.
size_t closing_parenthesis(const char *words, size_t open) {
    int depth = 0;
    char quote = 0;
    for (size_t i = open; words[i] != '\0'; ++i) {
        char c = words[i];
        if (quote == '\'') {
            if (c == '\'') quote = 0;
        } else if (c == '\\') {
            if (words[i + 1] == '\0') return 0;
            ++i;
        } else if (quote == '"') {
            if (c == '"') quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            return i + 1;
        }
    }
    return 0;
}

// The index just past the '`' that closes the one at open, or 0.
size_t closing_backquote(const char *words, size_t open) {
    for (size_t i = open + 1; words[i] != '\0'; ++i) {
        if (words[i] == '\\' && words[i + 1] != '\0')
            ++i;
        else if (words[i] == '`')
            return i + 1;
    }
    return 0;
}

// The index of the '}' that ends the ${ whose word starts at i, or 0.
size_t closing_brace(const char *words, size_t i) {
    int depth = 1;
    char quote = 0;
    for (; words[i] != '\0'; ++i) {
        char c = words[i];
        if (quote == '\'') {
            if (c == '\'') quote = 0;
        } else if (c == '\\') {
            if (words[i + 1] == '\0') return 0;
            ++i;
        } else if (c == '"') {
            quote = quote == '"' ? 0 : '"';
        } else if (c == '\'' && quote == 0) {
            quote = c;
        } else if (c == '$' && words[i + 1] == '{') {
            ++depth;
            ++i;
        } else if (c == '$' && words[i + 1] == '(') {
            size_t end = closing_parenthesis(words, i + 1);
            if (end == 0) return 0;
            i = end - 1;
        } else if (c == '}' && --depth == 0) {
            return i;
        }
    }
    return 0;
}

// The first pass: 0, or the error that stops the call before anything
// is expanded or run.
int check_words(const char *words, int flags) {
    char quote = 0;
    size_t open_braces = 0;
    for (size_t i = 0; words[i] != '\0'; ++i) {
        char c = words[i];
        if (quote == '\'') {
            if (c == '\'') quote = 0;
        } else if (c == '\\') {
            if (words[i + 1] == '\0') return WRDE_SYNTAX;
            ++i;
        } else if (c == '"') {
            quote = quote == '"' ? 0 : '"';
        } else if (c == '\'' && quote == 0) {
            quote = c;
        } else if (c == '`' || (c == '$' && words[i + 1] == '(')) {
            if (flags & WRDE_NOCMD) return WRDE_CMDSUB;
            size_t end = c == '`' ? closing_backquote(words, i) : closing_parenthesis(words, i + 1);
            if (end == 0) return WRDE_SYNTAX;
            i = end - 1;
        } else if (c == '$' && words[i + 1] == '{') {
            ++open_braces;
            ++i;
        } else if (c == '}' && open_braces > 0) {
            --open_braces;
        } else if (quote == 0 && is_special(c)) {
            return WRDE_BADCHAR;
        }
    }
    return quote != 0 || open_braces != 0 ? WRDE_SYNTAX : 0;
}

// A growing heap string.
struct text {
    char *bytes;
    size_t length;
    size_t capacity;
    bool failed;
};

void text_add(text &t, const char *bytes, size_t length) {
    if (t.failed) return;
    if (t.length + length + 1 > t.capacity) {
        size_t capacity = t.capacity == 0 ? 64 : t.capacity;
        while (capacity < t.length + length + 1) capacity *= 2;
        char *grown = static_cast<char *>(keel::realloc(t.bytes, capacity));
        if (grown == nullptr) {
            t.failed = true;
            return;
        }
        t.bytes = grown;
        t.capacity = capacity;
    }
    keel::memcpy(t.bytes + t.length, bytes, length);
    t.length += length;
    t.bytes[t.length] = '\0';
}
void text_add(text &t, char c) { text_add(t, &c, 1); }
void text_release(text &t) {
    keel::free(t.bytes);
    t = text{};
}

// The fields found so far and the one being built.
struct expansion {
    int flags;
    const char *separators;  // IFS
    name_list fields;
    text value;    // the field as it will be returned
    text pattern;  // the same with quoted wildcards escaped, for glob
    bool started;         // the field exists, even if empty ("" or '')
    bool wildcard;        // it holds an unquoted wildcard
    bool split_by_blank;  // an IFS blank has just ended a field
    bool failed;
};

bool is_separator(const expansion &e, char c) { return c != '\0' && keel::strchr(e.separators, c); }
bool is_blank_separator(const expansion &e, char c) {
    return (c == ' ' || c == '\t' || c == '\n') && is_separator(e, c);
}

void add_quoted(expansion &e, char c) {
    text_add(e.value, c);
    if (is_wildcard(c) || c == '\\') text_add(e.pattern, '\\');
    text_add(e.pattern, c);
    e.started = true;
    e.split_by_blank = false;
}

void add_unquoted(expansion &e, char c) {
    text_add(e.value, c);
    text_add(e.pattern, c);
    if (is_wildcard(c)) e.wildcard = true;
    e.started = true;
    e.split_by_blank = false;
}

bool take_field(expansion &e, text &t) {
    char *field = t.bytes;
    t = text{};
    if (field == nullptr) {
        field = static_cast<char *>(keel::malloc(1));
        if (field != nullptr) *field = '\0';
    }
    return field != nullptr && name_list_add(e.fields, field);
}

// Ends the field being built: its pathname expansion when it holds a
// wildcard that matches, else the field itself. forced ends a field that
// nothing started (an IFS separator other than a blank does).
void end_field(expansion &e, bool forced) {
    if (e.value.failed || e.pattern.failed) e.failed = true;
    if ((e.started || forced) && !e.failed) {
        glob_t found{};
        if (e.wildcard && e.pattern.bytes != nullptr &&
            keel::glob(e.pattern.bytes, 0, nullptr, &found) == 0) {
            for (size_t i = 0; i < found.gl_pathc && !e.failed; ++i) {
                if (!name_list_add(e.fields, found.gl_pathv[i])) e.failed = true;
                found.gl_pathv[i] = nullptr;
            }
            keel::free(found.gl_pathv);
        } else if (!take_field(e, e.value)) {
            e.failed = true;
        }
    }
    text_release(e.value);
    text_release(e.pattern);
    e.started = false;
    e.wildcard = false;
}

// Adds the result of an expansion: whole when quoted, else split on IFS
// (a run of IFS blanks ends a field; any other IFS byte ends one even if
// it is empty, taking the blanks around it along).
void add_expanded(expansion &e, const char *bytes, size_t length, bool quoted) {
    for (size_t i = 0; i < length; ++i) {
        char c = bytes[i];
        if (quoted) {
            add_quoted(e, c);
        } else if (is_blank_separator(e, c)) {
            if (e.started) {
                end_field(e, false);
                e.split_by_blank = true;
            }
        } else if (is_separator(e, c)) {
            if (e.started || !e.split_by_blank) end_field(e, true);
            e.split_by_blank = false;
        } else {
            add_unquoted(e, c);
        }
    }
}

// Runs a command substitution (the text of $(...), $((...)) or `...`)
// through the shell and returns its output, trailing newlines removed by
// the shell itself: "printf %s "$(...)"" is what runs.
int substitute_command(const expansion &e, const char *token, size_t length, text &output) {
    text command{};
    text_add(command, "printf %s \"", 11);
    if (token[0] == '`') {
        // `...` becomes $(...): inside backquotes, \ quotes only $ ` and \.
        text_add(command, "$(", 2);
        for (size_t i = 1; i + 1 < length; ++i) {
            if (token[i] == '\\' && (token[i + 1] == '$' || token[i + 1] == '`' || token[i + 1] == '\\'))
                ++i;
            text_add(command, token[i]);
        }
        text_add(command, ')');
    } else {
        text_add(command, token, length);
    }
    text_add(command, '"');
    if (command.failed) {
        text_release(command);
        return WRDE_NOSPACE;
    }
    int pipe_ends[2];
    if (kernel::pipe(pipe_ends) != 0) {
        text_release(command);
        return WRDE_NOSPACE;
    }
    pid_t pid = kernel::fork();
    if (pid == 0) {
        kernel::dup2(pipe_ends[1], 1);
        kernel::close(pipe_ends[0]);
        kernel::close(pipe_ends[1]);
        if (!(e.flags & WRDE_SHOWERR)) {
            int null = keel::open("/dev/null", O_WRONLY);
            if (null >= 0) kernel::dup2(null, 2);
        }
        const char *arguments[] = {"sh", "-c", command.bytes, nullptr};
        kernel::execve("/bin/sh", const_cast<char *const *>(arguments), environ);
        kernel::exit(127);
    }
    kernel::close(pipe_ends[1]);
    int result = pid < 0 ? WRDE_NOSPACE : 0;
    char chunk[256];
    for (;;) {
        ssize_t got = pid < 0 ? 0 : kernel::read(pipe_ends[0], chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        text_add(output, chunk, static_cast<size_t>(got));
    }
    kernel::close(pipe_ends[0]);
    int status;
    while (pid > 0 && kernel::wait4(pid, &status, 0, nullptr) < 0 && errno == EINTR) {
    }
    text_release(command);
    if (output.failed) result = WRDE_NOSPACE;
    return result;
}

// The value of a parameter named [name, name + length), or null when
// it is unset. number holds the text of $$, $# and $?.
const char *parameter_value(const char *name, size_t length, char (&number)[12]) {
    if (length == 1 && (name[0] == '#' || name[0] == '?')) return "0";
    if (length == 1 && name[0] == '$') {
        unsigned pid = static_cast<unsigned>(kernel::getpid());
        char *p = number + sizeof number - 1;
        *p = '\0';
        do {
            *--p = static_cast<char>('0' + pid % 10);
            pid /= 10;
        } while (pid != 0);
        return p;
    }
    if (!is_name_start(name[0])) return nullptr;
    // getenv takes a whole string: copy the name.
    char copy[256];
    if (length >= sizeof copy) return nullptr;
    keel::memcpy(copy, name, length);
    copy[length] = '\0';
    return keel::getenv(copy);
}

// The length of the parameter name at words + i (a name, or one special
// character), 0 when there is none.
size_t parameter_name_length(const char *words, size_t i) {
    if (is_name_start(words[i])) {
        size_t n = 1;
        while (is_name_char(words[i + n])) ++n;
        return n;
    }
    char c = words[i];
    if ((c >= '0' && c <= '9') || c == '@' || c == '*' || c == '#' || c == '?' || c == '$' ||
        c == '!' || c == '-')
        return 1;
    return 0;
}

// Adds the decimal digits of n, quoted or not.
void add_number(expansion &e, size_t n, bool quoted) {
    char digits[12];
    char *p = digits + sizeof digits;
    do {
        *--p = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    add_expanded(e, p, static_cast<size_t>(digits + sizeof digits - p), quoted);
}

// Expands the ${...} whose name starts at words + i. Returns the index to
// go on from; *open_words counts a default word now read in place, whose
// '}' the caller will meet. 0 on error, with *error set.
size_t expand_braced(expansion &e, const char *words, size_t i, bool quoted, size_t *open_words,
                     int *error) {
    bool length_form = words[i] == '#' && words[i + 1] != '}';
    if (length_form) ++i;
    size_t name_length = parameter_name_length(words, i);
    if (name_length == 0) {
        *error = WRDE_SYNTAX;
        return 0;
    }
    char number[12];
    const char *value = parameter_value(words + i, name_length, number);
    i += name_length;
    if (length_form || words[i] == '}') {
        if (words[i] != '}') {
            *error = WRDE_SYNTAX;
            return 0;
        }
        if (value == nullptr && (e.flags & WRDE_UNDEF)) {
            *error = WRDE_BADVAL;
            return 0;
        }
        const char *shown = value == nullptr ? "" : value;
        if (length_form)
            add_number(e, keel::strlen(shown), quoted);
        else
            add_expanded(e, shown, keel::strlen(shown), quoted);
        return i + 1;
    }
    bool colon = words[i] == ':';
    if (colon) ++i;
    char form = words[i];
    if (form != '-' && form != '+' && form != '?') {
        *error = WRDE_SYNTAX;
        return 0;
    }
    ++i;
    bool set = value != nullptr && (!colon || *value != '\0');
    bool read_word = form == '+' ? set : !set;
    if (form == '?' && !set) {
        *error = WRDE_BADVAL;
        return 0;
    }
    if (read_word) {
        ++*open_words;
        return i;
    }
    size_t close = closing_brace(words, i);
    if (close == 0) {
        *error = WRDE_SYNTAX;
        return 0;
    }
    if (form != '+') add_expanded(e, value, keel::strlen(value), quoted);
    return close + 1;
}

// Adds a tilde prefix (~ or ~user, up to the first '/' or blank) at
// words + i when it is plain text; returns its length, or 0 to leave the
// '~' to the caller.
size_t expand_tilde(expansion &e, const char *words, size_t i) {
    size_t end = i + 1;
    while (words[end] != '\0' && words[end] != '/' && words[end] != ' ' && words[end] != '\t') {
        if (!is_name_char(words[end]) && words[end] != '.' && words[end] != '-') return 0;
        ++end;
    }
    const char *home = nullptr;
    if (end == i + 1) {
        home = keel::getenv("HOME");
        if (home == nullptr) {
            struct passwd *user = keel::getpwuid(kernel::getuid32());
            if (user != nullptr) home = user->pw_dir;
        }
    } else {
        char name[256];
        if (end - i - 1 >= sizeof name) return 0;
        keel::memcpy(name, words + i + 1, end - i - 1);
        name[end - i - 1] = '\0';
        struct passwd *user = keel::getpwnam(name);
        if (user != nullptr) home = user->pw_dir;
    }
    if (home == nullptr) return 0;
    add_expanded(e, home, keel::strlen(home), true);
    return end - i;
}

// The second pass (the words already checked).
int expand_words(expansion &e, const char *words) {
    bool quoted = false;       // inside "..."
    bool word_start = true;    // the next byte opens a word (for ~)
    size_t open_words = 0;     // default words of ${...} read in place
    size_t i = 0;
    int error = 0;
    while (words[i] != '\0' && error == 0 && !e.failed) {
        char c = words[i];
        bool at_start = word_start;
        word_start = false;
        if (c == '\'' && !quoted) {
            e.started = true;
            for (++i; words[i] != '\''; ++i) add_quoted(e, words[i]);
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
            e.started = true;
            e.split_by_blank = false;
            ++i;
        } else if (c == '\\') {
            char next = words[i + 1];
            if (next == '\n') {
                i += 2;  // a line continuation vanishes
            } else if (quoted && next != '$' && next != '`' && next != '"' && next != '\\') {
                add_quoted(e, '\\');
                ++i;
            } else {
                add_quoted(e, next);
                i += 2;
            }
        } else if (c == '`' || (c == '$' && words[i + 1] == '(')) {
            if (e.flags & WRDE_NOCMD) return WRDE_CMDSUB;  // the first pass refused it already
            size_t end = c == '`' ? closing_backquote(words, i) : closing_parenthesis(words, i + 1);
            text output{};
            error = substitute_command(e, words + i, end - i, output);
            if (error == 0) add_expanded(e, output.bytes, output.length, quoted);
            text_release(output);
            i = end;
        } else if (c == '$' && words[i + 1] == '{') {
            i = expand_braced(e, words, i + 2, quoted, &open_words, &error);
        } else if (c == '$' && parameter_name_length(words, i + 1) != 0) {
            size_t length = parameter_name_length(words, i + 1);
            char number[12];
            const char *value = parameter_value(words + i + 1, length, number);
            if (value == nullptr && (e.flags & WRDE_UNDEF)) return WRDE_BADVAL;
            if (value != nullptr) add_expanded(e, value, keel::strlen(value), quoted);
            i += 1 + length;
        } else if (c == '}' && open_words > 0) {
            --open_words;
            ++i;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\n')) {
            end_field(e, false);
            e.split_by_blank = false;
            word_start = true;
            ++i;
        } else if (c == '~' && !quoted && at_start) {
            size_t taken = expand_tilde(e, words, i);
            if (taken == 0) add_unquoted(e, c);
            i += taken == 0 ? 1 : taken;
        } else {
            if (quoted)
                add_quoted(e, c);
            else
                add_unquoted(e, c);
            ++i;
        }
    }
    if (error != 0) return error;
    end_field(e, false);
    return e.failed ? WRDE_NOSPACE : 0;
}

}  // namespace

int wordexp(const char *words, wordexp_t *we, int flags) {
    if (flags & WRDE_REUSE) keel::wordfree(we);
    int result = check_words(words, flags);
    if (result != 0) return result;

    expansion e{};
    e.flags = flags;
    e.separators = keel::getenv("IFS");
    if (e.separators == nullptr) e.separators = " \t\n";
    result = expand_words(e, words);
    if (result == 0) {
        if (!(flags & WRDE_APPEND) || (flags & WRDE_REUSE)) {
            we->we_wordv = nullptr;
            we->we_wordc = 0;
        }
        if (!(flags & WRDE_DOOFFS)) we->we_offs = 0;
        if (!result_append(&we->we_wordv, &we->we_wordc, we->we_offs, e.fields)) result = WRDE_NOSPACE;
    }
    name_list_clear(e.fields);
    text_release(e.value);
    text_release(e.pattern);
    return result;
}

void wordfree(wordexp_t *we) { result_free(&we->we_wordv, &we->we_wordc, we->we_offs); }

}  // namespace keel

KEEL_EXPORT(wordexp)
KEEL_EXPORT(wordfree)
